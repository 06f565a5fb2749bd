// SPDX-License-Identifier: Zlib
// g_file_trash on a local path; the file's bytes are the name GIO is given.
#include "platform/gio_trash.h"

#include <gio/gio.h>

#include <memory>

namespace zelvik {

const char* trash_word() {
    return "Trash";
}
namespace {

struct ObjectUnref {
    void operator()(GFile* file) const { g_object_unref(file); }
};

}  // namespace

bool GioTrash::move_to_trash(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::unique_ptr<GFile, ObjectUnref> file(g_file_new_for_path(path.c_str()));
    GError* error = nullptr;
    const bool moved = g_file_trash(file.get(), nullptr, &error);
    if (error) g_error_free(error);
    return moved;
}

}  // namespace zelvik
