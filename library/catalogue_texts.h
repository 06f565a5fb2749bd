// SPDX-License-Identifier: Zlib
// The texts of the catalogue DAT files built into the program (library/catalogue), in the
// order they are read: the set lists first, then the field files, a later one overriding an
// earlier one. Generated at build time from the files themselves.
#pragma once

#include <span>
#include <string_view>

namespace zelvik {

std::span<const std::string_view> built_in_catalogue_texts();

}  // namespace zelvik
