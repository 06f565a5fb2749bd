// SPDX-License-Identifier: Zlib
// Making the folders a user fills, and the README.txt that explains them.
#include "media/program_layout.h"

#include <system_error>

#include "library/atomic_write.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

struct UserFolder {
    const char* name;
    const char* holds;
};

// The folders a user puts files into, in the order README.txt lists them.
constexpr UserFolder kUserFolders[] = {
    {ProgramFolders::kRomsName,
     "cartridge images (.bin or .rom) and zip archives of one image, here or one\n"
     "             folder down. Every one is a game; Zelvik recognises it by its contents.\n"
     "             A gamelist.xml of another front-end here is read at start."},
    {ProgramFolders::kBiosName,
     "the console's BIOS image (.bin or .rom, 1,024 bytes), for example g7000.bin."},
    {ProgramFolders::kBoxArtName,
     "cover pictures, named by Videopac number (05_plastic_front.png), ROM name\n"
     "             or set name (Killer Bees (USA).png)."},
    {ProgramFolders::kManualsName,
     "manuals (PDF, text or HTML), named by Videopac number (05_manual.pdf, 05.pdf),\n"
     "             ROM name or set name."},
    {ProgramFolders::kScreenshotsName, "screenshots, loose or in a folder per game."},
    {ProgramFolders::kMetadataName, "one text file of game information per game."},
};

std::string padded(const char* name) {
    std::string text(name);
    text.resize(13, ' ');
    return text;
}

}  // namespace

std::string program_readme_text() {
    std::string text =
        "Zelvik: what goes where\n"
        "\n"
        "This is Zelvik's program folder. Zelvik keeps everything it uses here, in these\n"
        "folders:\n"
        "\n";
    for (const UserFolder& folder : kUserFolders) {
        text += padded(folder.name);
        text += folder.holds;
        text += '\n';
    }
    text += padded(ProgramFolders::kGameDataName);
    text += "the game list (Gamelist.txt), the game database Zelvik writes, and your own\n";
    text += "             catalogue files (*.dat).\n";
    text += padded(ProgramFolders::kStatesName);
    text += "the saved states of the games, which Zelvik writes.\n";
    text += padded(ProgramFolders::kAssetsName);
    text += "Zelvik_Header.png, an optional picture for the top of the window.\n";
    text +=
        "\n"
        "No BIOS or cartridge image comes with Zelvik: bring your own.\n"
        "\n"
        "Files can also be dropped on Zelvik's window, or added with the ADD and IMPORT\n"
        "buttons of the Import Center. Files copied here while Zelvik runs appear when you\n"
        "press F5 in the library.\n";
    return text;
}

void ensure_program_layout(const ProgramFolders& folders) {
    for (const fs::path* folder :
         {&folders.roms, &folders.bios, &folders.boxart, &folders.manuals, &folders.screenshots,
          &folders.metadata, &folders.states, &folders.assets}) {
        // create_directory leaves a file of that name alone and reports it as an error.
        std::error_code error;
        fs::create_directory(*folder, error);
    }
    const fs::path readme = folders.base / "README.txt";
    std::error_code error;
    // Anything under that name, even a broken link, is the user's: only a free name is used.
    if (fs::symlink_status(readme, error).type() != fs::file_type::not_found) return;
    write_file_atomically(readme, program_readme_text());
}

}  // namespace zelvik
