// SPDX-License-Identifier: Zlib
// Opening a document or a web address with the program Windows associates with it.
#pragma once

#include <string>

namespace zelvik {

// ShellExecuteW "open": a file:// URI opens the file it names (as a path), any other address
// is handed over as it is. False when Windows has no program for it or could not start it.
bool open_with_shell(const std::string& uri);

}  // namespace zelvik
