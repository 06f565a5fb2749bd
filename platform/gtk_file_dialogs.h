// SPDX-License-Identifier: Zlib
// The file dialogs on Linux: GTK 3 file choosers run modally, started lazily. A display that
// GTK cannot open makes the dialog fail (cancelled false), unlike the user closing it.
#pragma once

#include <string>

#include "platform/file_dialogs.h"

namespace zelvik {

class GtkFileDialogs : public FileDialogs {
  public:
    FileChoice choose_file_to_open(const OpenFileRequest& request) override;
    FileChoice choose_file_to_save(const SaveFileRequest& request) override;
};

// The glob GTK is given for one pattern of a FileFilter: letters match either case
// ("*.bin" gives "*.[bB][iI][nN]"), and "*.*" matches every name, dot or not.
std::string any_case_glob(const std::string& pattern);

}  // namespace zelvik
