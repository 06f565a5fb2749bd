// SPDX-License-Identifier: Zlib
// FakeFileDialogs: answers in order, cancelled when the script has run out.
#include "support/fake_file_dialogs.h"

namespace zelvik {
namespace {

FileChoice take(std::deque<FileChoice>& answers) {
    if (answers.empty()) return FakeFileDialogs::cancelled();
    FileChoice answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

FileChoice FakeFileDialogs::choose_file_to_open(const OpenFileRequest& request) {
    open_requests.push_back(request);
    return take(open_answers);
}

FileChoice FakeFileDialogs::choose_file_to_save(const SaveFileRequest& request) {
    save_requests.push_back(request);
    return take(save_answers);
}

}  // namespace zelvik
