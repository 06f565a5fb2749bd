// SPDX-License-Identifier: Zlib
// Opening a file:// URI with the desktop's program for the file's type, through GIO.
#pragma once

#include <string>

namespace zelvik {

// Starts the desktop's default program for what `uri` names. False when the desktop has no
// program for it or the program could not be started.
bool open_with_desktop(const std::string& uri);

}  // namespace zelvik
