// SPDX-License-Identifier: Zlib
// The time played as text.
#include "library/time_played.h"

namespace zelvik {

std::string time_played_text(std::int64_t seconds) {
    if (seconds <= 0) return {};
    const std::int64_t minutes = seconds / 60;
    std::string text = "Time played: ";
    if (minutes == 0) return text + "under 1 min";
    if (minutes >= 60) text += std::to_string(minutes / 60) + " h ";
    return text + std::to_string(minutes % 60) + " min";
}

}  // namespace zelvik
