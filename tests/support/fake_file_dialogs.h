// SPDX-License-Identifier: Zlib
// Scripted file dialogs for tests: each call takes the next prepared answer and records the
// request it was given.
#pragma once

#include <deque>
#include <vector>

#include "platform/file_dialogs.h"

namespace zelvik {

class FakeFileDialogs : public FileDialogs {
  public:
    // When no answer is left, a dialog counts as cancelled by the user.
    FileChoice choose_file_to_open(const OpenFileRequest& request) override;
    FileChoice choose_file_to_save(const SaveFileRequest& request) override;

    static FileChoice chosen(const std::filesystem::path& path) { return {path, false}; }
    static FileChoice chosen_files(const std::vector<std::filesystem::path>& paths) {
        return FileChoice(paths);
    }
    static FileChoice cancelled() { return {{}, true}; }
    static FileChoice failed() { return {{}, false}; }

    std::deque<FileChoice> open_answers;
    std::deque<FileChoice> save_answers;
    std::vector<OpenFileRequest> open_requests;
    std::vector<SaveFileRequest> save_requests;
};

}  // namespace zelvik
