// SPDX-License-Identifier: Zlib
#include "platform/desktop.h"
#include "platform/windows/win32_fonts.h"
#include "platform/windows/win32_shell.h"

namespace zelvik {

void open_with_desktop(const std::string& uri) {
    open_with_shell(uri);
}

std::vector<std::string> system_font_files() {
    return windows_system_font_files();
}

}  // namespace zelvik
