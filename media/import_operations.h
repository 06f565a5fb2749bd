// SPDX-License-Identifier: Zlib
// Import and removal of media files: ROMs, BIOS images, manuals, covers and screenshots are
// copied into the program's folders under names the media locator finds again, and installed
// files are moved to the trash. Each operation is a short sequence of dialogs and file
// operations that ends in one result with a one-line message for the user. The operations
// never change a GameEntry; the callers update the game, the BIOS list and the screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/game_entry.h"
#include "library/program_folders.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/trash.h"

namespace zelvik {

// The five kinds of media file; the value is also the Import Center row.
enum MediaKind : int {
    kMediaRom = 0,
    kMediaBios = 1,
    kMediaManual = 2,
    kMediaCover = 3,
    kMediaScreenshot = 4,
};

// The result of one import or delete.
struct FileActionResult {
    bool succeeded = false;
    // On success: the destination of a copy, or the path that went to the trash.
    std::filesystem::path path;
    // One line for the user; always set.
    std::string message;
};

// The desktop services the operations use; none is owned.
struct ImportServices {
    FileDialogs& dialogs;
    MessageBoxes& message_boxes;
    Trash& trash;
};

// "ROM", "BIOS", "manual", "cover", "screenshot".
const char* media_kind_word(MediaKind kind);
// The title of the open dialog for the kind ("Add ROM to Zelvik", ...).
const char* open_dialog_title(MediaKind kind);
// The dialog's type list for the kind, the kind's own entry first, then "All files".
std::vector<FileFilter> dialog_filters(MediaKind kind);

// The path's extension, lower-cased, is one of the kind's extensions. No extension fails.
bool has_allowed_extension(MediaKind kind, const std::filesystem::path& path);

// The name the file gets inside the library: ROMS/<stem of rom_filename or vp_NN>.ext,
// BIOS/<source's name>, MANUALS/NN_imported_manual.ext, BOXART/NN_plastic_front.ext or the
// next free SCREENSHOTS/NN_screenshot_<i>.ext, with the source's extension lower-cased.
// Empty when no name could be made (no free screenshot number, or a game with neither a
// Videopac number nor a ROM file name). A game without a number gets its media under the stem
// of its ROM file name: "Killer Bees (USA).png", "Killer Bees (USA)_screenshot_1.png".
// A game has a number or a ROM file name to name its media after.
bool has_media_name(const GameEntry& game);

std::filesystem::path make_destination_path(MediaKind kind, const GameEntry& game,
                                            const std::filesystem::path& source,
                                            const ProgramFolders& folders);

// folder/<nn>_screenshot_<i><ext> for the first i in 1..999 under which nothing (not even a
// link) exists; empty when all are taken.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder,
                                           const std::string& nn, const std::string& ext);

// The open dialog for the kind (no initial folder).
FileChoice choose_source_file(const ImportServices& services, MediaKind kind);

// The save dialog that lets the user rename the destination. Only the file name chosen
// counts: it always lands in the folder of `proposed`, and gets the extension of `proposed`
// when it has none. An empty name, "." or ".." gives an empty path, not cancelled. When the
// name so made differs from the one the dialog confirmed and a file of that name exists, the
// user is asked before it is replaced; No counts as cancelled.
FileChoice confirm_destination_name(const ImportServices& services, MediaKind kind,
                                    const std::filesystem::path& proposed);

// Lets the user confirm the destination name, checks its extension, creates its folder and
// copies `source` there. The copy is written beside the destination first and then renamed
// over it, so a failed copy leaves any earlier file of that name as it was.
FileActionResult copy_into_library(const ImportServices& services, MediaKind kind,
                                   const std::filesystem::path& source,
                                   const std::filesystem::path& proposed);

// Copies `source` to `dest` without a save dialog: asks before an existing file is replaced
// (No: "Import cancelled."), then copies as copy_into_library does. A source that already is
// `dest` is left as it is and counts as imported.
FileActionResult copy_to_destination(const ImportServices& services, MediaKind kind,
                                     const std::filesystem::path& source,
                                     const std::filesystem::path& dest);

// ROMS/<the source's own file name>, with ".bin" for ".rom" and other spellings of ".bin".
std::filesystem::path rom_destination(const ProgramFolders& folders,
                                      const std::filesystem::path& source);

// Import of a ".bin" / ".rom" file into ROMS/ under its own name (rom_destination), for no
// game in particular.
FileActionResult import_rom_file(const ImportServices& services, const ProgramFolders& folders,
                                 const std::filesystem::path& source);

// The open dialog for the kind, allowing several files; `paths` holds every chosen one.
FileChoice choose_source_files(const ImportServices& services, MediaKind kind);

// Import of a ROM, manual, cover or screenshot for a game with a Videopac number 1..99.
FileActionResult import_for_game(const ImportServices& services, const ProgramFolders& folders,
                                 MediaKind kind, const GameEntry& game);

// Import of a ".bin" / ".rom" BIOS image into the BIOS folder under its own name.
FileActionResult import_bios(const ImportServices& services, const ProgramFolders& folders);

// Asks (No by default) and moves the regular file at `path` to the trash.
FileActionResult move_to_recycle_bin(const ImportServices& services, MediaKind kind,
                                     const std::filesystem::path& path);

// The open dialog over the BIOS folder. The choice counts only when its canonical path lies
// in the canonical folder or below it; otherwise, or when either cannot be made canonical,
// the path is empty and not cancelled.
FileChoice choose_bios_to_remove(const ImportServices& services,
                                 const std::filesystem::path& bios_folder);

// Lets the user choose a file of the BIOS folder and moves it to the trash.
FileActionResult delete_bios(const ImportServices& services, const ProgramFolders& folders);

}  // namespace zelvik
