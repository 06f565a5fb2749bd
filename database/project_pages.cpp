// SPDX-License-Identifier: Zlib
// The project pages: their table, the six default pages, and seeding, loading and saving
// them one operation at a time.
#include "database/project_pages.h"

#include "database/game_database.h"
#include "database/sqlite_handles.h"

namespace zelvik {

const char* const kProjectPagesTable =
    "CREATE TABLE IF NOT EXISTS project_pages (page_key TEXT PRIMARY KEY COLLATE NOCASE,"
    "title TEXT NOT NULL DEFAULT '',content TEXT NOT NULL DEFAULT '',"
    "sort_order INTEGER NOT NULL DEFAULT 0,"
    "updated_at TEXT NOT NULL DEFAULT (datetime('now')));";

const std::vector<ProjectPage>& seed_project_pages() {
    static const std::vector<ProjectPage> pages = {
        {"about", "About",
         "Zelvik\n"
         "\n"
         "Zelvik plays the cartridge games of the Philips Videopac G7000 and the Magnavox "
         "Odyssey2 and keeps a library of them: box art, manuals, screenshots, favourites and "
         "play statistics, all in one window. Its own emulation core runs the console's "
         "processor and video chip, and a desktop program with a game library is built around "
         "it.\n"
         "\n"
         "Mission\n"
         "Keep the Videopac and Odyssey2 library playable and documented on today's "
         "computers, with the games, their boxes and their manuals side by side.\n"
         "\n"
         "Guiding principles\n"
         "- Faithful emulation first: the games should play as they did on the console.\n"
         "- Your files stay yours: everything lives in plain folders beside the program.\n"
         "- Simple to use with a keyboard, a mouse or a gamepad.\n"
         "- Open and documented, so that others can continue the work.\n"
         "\n"
         "Built on\n"
         "Linux, C++20, SDL 3, SQLite, poppler and GTK.",
         0},
        {"credits", "Credits",
         "Zelvik\n"
         "Written by the Zelvik developers: the emulation core (the 8048 processor, the "
         "video chip, the sound and the cartridge banking), the game library and this "
         "program. Released under the zlib License.\n"
         "\n"
         "Libraries\n"
         "- SDL 3 (zlib License): window, drawing, sound, keyboard and controllers\n"
         "- SDL3_ttf (zlib License), with FreeType (FreeType License) and HarfBuzz (MIT): "
         "the text\n"
         "- SDL3_image (zlib License): covers and screenshots\n"
         "- SQLite (public domain): the game database\n"
         "- zlib (zlib License): the CRC-32 of cartridges and states\n"
         "- libzip (BSD): cartridges in zip archives\n"
         "- GTK 3, GLib and GIO (LGPL): file dialogs, the text editor window and the trash\n"
         "- poppler (GPL), drawn with cairo: PDF manuals on Linux\n"
         "- PDFium (BSD): PDF manuals on Windows\n"
         "\n"
         "Cartridge catalogue\n"
         "The names, regions, publishers and years of the cartridges come from the "
         "libretro-database project and the sources it credits (No-Intro for the set lists), "
         "under Creative Commons Attribution-ShareAlike 4.0.\n"
         "\n"
         "Tools\n"
         "GCC, CMake, Ninja and GoogleTest on Debian GNU/Linux; MinGW-w64 for Windows.\n"
         "\n"
         "Each library belongs to its authors and comes under its own licence.",
         1},
        {"contributors", "Contributors",
         "Everyone who helps Zelvik is welcome on this page. Add one line per person:\n"
         "\n"
         "Name - role or contribution - notes (optional)\n"
         "\n"
         "For example:\n"
         "Your Name - box art scans - PAL covers of the Videopac series",
         2},
        {"special_thanks", "Special Thanks",
         "Thanks to the Videopac and Odyssey2 communities, who keep the console alive;\n"
         "to the collectors and archivists who scanned boxes and manuals and dumped "
         "cartridges;\n"
         "to the beta testers who played, compared and reported;\n"
         "and to everyone preserving the platform for the players to come.",
         3},
        {"roadmap", "Roadmap",
         "Current beta\n"
         "- Accurate 8048 CPU and video chip emulation for the whole official library\n"
         "- Game library with views, favourites and play statistics\n"
         "- Import Center for ROMs, BIOS images, covers, manuals and screenshots\n"
         "- Editing of game information and of these pages\n"
         "\n"
         "Future priorities\n"
         "[To be decided.]",
         4},
        {"release_notes", "Release Notes",
         "Version 0.1 (beta)\n"
         "\n"
         "[Release notes to be written.]\n"
         "\n"
         "The full list of changes is in the change log that comes with the program.",
         5},
    };
    return pages;
}

bool GameDatabase::ensure_project_pages() const {
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return false;
    if (!connection.exec(kProjectPagesTable)) return false;
    SqliteStatement insert(connection,
                           "INSERT OR IGNORE INTO project_pages(page_key,title,content,sort_order) "
                           "VALUES(?,?,?,?);");
    if (!insert.is_prepared()) return false;
    for (const ProjectPage& page : seed_project_pages()) {
        insert.bind_text(1, page.page_key);
        insert.bind_text(2, page.title);
        insert.bind_text(3, page.content);
        insert.bind_int(4, page.sort_order);
        if (insert.step() != SQLITE_DONE) return false;
        insert.reset_and_clear();
    }
    return true;
}

std::vector<ProjectPage> GameDatabase::load_project_pages() const {
    std::vector<ProjectPage> pages;
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return pages;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return pages;
    SqliteStatement select(connection,
                           "SELECT page_key,title,content,sort_order FROM project_pages ORDER "
                           "BY sort_order,page_key;");
    if (!select.is_prepared()) return pages;
    while (select.step() == SQLITE_ROW) {
        pages.push_back({select.column_text(0), select.column_text(1), select.column_text(2),
                         select.column_int(3)});
    }
    return pages;
}

bool GameDatabase::save_project_page(const ProjectPage& page) const {
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return false;
    SqliteStatement update(connection,
                           "UPDATE project_pages SET title=?,content=?,sort_order=?,"
                           "updated_at=datetime('now') WHERE page_key=? COLLATE NOCASE;");
    if (!update.is_prepared()) return false;
    update.bind_text(1, page.title);
    update.bind_text(2, page.content);
    update.bind_int(3, page.sort_order);
    update.bind_text(4, page.page_key);
    return update.step() == SQLITE_DONE;
}

}  // namespace zelvik
