// SPDX-License-Identifier: Zlib
// The lists taken from the game fields table, and the information line of a field.
#include "library/game_fields.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace zelvik {
namespace {

template <typename Keep>
constexpr std::size_t count_fields(Keep keep) {
    return static_cast<std::size_t>(std::count_if(std::begin(kGameFields), std::end(kGameFields),
                                                  [&](const GameField& f) { return keep(f); }));
}

template <std::size_t kCount, typename Keep>
constexpr std::array<const GameField*, kCount> pick_fields(Keep keep) {
    std::array<const GameField*, kCount> picked{};
    std::size_t next = 0;
    for (const GameField& field : kGameFields) {
        if (keep(field)) picked[next++] = &field;
    }
    return picked;
}

constexpr auto kStored = pick_fields<count_fields(is_stored)>(is_stored);
constexpr auto kEdited = pick_fields<count_fields(is_edited)>(is_edited);

constexpr bool has_information_line(const GameField& field) {
    return field.information.position >= 0;
}

constexpr auto kInformation = [] {
    auto fields = pick_fields<count_fields(has_information_line)>(has_information_line);
    std::sort(fields.begin(), fields.end(), [](const GameField* a, const GameField* b) {
        return a->information.position < b->information.position;
    });
    return fields;
}();

constexpr bool information_lines_numbered_in_order() {
    for (std::size_t i = 0; i < kInformation.size(); ++i) {
        if (kInformation[i]->information.position != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(information_lines_numbered_in_order(), "information lines are numbered 0, 1, 2, ...");

constexpr bool same_text(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

constexpr bool columns_and_keys_unique() {
    for (const GameField& a : kGameFields) {
        for (const GameField& b : kGameFields) {
            if (&a == &b) continue;
            if (a.column && b.column && same_text(a.column, b.column)) return false;
            for (const char* key_a : a.metadata.names) {
                for (const char* key_b : b.metadata.names) {
                    if (key_a && key_b && same_text(key_a, key_b)) return false;
                }
            }
        }
    }
    return true;
}
static_assert(columns_and_keys_unique(), "a column or a metadata key belongs to one field");

void append_number(std::string& out, std::int64_t value) {
    if (value < 1) {
        out += '-';
        return;
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    out += digits;
}

}  // namespace

std::span<const GameField* const> stored_game_fields() {
    return kStored;
}

std::span<const GameField* const> edited_game_fields() {
    return kEdited;
}

std::span<const GameField* const> information_fields() {
    return kInformation;
}

void append_information_line(std::string& out, const GameField& field, const GameEntry& game) {
    out += field.information.label ? field.information.label : field.label;
    out += ": ";
    struct Value {
        std::string& out;
        const GameEntry& game;
        void operator()(std::string GameEntry::*member) const {
            const std::string& text = game.*member;
            out += text.empty() ? std::string_view("-") : std::string_view(text);
        }
        void operator()(std::filesystem::path GameEntry::*member) const {
            out += (game.*member).empty() ? "No" : "Available";
        }
        void operator()(bool GameEntry::*member) const { out += game.*member ? "Yes" : "No"; }
        void operator()(std::int32_t GameEntry::*member) const { append_number(out, game.*member); }
        void operator()(std::int64_t GameEntry::*member) const { append_number(out, game.*member); }
        void operator()(std::vector<std::filesystem::path> GameEntry::*member) const {
            char count[24];
            std::snprintf(count, sizeof count, "%zu", (game.*member).size());
            out += count;
        }
    };
    std::visit(Value{out, game}, field.member);
}

const GameField* field_for_metadata_key(std::string_view key) {
    for (const GameField& field : kGameFields) {
        for (const char* name : field.metadata.names) {
            if (name && key == name) return &field;
        }
    }
    return nullptr;
}

}  // namespace zelvik
