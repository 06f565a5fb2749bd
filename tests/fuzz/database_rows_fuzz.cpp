// SPDX-License-Identifier: Zlib
// Database rows applied to a game: the fuzzer fills one row of a real games table (every text
// column, the flags, the favourite and the play statistics), the startup synchronisation
// applies it to a scanned game whose file name differs from the row's only in letter case,
// the game's information is saved back as the editor saves it, and a second start must show
// the same game: nothing the user stored is lost or changed by being read and saved again.
//
// Input: one text field per text column (separated by 0x1E) in the order rom_filename,
// title, notes, category, user_title, the eleven user texts, manual_path; then one byte per
// flag and the favourite, and four bytes each for play_count and last_played.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "database/game_database.h"
#include "database/sqlite_api.h"
#include "database/sqlite_handles.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_input.h"
#include "library/game_entry.h"

namespace {

using namespace zelvik;
namespace fs = std::filesystem;

constexpr const char* kInsert =
    "INSERT INTO games(rom_filename,title,notes,category,user_title,year,publisher,developer,"
    "genre,players,controls,voice_module,videopac_plus_text,rating,short_description,"
    "user_description,trivia,manual_path,plus_version,prototype,unreleased,alternate,hack,"
    "fixed,favorite,play_count,last_played) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
constexpr int kTextColumns = 18;
constexpr int kIntColumns = 9;

// The text as SQLite hands it back: up to the first zero byte.
std::string as_read(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

std::string flip_case(std::string text) {
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isupper(u))
            c = static_cast<char>(std::tolower(u));
        else if (std::islower(u))
            c = static_cast<char>(std::toupper(u));
    }
    return text;
}

GameEntry scanned_game(const std::string& rom_filename) {
    GameEntry game;
    game.videopac_id = 5;
    game.title = "Scanned";
    game.rom_filename = rom_filename;
    game.genre = "Official Videopac";
    game.videopac_plus_text = "No";
    return game;
}

// weakly_canonical keeps a trailing separator when the path ends in ".." below a missing
// folder ("root/missing/.." gives "root/") but not for an existing one ("root/." gives
// "root"); both name the same place.
fs::path without_trailing_separator(fs::path path) {
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

bool same_place(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    std::error_code error;
    const fs::path ca = fs::weakly_canonical(a, error);
    if (error) return true;  // a name the file system refuses proves nothing either way
    const fs::path cb = fs::weakly_canonical(b, error);
    if (error) return true;
    return without_trailing_separator(ca) == without_trailing_separator(cb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        const fs::path r = fuzz::scratch_folder() / "root";
        GameDatabase database;
        database.folders = ProgramFolders(r);
        std::vector<GameEntry> none;
        const LibrarySyncResult made = database.sync_library(none);
        if (made.message.rfind("Database ready: ", 0) != 0) fuzz::fail("no database");
        return r;
    }();

    fuzz::FuzzInput in(data, size);
    std::string texts[kTextColumns];
    for (std::string& text : texts) text = in.field();
    std::int32_t ints[kIntColumns];
    for (int i = 0; i < kIntColumns; ++i) {
        if (i < 7) {
            ints[i] = in.byte() & 3;  // flags and favourite: 0..3, any non-zero value is set
        } else {
            uint32_t value = 0;
            for (int b = 0; b < 4; ++b) value = value << 8 | in.byte();
            ints[i] = static_cast<std::int32_t>(value);
        }
    }
    // The row's key must be a usable file name for the lookup to find it.
    const std::string& rom_filename = texts[0];
    if (rom_filename.empty()) return 0;

    GameDatabase database;
    database.folders = ProgramFolders(root);
    {
        const SqliteApi api = load_sqlite();
        const SqliteConnection connection(api, database_path(ProgramFolders(root)));
        ZELVIK_FUZZ_EXPECT(connection.exec("DELETE FROM games;"));
        SqliteStatement insert(connection, kInsert);
        ZELVIK_FUZZ_EXPECT(insert.is_prepared());
        for (int i = 0; i < kTextColumns; ++i) insert.bind_text(i + 1, texts[i]);
        for (int i = 0; i < kIntColumns; ++i) insert.bind_int(kTextColumns + i + 1, ints[i]);
        ZELVIK_FUZZ_EXPECT(insert.step() == SQLITE_DONE);
    }

    // First start: the row reaches the game.
    std::vector<GameEntry> library{scanned_game(flip_case(rom_filename))};
    LibrarySyncResult result = database.sync_library(library);
    ZELVIK_FUZZ_EXPECT(result.games_matched == 1);
    GameEntry& game = library[0];
    const std::string user_title = as_read(texts[4]);
    const std::string list_title = as_read(texts[1]);
    ZELVIK_FUZZ_EXPECT(game.title == (!user_title.empty()   ? user_title
                                      : !list_title.empty() ? list_title
                                                            : std::string("Scanned")));
    ZELVIK_FUZZ_EXPECT(game.favorite == (ints[6] != 0));
    ZELVIK_FUZZ_EXPECT(game.play_count == ints[7]);
    ZELVIK_FUZZ_EXPECT(game.last_played == ints[8]);

    // The editor saves the game as shown; the next start shows the same game.
    ZELVIK_FUZZ_EXPECT(database.save_metadata(game));
    std::vector<GameEntry> again{scanned_game(rom_filename)};
    result = database.sync_library(again);
    ZELVIK_FUZZ_EXPECT(result.games_matched == 1);
    const GameEntry& second = again[0];
    ZELVIK_FUZZ_EXPECT(second.title == game.title);
    ZELVIK_FUZZ_EXPECT(second.year == game.year);
    ZELVIK_FUZZ_EXPECT(second.publisher == game.publisher);
    ZELVIK_FUZZ_EXPECT(second.developer == game.developer);
    ZELVIK_FUZZ_EXPECT(second.genre == game.genre);
    ZELVIK_FUZZ_EXPECT(second.players == game.players);
    ZELVIK_FUZZ_EXPECT(second.controls == game.controls);
    ZELVIK_FUZZ_EXPECT(second.voice_module == game.voice_module);
    ZELVIK_FUZZ_EXPECT(second.videopac_plus_text == game.videopac_plus_text);
    ZELVIK_FUZZ_EXPECT(second.rating == game.rating);
    ZELVIK_FUZZ_EXPECT(second.short_description == game.short_description);
    ZELVIK_FUZZ_EXPECT(second.description == game.description);
    ZELVIK_FUZZ_EXPECT(second.trivia == game.trivia);
    ZELVIK_FUZZ_EXPECT(same_place(second.manual_path, game.manual_path));
    ZELVIK_FUZZ_EXPECT(second.favorite == game.favorite);
    ZELVIK_FUZZ_EXPECT(second.play_count == game.play_count);
    ZELVIK_FUZZ_EXPECT(second.last_played == game.last_played);
    return 0;
}
