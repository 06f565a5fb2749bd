// SPDX-License-Identifier: Zlib
// The startup synchronisation on real database files: creation, migration, matching, the
// row rules, and files or libraries that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>

#include "database/schema.h"
#include "database_fixture.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

using SyncLibrary = test::DatabaseFixture;

constexpr const char* kFourteenColumns =
    "CREATE TABLE games (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "rom_filename TEXT NOT NULL UNIQUE COLLATE NOCASE,title TEXT NOT NULL DEFAULT '',"
    "notes TEXT NOT NULL DEFAULT '',category TEXT NOT NULL DEFAULT '',"
    "plus_version INTEGER NOT NULL DEFAULT 0,prototype INTEGER NOT NULL DEFAULT 0,"
    "unreleased INTEGER NOT NULL DEFAULT 0,alternate INTEGER NOT NULL DEFAULT 0,"
    "hack INTEGER NOT NULL DEFAULT 0,fixed INTEGER NOT NULL DEFAULT 0,"
    "favorite INTEGER NOT NULL DEFAULT 0,play_count INTEGER NOT NULL DEFAULT 0,"
    "last_played INTEGER NOT NULL DEFAULT 0);";

TEST_F(SyncLibrary, FreshFolderGetsTheDatabase) {
    std::vector<GameEntry> library{scanned_game("vp_05.bin", 5)};
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_EQ(result.message,
              "Database ready: 0 of 1 library games matched, no Gamelist.txt "
              "found. DB: " +
                  db_file().string());
    EXPECT_EQ(db_file().string(), (folder.path() / "GAMEDATA" / "zelvik.db").string());
    EXPECT_TRUE(fs::is_regular_file(db_file()));
    EXPECT_FALSE(result.gamelist_imported);
    EXPECT_EQ(result.games_matched, 0u);
    EXPECT_EQ(result.unmatched_roms, std::vector<std::string>{"vp_05.bin"});
    EXPECT_EQ(rows("PRAGMA table_info(games);").size(), 29u);
    EXPECT_EQ(value("PRAGMA journal_mode;"), "wal");
    EXPECT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].title, "vp_05");
}

TEST_F(SyncLibrary, FourteenColumnFileIsMigratedAndRunningTwiceChangesNothing) {
    sql(kFourteenColumns);
    sql("INSERT INTO games(rom_filename,title,favorite,play_count) VALUES('vp_01.bin','Old',1,4);");
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult first = database.sync_library(library);
    EXPECT_EQ(first.games_matched, 1u);
    const std::vector<std::string> columns = rows("PRAGMA table_info(games);", 2);
    ASSERT_EQ(columns.size(), 29u);
    EXPECT_EQ(columns[14], "14|user_title");
    EXPECT_EQ(columns[27], "27|manual_path");
    EXPECT_EQ(columns[28], "28|time_played");
    EXPECT_EQ(value("SELECT title||'|'||favorite||'|'||play_count||'|['||user_title||']['||"
                    "manual_path||']' FROM games;"),
              "Old|1|4|[][]");
    EXPECT_EQ(library[0].title, "Old");
    EXPECT_TRUE(library[0].favorite);
    EXPECT_EQ(library[0].play_count, 4);

    const std::vector<std::string> schema = rows("SELECT sql FROM sqlite_master ORDER BY name;");
    std::vector<GameEntry> again{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult second = database.sync_library(again);
    EXPECT_EQ(second.message, first.message);
    EXPECT_EQ(rows("SELECT sql FROM sqlite_master ORDER BY name;"), schema);
}

// A file as the program wrote it before time played was kept: every value survives the
// migration, and the new column starts at 0.
TEST_F(SyncLibrary, FileWithoutTimePlayedIsMigratedWithNothingLost) {
    std::string create = kFourteenColumns;
    create.pop_back();  // ";"
    create.pop_back();  // ")"
    for (const char* column : {"user_title", "year", "publisher", "developer", "genre", "players",
                               "controls", "voice_module", "videopac_plus_text", "rating",
                               "short_description", "user_description", "trivia", "manual_path"}) {
        create += std::string(",") + column + " TEXT NOT NULL DEFAULT ''";
    }
    sql(create + ");CREATE INDEX idx_games_filename ON games(rom_filename);");
    sql("INSERT INTO games VALUES(7,'vp_09.bin','Nine','N','C',1,0,1,0,1,0,1,12,4102444800,"
        "'UT','1981','P','D','G','2','J','V','VP','R','S','U','T','MANUALS/09.pdf');");
    const std::string everything =
        "SELECT id,rom_filename,title,notes,category,plus_version,prototype,unreleased,"
        "alternate,hack,fixed,favorite,play_count,last_played,user_title,year,publisher,"
        "developer,genre,players,controls,voice_module,videopac_plus_text,rating,"
        "short_description,user_description,trivia,manual_path FROM games;";
    const std::vector<std::string> before = rows(everything, 28);

    std::vector<GameEntry> library{scanned_game("vp_09.bin", 9)};
    database.sync_library(library);
    EXPECT_EQ(rows(everything, 28), before);
    EXPECT_EQ(value("SELECT time_played FROM games;"), "0");
    EXPECT_EQ(library[0].last_played, 4102444800);  // past 2038: read through 64 bits
    EXPECT_EQ(library[0].time_played, 0);
}

TEST_F(SyncLibrary, GamelistRowsReachTheLibrary) {
    write_gamelist(
        "GAME LIST: Videopac\n"
        "VP_12.BIN  Twelve  Notes on twelve\n"
        "vp_05.bin Five  (prototype) alt version\n"
        "vp_40.bin\n"
        "Vp_40.BIN Forty again\n"
        "vp_41.bin  Forty-one\n"
        "vp_61.bin Not official\n"
        "o2_x.bin Odyssey\n");
    std::vector<GameEntry> library{scanned_game("vp_05.bin", 5), scanned_game("vp_12.bin", 12),
                                   scanned_game("vp_07.bin", 7)};
    library[0].description = "From metadata.";
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_TRUE(result.gamelist_imported);
    EXPECT_EQ(result.records_refreshed, 7u);
    EXPECT_EQ(result.message,
              "Database ready: 4 of 5 library games matched, 7 records "
              "refreshed. DB: " +
                  db_file().string());
    EXPECT_EQ(result.unmatched_roms, std::vector<std::string>{"vp_07.bin"});
    EXPECT_EQ(value("SELECT count(*) FROM games;"), "6");
    // The first spelling of a name stays stored; the later line's values win.
    EXPECT_EQ(value("SELECT rom_filename||'|'||title FROM games WHERE rom_filename='vp_40.bin';"),
              "vp_40.bin|Forty again");

    ASSERT_EQ(library.size(), 5u);
    EXPECT_EQ(library[0].title, "Five");
    EXPECT_EQ(library[0].genre, "Official Videopac");
    EXPECT_EQ(library[0].description, "From metadata. | Prototype | Alternate");
    EXPECT_EQ(library[1].title, "Twelve");
    EXPECT_EQ(library[1].description, "Notes on twelve");

    // Official games known only from the list, once per name in any letter case.
    EXPECT_EQ(library[3].rom_filename, "vp_40.bin");
    EXPECT_EQ(library[3].title, "Forty again");
    EXPECT_EQ(library[3].genre, "Videopac");
    EXPECT_EQ(library[3].videopac_id, 40);
    EXPECT_EQ(library[3].videopac_plus_text, "No");
    EXPECT_EQ(library[3].rom_file.stem, "vp_40");
    EXPECT_TRUE(library[3].rom_file.classification.official);
    EXPECT_FALSE(has_rom(library[3]));
    EXPECT_EQ(library[4].rom_filename, "vp_41.bin");
    EXPECT_EQ(library[4].title, "Forty-one");
}

TEST_F(SyncLibrary, StoredValuesApplyAndNullTextsReadEmpty) {
    // A table written by another tool, without the NOT NULL constraints.
    std::string create =
        "CREATE TABLE games (id INTEGER PRIMARY KEY, rom_filename TEXT UNIQUE "
        "COLLATE NOCASE";
    for (const char* column : {"title",
                               "notes",
                               "category",
                               "plus_version",
                               "prototype",
                               "unreleased",
                               "alternate",
                               "hack",
                               "fixed",
                               "favorite",
                               "play_count",
                               "last_played",
                               "user_title",
                               "year",
                               "publisher",
                               "developer",
                               "genre",
                               "players",
                               "controls",
                               "voice_module",
                               "videopac_plus_text",
                               "rating",
                               "short_description",
                               "user_description",
                               "trivia",
                               "manual_path"}) {
        create += std::string(",") + column;
    }
    sql(create + ");");
    sql("INSERT INTO games(rom_filename,favorite,play_count,last_played) "
        "VALUES('vp_01.bin',5,3,-5);"
        "INSERT INTO games(rom_filename,user_title,year,publisher,developer,genre,players,"
        "controls,voice_module,videopac_plus_text,rating,short_description,user_description,"
        "trivia,manual_path,plus_version,fixed,category,notes) VALUES('VP_02.bin','User','1979',"
        "'Pub','Dev','Action','1-2','Stick','Yes','Plus!','PG','Short','Long','Fact',"
        "'MANUALS/02.pdf',1,1,'Cat','Listed notes');");

    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1), scanned_game("vp_02.bin", 2)};
    library[0].description = "Kept.";
    library[1].genre = "";
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_EQ(result.games_matched, 2u);

    const GameEntry& nulls = library[0];
    EXPECT_EQ(nulls.title, "vp_01");
    EXPECT_EQ(nulls.genre, "Official Videopac");
    EXPECT_EQ(nulls.description, "Kept.");
    EXPECT_TRUE(nulls.favorite);
    EXPECT_EQ(nulls.play_count, 3);
    EXPECT_EQ(nulls.last_played, -5);
    EXPECT_TRUE(nulls.manual_path.empty());

    const GameEntry& edited = library[1];
    EXPECT_EQ(edited.title, "User");
    EXPECT_EQ(edited.year, "1979");
    EXPECT_EQ(edited.publisher, "Pub");
    EXPECT_EQ(edited.developer, "Dev");
    EXPECT_EQ(edited.genre, "Action");  // the user's genre replaces the category
    EXPECT_EQ(edited.players, "1-2");
    EXPECT_EQ(edited.controls, "Stick");
    EXPECT_EQ(edited.voice_module, "Yes");
    EXPECT_EQ(edited.videopac_plus_text, "Plus!");
    EXPECT_EQ(edited.rating, "PG");
    EXPECT_EQ(edited.short_description, "Short");
    EXPECT_EQ(edited.description, "Long");  // replaces notes and badges
    EXPECT_EQ(edited.trivia, "Fact");
    EXPECT_EQ(edited.manual_path, root / "MANUALS/02.pdf");
}

TEST_F(SyncLibrary, FailedImportLeavesTheDatabaseAndAppliesNoRow) {
    create_database();
    sql("INSERT INTO games(rom_filename,title,favorite) VALUES('vp_01.bin','Stored',1);"
        "CREATE TRIGGER refuse BEFORE INSERT ON games WHEN NEW.rom_filename='vp_03.bin' "
        "BEGIN SELECT RAISE(ABORT,'refused'); END;");
    write_gamelist("vp_01.bin New title\nvp_02.bin Two\nvp_03.bin Three\nvp_04.bin Four\n");

    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_EQ(result.message, "Database import failed: ");
    EXPECT_FALSE(result.gamelist_imported);
    EXPECT_TRUE(result.unmatched_roms.empty());
    EXPECT_EQ(rows("SELECT rom_filename||'|'||title||'|'||favorite FROM games;"),
              std::vector<std::string>{"vp_01.bin|Stored|1"});
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].title, "vp_01");
    EXPECT_FALSE(library[0].favorite);
}

TEST_F(SyncLibrary, DatabaseLockedDuringTheImport) {
    create_database();
    sql("INSERT INTO games(rom_filename,title,play_count) VALUES('vp_01.bin','Stored',2);");
    write_gamelist("vp_01.bin New title\n");

    const SqliteApi api = load_sqlite();
    {
        const SqliteConnection other(api, db_file());
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE TRANSACTION;"));
        std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
        const LibrarySyncResult result = database.sync_library(library);
        EXPECT_EQ(result.message, "Could not begin database import: database is locked");
        EXPECT_EQ(library[0].title, "vp_01");
        EXPECT_FALSE(database.record_play("vp_01.bin", 100));
        ASSERT_TRUE(other.exec("ROLLBACK;"));
    }
    EXPECT_EQ(value("SELECT title||'|'||play_count FROM games;"), "Stored|2");

    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    EXPECT_TRUE(database.sync_library(library).gamelist_imported);
    EXPECT_EQ(library[0].title, "New title");
    EXPECT_EQ(library[0].play_count, 2);
}

TEST_F(SyncLibrary, RandomBytesFileIsReportedAndKept) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);
    ASSERT_TRUE(test::write_file(db_file(), garbage));
    write_gamelist("vp_01.bin One\n");

    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_EQ(result.message, "Database schema error: file is not a database");
    EXPECT_TRUE(result.unmatched_roms.empty());
    EXPECT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].title, "vp_01");

    EXPECT_FALSE(database.ensure_project_pages());
    EXPECT_TRUE(database.load_project_pages().empty());
    EXPECT_FALSE(database.set_favorite("vp_01.bin", true));
    EXPECT_FALSE(database.record_play("vp_01.bin", 1));
    EXPECT_FALSE(database.save_metadata(library[0]));
    EXPECT_EQ(test::read_file(db_file()), garbage);
}

TEST_F(SyncLibrary, MissingSqliteLibraryFailsEveryOperationCleanly) {
    database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    write_gamelist("vp_01.bin One\nvp_02.bin Two\n");
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_EQ(result.message, "libzelvik-no-such-sqlite.so.0 could not be loaded.");
    EXPECT_EQ(library.size(), 1u);
    EXPECT_TRUE(result.unmatched_roms.empty());
    EXPECT_FALSE(fs::exists(root / "GAMEDATA" / "zelvik.db"));

    EXPECT_FALSE(database.set_favorite("vp_01.bin", true));
    EXPECT_FALSE(database.record_play("vp_01.bin", 1));
    EXPECT_FALSE(database.save_metadata(library[0]));
    EXPECT_FALSE(database.ensure_project_pages());
    EXPECT_TRUE(database.load_project_pages().empty());
    EXPECT_FALSE(database.save_project_page({"about", "About", "x", 0}));

    GameDatabase defaults;
#ifdef _WIN32
    // The system's library; load_sqlite falls back to the bundled sqlite3.dll beside the program.
    EXPECT_EQ(defaults.sqlite_library, "winsqlite3.dll");
#else
    EXPECT_EQ(defaults.sqlite_library, "libsqlite3.so.0");
#endif
    EXPECT_EQ(defaults.folders.base, fs::current_path());
}

TEST_F(SyncLibrary, NonAsciiRootAndNames) {
    root = folder.path() / "Spi\xC3\xABle";
    database.folders = ProgramFolders(root);
    write_gamelist("vp_01.bin Caf\xC3\xA9 \xFF\xFE\nvp_02\xC3\xA9.bin X\n");
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult result = database.sync_library(library);
    EXPECT_TRUE(result.gamelist_imported) << result.message;
    EXPECT_EQ(library[0].title, "Caf\xC3\xA9 \xFF\xFE");
    EXPECT_TRUE(fs::is_regular_file(root / "GAMEDATA" / "zelvik.db"));
    EXPECT_EQ(value("SELECT rom_filename FROM games WHERE id=2;"), "vp_02\xC3\xA9.bin");
}

}  // namespace
}  // namespace zelvik
