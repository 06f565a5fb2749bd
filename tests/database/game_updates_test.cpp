// SPDX-License-Identifier: Zlib
// Favourites, play statistics and edited game information written to a real database.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "database_fixture.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class GameUpdates : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        create_database();
        sql("INSERT INTO games(rom_filename,title) VALUES('vp_05.bin','Listed');");
    }
    std::vector<GameEntry> restart(GameEntry game) const {
        std::vector<GameEntry> library{std::move(game)};
        database.sync_library(library);
        return library;
    }
};

TEST_F(GameUpdates, FavoriteMatchesAnyLetterCase) {
    EXPECT_TRUE(database.set_favorite("VP_05.BIN", true));
    EXPECT_EQ(value("SELECT favorite FROM games;"), "1");
    EXPECT_TRUE(database.set_favorite("vp_05.bin", false));
    EXPECT_EQ(value("SELECT favorite FROM games;"), "0");
    // A game without a row gets one.
    EXPECT_TRUE(database.set_favorite("vp_06.bin", true));
    EXPECT_EQ(rows("SELECT rom_filename,favorite FROM games ORDER BY id;", 2),
              (std::vector<std::string>{"vp_05.bin|0", "vp_06.bin|1"}));
}

// A library without a Gamelist.txt has no rows: each write makes its game's row, once,
// whatever the file is called, and a later write in another letter case finds it.
TEST_F(GameUpdates, EachWriteMakesAMissingRow) {
    struct Case {
        const char* name;
        std::function<bool(const GameDatabase&, const std::string&)> write;
        const char* query;  // the written columns
        const char* stored;
    };
    const Case cases[] = {
        {"favorite",
         [](const GameDatabase& db, const std::string& rom) { return db.set_favorite(rom, true); },
         "favorite", "1"},
        {"play",
         [](const GameDatabase& db, const std::string& rom) {
             return db.record_play(rom, 1700000000);
         },
         "play_count||'|'||last_played", "2|1700000000"},
        {"time played",
         [](const GameDatabase& db, const std::string& rom) { return db.add_time_played(rom, 40); },
         "time_played", "80"},
        {"edit",
         [](const GameDatabase& db, const std::string& rom) {
             GameEntry game = scanned_game(rom, 0);
             game.title = "Own";
             game.publisher = "Pub";
             return db.save_metadata(game);
         },
         "user_title||'|'||publisher", "Own|Pub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM games;");
        const std::string rom = std::string("Killer Bees (USA) it's \xC3\xA9 ") + c.name + ".bin";
        std::string upper = rom;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(c.write(database, rom));
        EXPECT_TRUE(c.write(database, upper));
        EXPECT_EQ(rows(std::string("SELECT rom_filename,") + c.query + " FROM games;", 2),
                  (std::vector<std::string>{rom + "|" + c.stored}));
        // Every other column has its default, so the game reads as scanned but for the write.
        EXPECT_EQ(value("SELECT title||notes||category||hack||rating FROM games;"), "0");
    }
}

// Another program holding the write lock for a moment makes a change wait, not get lost.
TEST_F(GameUpdates, AChangeWaitsForAnotherWriterInsteadOfBeingLost) {
    const SqliteApi api = load_sqlite();
    ASSERT_TRUE(api.ready);
    const SqliteConnection other(api, db_file());
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE;"));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT;");
    });
    EXPECT_TRUE(database.record_play("vp_05.bin", 1700000000));
    EXPECT_TRUE(database.set_favorite("vp_05.bin", true));
    release.join();
    EXPECT_EQ(value("SELECT play_count||'|'||favorite FROM games;"), "1|1");
}

TEST_F(GameUpdates, PlaysCountAndLastPlayedRoundTrips) {
    EXPECT_TRUE(database.record_play("vp_05.bin", 1600000000));
    EXPECT_TRUE(database.record_play("Vp_05.bin", 1700000123));
    EXPECT_EQ(value("SELECT play_count||'|'||last_played FROM games;"), "2|1700000123");
    const std::vector<GameEntry> library = restart(scanned_game("vp_05.bin", 5));
    EXPECT_EQ(library[0].play_count, 2);
    EXPECT_EQ(library[0].last_played, 1700000123);
}

// Unix seconds pass 2^31 in January 2038 and 2^32 in 2106: stored and read back whole.
TEST_F(GameUpdates, LastPlayedAfter2038) {
    for (const std::int64_t when : {std::int64_t{2147483648}, std::int64_t{4294967296} + 5}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(database.record_play("vp_05.bin", when));
        EXPECT_EQ(value("SELECT last_played FROM games;"), std::to_string(when));
        EXPECT_EQ(restart(scanned_game("vp_05.bin", 5))[0].last_played, when);
    }
}

TEST_F(GameUpdates, TimePlayedAddsUpInSixtyFourBits) {
    EXPECT_TRUE(database.add_time_played("VP_05.bin", 3 * 3600 + 12 * 60));
    EXPECT_TRUE(database.add_time_played("vp_05.bin", 3000000000LL));
    EXPECT_EQ(value("SELECT time_played FROM games;"), "3000011520");
    EXPECT_TRUE(database.record_play("vp_05.bin", 4102444800LL));
    const std::vector<GameEntry> library = restart(scanned_game("vp_05.bin", 5));
    EXPECT_EQ(library[0].time_played, 3000011520LL);
    EXPECT_EQ(library[0].last_played, 4102444800LL);
    // A game without a row gets one.
    EXPECT_TRUE(database.add_time_played("vp_06.bin", 5));
    EXPECT_EQ(value("SELECT time_played FROM games WHERE rom_filename='VP_06.BIN';"), "5");
}

TEST_F(GameUpdates, SavedInformationWinsAtTheNextStart) {
    write_gamelist("vp_05.bin Listed  Notes (prototype)\n");
    std::vector<GameEntry> library = restart(scanned_game("vp_05.bin", 5));
    GameEntry game = library[0];
    ASSERT_EQ(game.description, "Notes (prototype) | Prototype");

    game.year = "1980";
    game.publisher = "Philips";
    game.developer = "Dev";
    game.genre = "Maze";
    game.players = "1";
    game.controls = "Stick";
    game.voice_module = "No";
    game.videopac_plus_text = "Yes";
    game.rating = "Fine";
    game.short_description = "Short";
    game.trivia = "Fact";
    game.manual_path = root / "MANUALS" / "05_x.pdf";
    ASSERT_TRUE(database.save_metadata(game));  // title unchanged: still stored
    EXPECT_EQ(value("SELECT user_title||'|'||year||'|'||publisher||'|'||developer||'|'||genre||"
                    "'|'||players||'|'||controls||'|'||voice_module||'|'||videopac_plus_text||"
                    "'|'||rating||'|'||short_description||'|'||user_description||'|'||trivia||"
                    "'|'||manual_path FROM games;"),
              "Listed|1980|Philips|Dev|Maze|1|Stick|No|Yes|Fine|Short|Notes (prototype) | "
              "Prototype|Fact|" +
                  test::stored_form("MANUALS/05_x.pdf"));

    // The list changes its title; the stored one wins and badges are not doubled.
    write_gamelist("vp_05.bin Renamed  Notes (prototype)\n");
    library = restart(scanned_game("vp_05.bin", 5));
    EXPECT_EQ(library[0].title, "Listed");
    EXPECT_EQ(library[0].description, "Notes (prototype) | Prototype");
    EXPECT_EQ(library[0].genre, "Maze");
    EXPECT_EQ(library[0].manual_path, root / "MANUALS" / "05_x.pdf");
}

TEST_F(GameUpdates, StoredManualText) {
    const std::pair<fs::path, std::string> cases[] = {
        {fs::path(), ""},
        {root / "MANUALS" / "05_x.pdf", "MANUALS/05_x.pdf"},
        {root / "MANUALS" / ".." / "MANUAL" / "05_y.pdf", "MANUAL/05_y.pdf"},
        {folder.path().parent_path() / "outside.pdf", "../outside.pdf"},
    };
    for (const auto& [manual, stored] : cases) {
        EXPECT_EQ(stored_manual_text(manual, root), test::stored_form(stored)) << manual;
    }
#ifndef _WIN32
    // Through a link: the canonical forms decide. (The Windows C++ library makes no links.)
    fs::create_directories(folder / "real" / "MANUALS");
    fs::create_directory_symlink(folder / "real", folder / "link");
    EXPECT_EQ(stored_manual_text(folder / "link" / "MANUALS" / "a.pdf", folder / "real"),
              "MANUALS/a.pdf");
#endif
}

TEST_F(GameUpdates, NoDatabaseFolderMeansFailure) {
    fs::remove_all(root / "GAMEDATA");
    EXPECT_FALSE(database.set_favorite("vp_05.bin", true));
    EXPECT_FALSE(database.record_play("vp_05.bin", 1));
    EXPECT_FALSE(fs::exists(root / "GAMEDATA"));
}

TEST_F(GameUpdates, DatabaseWithoutGamesTable) {
    fs::remove_all(root / "GAMEDATA");
    sql("CREATE TABLE other(x);");
    EXPECT_FALSE(database.set_favorite("vp_05.bin", true));
    EXPECT_FALSE(database.save_metadata(scanned_game("vp_05.bin", 5)));
}

}  // namespace
}  // namespace zelvik
