// SPDX-License-Identifier: Zlib
// The game fields table held against the games table as the schema batch and the column
// additions make it, in a new file and in one from before the user columns, and every edited
// field stored and read back through a real database.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "database/schema.h"
#include "database_fixture.h"
#include "library/game_fields.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// The games table of a file made before the user columns existed.
constexpr const char* kFourteenColumns =
    "CREATE TABLE games (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "rom_filename TEXT NOT NULL UNIQUE COLLATE NOCASE,title TEXT NOT NULL DEFAULT '',"
    "notes TEXT NOT NULL DEFAULT '',category TEXT NOT NULL DEFAULT '',"
    "plus_version INTEGER NOT NULL DEFAULT 0,prototype INTEGER NOT NULL DEFAULT 0,"
    "unreleased INTEGER NOT NULL DEFAULT 0,alternate INTEGER NOT NULL DEFAULT 0,"
    "hack INTEGER NOT NULL DEFAULT 0,fixed INTEGER NOT NULL DEFAULT 0,"
    "favorite INTEGER NOT NULL DEFAULT 0,play_count INTEGER NOT NULL DEFAULT 0,"
    "last_played INTEGER NOT NULL DEFAULT 0);";

// Columns that are not game fields: the key and what the Gamelist.txt import writes.
const std::set<std::string> kOtherColumns = {"id",        "rom_filename", "title",     "notes",
                                             "category",  "plus_version", "prototype", "unreleased",
                                             "alternate", "hack",         "fixed"};

// Texts and paths are stored as text, numbers and flags as integers.
bool stored_as_text(const GameField& field) {
    return std::holds_alternative<std::string GameEntry::*>(field.member) ||
           std::holds_alternative<fs::path GameEntry::*>(field.member);
}

const GameField* field_for_column(const std::string& name) {
    for (const GameField* field : stored_game_fields()) {
        if (name == field->column) return field;
    }
    return nullptr;
}

class GameFieldsSchema : public test::DatabaseFixture {
  protected:
    // Runs the schema batch and every column addition as sync_library does (their failures
    // ignored), then checks that the games table holds exactly the stored fields and the
    // other columns, each field with the declaration of its kind.
    void expect_columns_match_the_table() const {
        sql(kGamesSchemaBatch);
        for (const char* migration : kGamesMigrations) {
            const SqliteApi api = load_sqlite();
            const SqliteConnection connection(api, db_file());
            connection.exec(migration);
        }
        std::set<std::string> columns;
        for (const std::string& row :
             rows("SELECT name,type,\"notnull\",dflt_value FROM pragma_table_info('games');", 4)) {
            const std::string name = row.substr(0, row.find('|'));
            columns.insert(name);
            if (kOtherColumns.count(name)) continue;
            const GameField* field = field_for_column(name);
            ASSERT_TRUE(field) << name << " belongs to no field";
            // type | not null | default
            EXPECT_EQ(row.substr(name.size() + 1),
                      stored_as_text(*field) ? "TEXT|1|''" : "INTEGER|1|0")
                << name;
        }
        for (const GameField* field : stored_game_fields()) {
            EXPECT_TRUE(columns.count(field->column)) << field->column << " is missing";
        }
    }
};

TEST_F(GameFieldsSchema, NewFileHasAColumnForEveryStoredField) {
    expect_columns_match_the_table();
}

TEST_F(GameFieldsSchema, OldFileGetsAColumnForEveryStoredField) {
    sql(kFourteenColumns);
    expect_columns_match_the_table();
    // Each addition adds the column of a field, declared for that field's kind.
    const std::string prefix = "ALTER TABLE games ADD COLUMN ";
    for (const std::string migration : kGamesMigrations) {
        SCOPED_TRACE(migration);
        ASSERT_EQ(migration.rfind(prefix, 0), 0u);
        const std::string name =
            migration.substr(prefix.size(), migration.find(' ', prefix.size()) - prefix.size());
        const GameField* field = field_for_column(name);
        ASSERT_TRUE(field);
        EXPECT_EQ(migration, prefix + name +
                                 (stored_as_text(*field) ? " TEXT NOT NULL DEFAULT '';"
                                                         : " INTEGER NOT NULL DEFAULT 0;"));
    }
}

// Each edited field keeps its own value through save_metadata and the next start.
TEST_F(GameFieldsSchema, EveryEditedFieldIsStoredAndReadBack) {
    create_database();
    sql("INSERT INTO games(rom_filename,title) VALUES('vp_05.bin','Listed');");
    GameEntry game = scanned_game("vp_05.bin", 5);
    int n = 0;
    for (const GameField* field : edited_game_fields()) {
        const std::string value = "value " + std::to_string(++n);
        if (const auto member = text_member(*field)) {
            game.*member = value;
        } else {
            game.manual_path = fs::path(root) / "MANUALS" / (value + ".pdf");
        }
    }
    ASSERT_TRUE(database.save_metadata(game));

    std::vector<GameEntry> library{scanned_game("vp_05.bin", 5)};
    database.sync_library(library);
    n = 0;
    for (const GameField* field : edited_game_fields()) {
        SCOPED_TRACE(field->label);
        const std::string value = "value " + std::to_string(++n);
        if (const auto member = text_member(*field)) {
            EXPECT_EQ(library[0].*member, value);
        } else {
            EXPECT_EQ(library[0].manual_path, fs::path(root) / "MANUALS" / (value + ".pdf"));
            EXPECT_EQ(this->value("SELECT manual_path FROM games;"),
                      test::stored_form("MANUALS/" + value + ".pdf"));
        }
    }
}

}  // namespace
}  // namespace zelvik
