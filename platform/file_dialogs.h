// SPDX-License-Identifier: Zlib
// Choosing a file to open and a file name to save: the requests the import operations make and
// the answer they rely on. The desktop's own dialogs implement this; tests use a scripted fake.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelvik {

// One entry of a dialog's type list: the text shown and its patterns, separated by ";"
// ("*.bin;*.rom"). "*.*" means every file. Patterns match upper-case names too.
struct FileFilter {
    std::string description;
    std::string patterns;
};

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;       // the first one is selected
    std::filesystem::path initial_folder;  // empty: the dialog's own choice
};

struct SaveFileRequest {
    std::string title;
    std::vector<FileFilter> filters;  // the first one is selected
    std::filesystem::path initial_folder;
    std::filesystem::path initial_name;  // file name shown for editing
    bool confirm_overwrite = true;       // ask before accepting the name of an existing file
};

// The answer of a dialog: a path, or an empty path with `cancelled` telling a user's cancel
// (true) from a dialog that could not be shown at all (false).
struct FileChoice {
    std::filesystem::path path;
    bool cancelled = false;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // Blocks until the user chose an existing file or closed the dialog.
    virtual FileChoice choose_file_to_open(const OpenFileRequest& request) = 0;
    // Blocks until the user accepted a name (after the overwrite question) or closed the dialog.
    virtual FileChoice choose_file_to_save(const SaveFileRequest& request) = 0;
};

}  // namespace zelvik
