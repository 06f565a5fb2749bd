// SPDX-License-Identifier: Zlib
// The editable project pages shown under About and Credits, one row each in the table
// project_pages of the game database, with the six pages every database starts with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvik {

struct ProjectPage {
    std::string page_key;
    std::string title;
    std::string content;  // lines separated by line feeds
    std::int32_t sort_order = 0;
};

extern const char* const kProjectPagesTable;

// about, credits, contributors, special_thanks, roadmap and release_notes, in that order.
const std::vector<ProjectPage>& seed_project_pages();

}  // namespace zelvik
