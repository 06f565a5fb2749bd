// SPDX-License-Identifier: Zlib
// ProgramFolders: the folders of the portable program folder, all under one base folder (the
// executable's own): ROMS, BIOS, GAMEDATA, METADATA, BOXART, MANUALS (MANUAL as the older
// name of the manuals folder), SCREENSHOTS, STATES (saved states) and assets. The program builds
// one value at start and hands it to whatever reads or writes there; the folder names are written
// only here.
#pragma once

#include <filesystem>

namespace zelvik {

struct ProgramFolders {
    // The folder names as they appear under the base folder.
    static constexpr const char* kRomsName = "ROMS";
    static constexpr const char* kBiosName = "BIOS";
    static constexpr const char* kGameDataName = "GAMEDATA";
    static constexpr const char* kMetadataName = "METADATA";
    static constexpr const char* kBoxArtName = "BOXART";
    static constexpr const char* kManualsName = "MANUALS";
    static constexpr const char* kOldManualsName = "MANUAL";
    static constexpr const char* kScreenshotsName = "SCREENSHOTS";
    static constexpr const char* kStatesName = "STATES";
    static constexpr const char* kAssetsName = "assets";

    // Every folder relative to an empty base (the current directory).
    ProgramFolders() : ProgramFolders(std::filesystem::path()) {}
    explicit ProgramFolders(const std::filesystem::path& base_folder)
        : base(base_folder),
          roms(base_folder / kRomsName),
          bios(base_folder / kBiosName),
          gamedata(base_folder / kGameDataName),
          metadata(base_folder / kMetadataName),
          boxart(base_folder / kBoxArtName),
          manuals(base_folder / kManualsName),
          old_manuals(base_folder / kOldManualsName),
          screenshots(base_folder / kScreenshotsName),
          states(base_folder / kStatesName),
          assets(base_folder / kAssetsName) {}

    std::filesystem::path base;
    std::filesystem::path roms;
    std::filesystem::path bios;
    std::filesystem::path gamedata;
    std::filesystem::path metadata;
    std::filesystem::path boxart;
    std::filesystem::path manuals;
    std::filesystem::path old_manuals;
    std::filesystem::path screenshots;
    std::filesystem::path states;
    std::filesystem::path assets;
};

}  // namespace zelvik
