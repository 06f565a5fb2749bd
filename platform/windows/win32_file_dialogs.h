// SPDX-License-Identifier: Zlib
// The file dialogs on Windows: GetOpenFileNameW and GetSaveFileNameW, without an owner window.
#pragma once

#include "platform/file_dialogs.h"

namespace zelvik {

class Win32FileDialogs : public FileDialogs {
  public:
    FileChoice choose_file_to_open(const OpenFileRequest& request) override;
    FileChoice choose_file_to_save(const SaveFileRequest& request) override;
};

}  // namespace zelvik
