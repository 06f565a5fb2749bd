// SPDX-License-Identifier: Zlib
// The import and delete operations: naming, checking, copying and moving to the trash, with
// the dialogs and questions going through the desktop services.
#include "media/import_operations.h"

#include "library/rom_archive.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "library/ascii_text.h"
#include "library/atomic_write.h"
#include "library/file_tests.h"
#include "library/utf8_path.h"
#include "media/media_locator.h"

namespace zelvik {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBinaryExtensions[] = {".bin", ".rom"};
constexpr const char* kManualExtensions[] = {".pdf", ".txt", ".html", ".htm"};
constexpr const char* kImageExtensions[] = {".jpg", ".jpeg", ".png", ".bmp", ".webp"};

constexpr const char* kSaveDialogTitle = "Choose the filename used inside Zelvik";
constexpr const char* kBiosRemoveTitle = "Choose an installed BIOS file to remove";
constexpr int kMaxScreenshotNumber = 999;

FileActionResult failure(std::string message) {
    return {false, {}, std::move(message)};
}

// Nothing at all is under that name: no file, folder or link (also a broken one). A name
// whose status cannot be read counts as free.
bool name_is_free(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return error || status.type() == fs::file_type::not_found;
}

// The path's elements without empty ones (a trailing separator gives an empty element).
std::vector<fs::path> path_elements(const fs::path& path) {
    std::vector<fs::path> elements;
    for (const fs::path& element : path) {
        if (!element.empty()) elements.push_back(element);
    }
    return elements;
}

// A ROM imported for a game keeps the game's file name, its key in the database: ".rom" and
// the other spellings of ".bin" become ".bin". The bytes stay as they are.
fs::path with_rom_extension(fs::path name) {
    const std::string ext = name.extension().string();
    if (ext == ".bin" || ext == ".BIN") return name;
    const std::string lower = ascii_lower(ext);
    if (lower == ".rom" || lower == ".bin") name.replace_extension(".bin");
    return name;
}

// Asks before the file at `dest` is replaced (No by default).
bool may_replace(const ImportServices& services, const fs::path& dest) {
    YesNoQuestion question;
    question.caption = "Zelvik - Confirm overwrite";
    question.text = "A file named " + dest.filename().string() + " already exists in the " +
                    dest.parent_path().filename().string() +
                    " folder.\n\nDo you want to replace it?";
    question.icon = MessageIcon::kWarning;
    question.default_answer = DefaultAnswer::kNo;
    return services.message_boxes.ask_yes_no(question);
}

// Creates the destination's folder and copies the file there through a temporary file; the
// source stays as it is.
FileActionResult copy_checked(MediaKind kind, const fs::path& source, const fs::path& dest) {
    if (!has_allowed_extension(kind, dest)) {
        return failure("The destination filename has an unsupported file extension.");
    }
    std::error_code error;
    fs::create_directories(dest.parent_path(), error);
    if (error || !is_folder_at(dest.parent_path())) {
        return failure("Zelvik could not create the destination folder.");
    }
    const FileWriteResult copied = copy_file_atomically(source, dest);
    if (!copied.ok) {
        std::printf("Zelvik: could not copy %s to %s: %s.\n", source.string().c_str(),
                    dest.string().c_str(), copied.error.c_str());
        return failure("The selected file could not be copied into Zelvik: " + copied.error + ".");
    }
    return {true, dest, "Import complete: " + dest.filename().string()};
}

}  // namespace

const char* media_kind_word(MediaKind kind) {
    switch (kind) {
        case kMediaRom:
            return "ROM";
        case kMediaBios:
            return "BIOS";
        case kMediaManual:
            return "manual";
        case kMediaCover:
            return "cover";
        case kMediaScreenshot:
            return "screenshot";
    }
    return "file";
}

const char* open_dialog_title(MediaKind kind) {
    switch (kind) {
        case kMediaRom:
            return "Add ROM to Zelvik";
        case kMediaBios:
            return "Add BIOS to Zelvik";
        case kMediaManual:
            return "Add Manual to selected game";
        case kMediaCover:
            return "Add Cover to selected game";
        case kMediaScreenshot:
            return "Add Screenshot to selected game";
    }
    return "Add file to Zelvik";
}

std::vector<FileFilter> dialog_filters(MediaKind kind) {
    std::vector<FileFilter> filters;
    switch (kind) {
        case kMediaRom:
        case kMediaBios:
            filters.push_back({"Videopac binary files (*.bin;*.rom)", "*.bin;*.rom"});
            if (kind == kMediaRom) filters.push_back({"Zip archives (*.zip)", "*.zip"});
            break;
        case kMediaManual:
            filters.push_back({"Manuals (*.pdf;*.txt;*.html)", "*.pdf;*.txt;*.html;*.htm"});
            break;
        case kMediaCover:
        case kMediaScreenshot:
            filters.push_back(
                {"Images (*.jpg;*.jpeg;*.png;*.bmp;*.webp)", "*.jpg;*.jpeg;*.png;*.bmp;*.webp"});
            break;
    }
    filters.push_back({"All files (*.*)", "*.*"});
    return filters;
}

bool has_allowed_extension(MediaKind kind, const fs::path& path) {
    switch (kind) {
        case kMediaRom:
            return has_extension_in(path, kBinaryExtensions) || is_rom_archive_name(path);
        case kMediaBios:
            return has_extension_in(path, kBinaryExtensions);
        case kMediaManual:
            return has_extension_in(path, kManualExtensions);
        case kMediaCover:
        case kMediaScreenshot:
            return has_extension_in(path, kImageExtensions);
    }
    return false;
}

bool has_media_name(const GameEntry& game) {
    return !videopac_id_text(game.videopac_id).empty() || !game.rom_filename.empty();
}

fs::path make_destination_path(MediaKind kind, const GameEntry& game, const fs::path& source,
                               const ProgramFolders& folders) {
    const std::string ext = ascii_lower(source.extension().string());
    const std::string nn = videopac_id_text(game.videopac_id);
    const std::string stem = path_to_utf8(path_from_utf8(game.rom_filename).stem());
    switch (kind) {
        case kMediaRom: {
            std::string name = stem;
            if (name.empty()) {
                if (nn.empty()) return {};
                name = "vp_" + nn;
            }
            return folders.roms / with_rom_extension(path_from_utf8(name + ext));
        }
        case kMediaBios:
            return folders.bios / source.filename();
        // A game without a Videopac number gets its media under its ROM's stem, a name the
        // media lookup finds.
        case kMediaManual:
            if (nn.empty())
                return stem.empty() ? fs::path() : folders.manuals / path_from_utf8(stem + ext);
            return folders.manuals / path_from_utf8(nn + kImportedManualSuffix + ext);
        case kMediaCover:
            if (nn.empty())
                return stem.empty() ? fs::path() : folders.boxart / path_from_utf8(stem + ext);
            return folders.boxart / path_from_utf8(nn + "_plastic_front" + ext);
        case kMediaScreenshot:
            if (nn.empty() && stem.empty()) return {};
            return next_screenshot_path(folders.screenshots, nn.empty() ? stem : nn, ext);
    }
    return {};
}

fs::path next_screenshot_path(const fs::path& folder, const std::string& nn,
                              const std::string& ext) {
    for (int i = 1; i <= kMaxScreenshotNumber; ++i) {
        fs::path candidate = folder / path_from_utf8(nn + "_screenshot_" + std::to_string(i) + ext);
        if (name_is_free(candidate)) return candidate;
    }
    return {};
}

FileChoice choose_source_file(const ImportServices& services, MediaKind kind) {
    OpenFileRequest request;
    request.title = open_dialog_title(kind);
    request.filters = dialog_filters(kind);
    return services.dialogs.choose_file_to_open(request);
}

FileChoice confirm_destination_name(const ImportServices& services, MediaKind kind,
                                    const fs::path& proposed) {
    SaveFileRequest request;
    request.title = kSaveDialogTitle;
    request.filters = dialog_filters(kind);
    request.initial_folder = proposed.parent_path();
    request.initial_name = proposed.filename();
    request.confirm_overwrite = true;
    const FileChoice choice = services.dialogs.choose_file_to_save(request);
    if (choice.path.empty()) return {{}, choice.cancelled};

    // The folder the user browsed to does not count: the file stays where the library
    // looks for it.
    fs::path name = choice.path.filename();
    if (name.empty() || name == "." || name == "..") return {{}, false};
    if (!name.has_extension()) name += proposed.extension();
    if (kind == kMediaRom) name = with_rom_extension(name);
    fs::path dest = proposed.parent_path() / name;

    // The dialog asked about the path it returned; a different existing file would be
    // replaced without a word.
    if (dest.lexically_normal() != choice.path.lexically_normal() && !name_is_free(dest) &&
        !may_replace(services, dest)) {
        return {{}, true};
    }
    return {dest, false};
}

FileActionResult copy_into_library(const ImportServices& services, MediaKind kind,
                                   const fs::path& source, const fs::path& proposed) {
    const FileChoice chosen = confirm_destination_name(services, kind, proposed);
    const fs::path& dest = chosen.path;
    if (dest.empty()) {
        return failure(chosen.cancelled ? "Import cancelled."
                                        : "A valid destination filename was not entered.");
    }
    return copy_checked(kind, source, dest);
}

FileActionResult copy_to_destination(const ImportServices& services, MediaKind kind,
                                     const fs::path& source, const fs::path& dest) {
    std::error_code error;
    if (fs::equivalent(source, dest, error)) {
        // Dropped from the program's own folder: the file is where it belongs already.
        return {true, dest, "Import complete: " + dest.filename().string()};
    }
    if (!name_is_free(dest) && !may_replace(services, dest)) return failure("Import cancelled.");
    return copy_checked(kind, source, dest);
}

fs::path rom_destination(const ProgramFolders& folders, const fs::path& source) {
    // The scan lists every image and archive under its own name.
    return folders.roms / source.filename();
}

FileActionResult import_rom_file(const ImportServices& services, const ProgramFolders& folders,
                                 const fs::path& source) {
    if (!has_allowed_extension(kMediaRom, source)) {
        return failure("The selected file type is not supported for this import.");
    }
    return copy_to_destination(services, kMediaRom, source, rom_destination(folders, source));
}

FileChoice choose_source_files(const ImportServices& services, MediaKind kind) {
    OpenFileRequest request;
    request.title = open_dialog_title(kind);
    request.filters = dialog_filters(kind);
    request.multiple = true;
    return services.dialogs.choose_file_to_open(request);
}

FileActionResult import_for_game(const ImportServices& services, const ProgramFolders& folders,
                                 MediaKind kind, const GameEntry& game) {
    if (!has_media_name(game)) {
        return failure("The selected game does not have a valid Videopac ID.");
    }
    const FileChoice source = choose_source_file(services, kind);
    if (source.path.empty()) {
        return failure(source.cancelled ? "Import cancelled."
                                        : "The file dialog could not be opened.");
    }
    // A game's ROM keeps the game's file name, so an archive (whose name would differ) is not
    // taken here; the ROM row without a selected game adds it under its own name.
    if (!has_allowed_extension(kind, source.path) ||
        (kind == kMediaRom && is_rom_archive_name(source.path))) {
        return failure("The selected file type is not supported for this import.");
    }
    const fs::path proposed = make_destination_path(kind, game, source.path, folders);
    if (proposed.empty()) return failure("Zelvik could not create a destination filename.");
    return copy_into_library(services, kind, source.path, proposed);
}

FileActionResult import_bios(const ImportServices& services, const ProgramFolders& folders) {
    const FileChoice source = choose_source_file(services, kMediaBios);
    if (source.path.empty()) {
        return failure(source.cancelled ? "Import cancelled."
                                        : "The file dialog could not be opened.");
    }
    if (!has_extension_in(source.path, kBinaryExtensions)) {
        return failure("The selected BIOS file type is not supported.");
    }
    const fs::path proposed = folders.bios / source.path.filename();
    return copy_into_library(services, kMediaBios, source.path, proposed);
}

FileActionResult move_to_recycle_bin(const ImportServices& services, MediaKind kind,
                                     const fs::path& path) {
    if (path.empty() || !is_regular_file_at(path)) {
        return failure("No matching file is available to delete.");
    }
    YesNoQuestion question;
    question.caption = "Zelvik - Confirm delete";
    question.text = std::string("Move this ") + media_kind_word(kind) + " to the " + trash_word() +
                    "?\n\n" + path.filename().string();
    question.icon = MessageIcon::kWarning;
    question.default_answer = DefaultAnswer::kNo;
    if (!services.message_boxes.ask_yes_no(question)) return failure("Delete cancelled.");
    if (!services.trash.move_to_trash(path)) {
        return failure(std::string("Zelvik could not move the file to the ") + trash_word() + ".");
    }
    return {true, path, std::string("Moved to ") + trash_word() + ": " + path.filename().string()};
}

FileChoice choose_bios_to_remove(const ImportServices& services, const fs::path& bios_folder) {
    OpenFileRequest request;
    request.title = kBiosRemoveTitle;
    request.filters = dialog_filters(kMediaBios);
    request.initial_folder = bios_folder;
    const FileChoice choice = services.dialogs.choose_file_to_open(request);
    if (choice.path.empty()) return {{}, choice.cancelled};

    std::error_code file_error, folder_error;
    const fs::path file = fs::weakly_canonical(choice.path, file_error);
    const fs::path folder = fs::weakly_canonical(bios_folder, folder_error);
    if (file_error || folder_error) return {{}, false};
    const std::vector<fs::path> file_parts = path_elements(file);
    const std::vector<fs::path> folder_parts = path_elements(folder);
    if (folder_parts.empty() || folder_parts.size() > file_parts.size() ||
        !std::equal(folder_parts.begin(), folder_parts.end(), file_parts.begin())) {
        return {{}, false};
    }
    return {choice.path, false};
}

FileActionResult delete_bios(const ImportServices& services, const ProgramFolders& folders) {
    const fs::path& folder = folders.bios;
    if (!is_folder_at(folder)) return failure("No BIOS folder is available.");
    const FileChoice choice = choose_bios_to_remove(services, folder);
    if (choice.path.empty()) {
        return failure(choice.cancelled ? "Delete cancelled."
                                        : "Choose a BIOS file from the Zelvik BIOS folder.");
    }
    return move_to_recycle_bin(services, kMediaBios, choice.path);
}

}  // namespace zelvik
