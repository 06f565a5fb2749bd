// SPDX-License-Identifier: Zlib
// Choosing a file to open and a file name to save: the requests the import operations make and
// the answer they rely on. The desktop's own dialogs implement this; tests use a scripted fake.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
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
    bool multiple = false;                 // several files may be chosen at once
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
    FileChoice() = default;
    // One chosen file (or none).
    FileChoice(std::filesystem::path chosen, bool was_cancelled)
        : path(std::move(chosen)), cancelled(was_cancelled) {
        if (!path.empty()) paths.push_back(path);
    }
    // Several chosen files.
    explicit FileChoice(std::vector<std::filesystem::path> chosen)
        : path(chosen.empty() ? std::filesystem::path() : chosen.front()),
          paths(std::move(chosen)) {}

    std::filesystem::path path;  // the first chosen file
    bool cancelled = false;
    // Every chosen file, `path` first (several only for a request with `multiple`).
    std::vector<std::filesystem::path> paths;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // Blocks until the user chose an existing file (or several, when the request allows it) or
    // closed the dialog.
    virtual FileChoice choose_file_to_open(const OpenFileRequest& request) = 0;
    // Blocks until the user accepted a name (after the overwrite question) or closed the dialog.
    virtual FileChoice choose_file_to_save(const SaveFileRequest& request) = 0;
};

}  // namespace zelvik
