// SPDX-License-Identifier: Zlib
// GTK is started only when the first dialog or editor window needs it, and only once.
#pragma once

#include <string>

namespace zelvik {

// Starts GTK on first use; true once it runs. False when it cannot start (no display); a later
// call tries again. The process locale is left alone: GTK is told not to change it.
bool start_gtk();

// Handles everything GTK has queued, so a window that was just destroyed leaves the screen.
void drain_gtk_events();

// GTK takes UTF-8 only: bytes that are not UTF-8 become U+FFFD, valid text stays as it is.
std::string valid_utf8(const std::string& text);

}  // namespace zelvik
