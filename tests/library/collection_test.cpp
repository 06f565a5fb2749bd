// SPDX-License-Identifier: Zlib
// A collection as players keep it: standard set names, a zip archive, a subfolder, a renamed
// image, homebrew and an official vp_NN file, recognised by the catalogue.
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>

#include "library/catalog_fallback.h"
#include "library/catalogue.h"
#include "library/catalogue_information.h"
#include "library/game_entry.h"
#include "library/rom_archive.h"
#include "library/rom_scan.h"
#include "support/cartridge_collection.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

std::uint32_t crc_of(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The library as startup fills it from the scan and the catalogue (no other source).
std::vector<GameEntry> filled_library(const fs::path& roms, const Catalogue& catalogue) {
    std::vector<GameEntry> library;
    build_library(library, scan_rom_folder(roms), &catalogue);
    for (GameEntry& game : library) {
        // The order matters: the fallback texts go in first and the catalogue then fills what is
        // still empty. That is why vp_05 keeps "See original manual" for its players but gains a
        // region.
        apply_catalog_fallback(game);
        apply_catalogue_information(game);
    }
    return library;
}

// Keyed by the file name without its folder, so of two games with the same name in different
// folders the later one would win. The collection used here has no such pair, which the size check
// in the test confirms.
std::map<std::string, GameEntry> by_file_name(const std::vector<GameEntry>& library) {
    std::map<std::string, GameEntry> games;
    for (const GameEntry& game : library) games[game.rom_filename] = game;
    return games;
}

// Checks the helper that other tests build on: bytes_with_crc makes an image of a given size whose
// CRC-32 is the one asked for, so a test can stand in for a catalogued game without its real
// contents. Zero and 0xFFFFFFFF are the two ends of the range.
TEST(Collection, FourBytesGiveAnyCrc) {
    for (const std::uint32_t crc : {0u, 0xB096654Eu, 0xFFFFFFFFu}) {
        EXPECT_EQ(crc_of(test::bytes_with_crc(2048, crc)), crc);
    }
}

TEST(Collection, EveryFileIsAGameRecognisedByItsContents) {
    test::TempFolder folder;
    test::write_standard_collection(folder / "ROMS");
    const Catalogue catalogue = built_in_catalogue();
    const std::vector<GameEntry> library = filled_library(folder / "ROMS", catalogue);

    // The official name first, then the others by title.
    std::vector<std::string> titles;
    for (const GameEntry& game : library) titles.push_back(game.title);
    // By title alone "vp_05" would come last, after "My Homebrew"; its first place shows that
    // official names form a group of their own ahead of the rest.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"vp_05", "4 in 1 Row", "Air Battle", "Alpine Skiing",
                                        "Atlantis", "Killer Bees", "My Homebrew"}));

    std::map<std::string, GameEntry> games = by_file_name(library);
    // Checked before the lookups because operator[] adds an empty entry for a name that is not
    // there. The references taken below stay valid in any case, since a std::map does not move its
    // entries when one is added.
    ASSERT_EQ(games.size(), 7u);
    // Zipped: listed under the archive's name, recognised by the image inside.
    const GameEntry& row = games["4 in 1 Row (Europe).zip"];
    EXPECT_EQ(row.rom_file.member, "4 in 1 Row (Europe).bin");
    EXPECT_EQ(row.rom_file.crc, 0x3BFEF56Bu);
    EXPECT_EQ(row.region, "Europe");
    // Where the two spellings of the system disagree, "magnavox-odyssey2" wins.
    EXPECT_EQ(row.developer, "Philips");
    EXPECT_EQ(row.publisher, "Philips");
    EXPECT_EQ(row.genre, "Puzzle");
    EXPECT_EQ(row.year, "1982");
    EXPECT_EQ(row.players, "2");
    // Zero stands for no Videopac number: the set name does not begin with vp_ and two digits.
    EXPECT_EQ(row.videopac_id, 0);

    // One folder down.
    const GameEntry& skiing = games["Alpine Skiing (USA, Europe).bin"];
    EXPECT_EQ(skiing.rom_path, folder / "ROMS" / "Sports" / "Alpine Skiing (USA, Europe).bin");
    EXPECT_EQ(skiing.region, "USA, Europe");
    // Renamed: the contents tell which game it is.
    const GameEntry& renamed = games["my copy.bin"];
    EXPECT_EQ(renamed.title, "Atlantis");
    // An assertion rather than an expectation, since the next line reads through this member and
    // must not run without an entry.
    ASSERT_TRUE(renamed.catalogue);
    EXPECT_EQ(renamed.catalogue->set_name, "Atlantis (USA, Europe)");
    // Homebrew: its stem, its category, nothing made up.
    const GameEntry& homebrew = games["My Homebrew.bin"];
    EXPECT_FALSE(homebrew.catalogue);
    EXPECT_EQ(homebrew.genre, "Other");
    EXPECT_EQ(homebrew.publisher, "");
    EXPECT_EQ(homebrew.region, "");
    // The official name keeps its title, number and catalogue texts; the catalogue adds only
    // what those texts leave empty.
    const GameEntry& official = games["vp_05.bin"];
    EXPECT_EQ(official.videopac_id, 5);
    EXPECT_EQ(official.genre, "Official Videopac");
    EXPECT_EQ(official.publisher, "Philips");
    EXPECT_EQ(official.players, "See original manual");
    EXPECT_EQ(official.short_description, "Official Philips Videopac G7000 cartridge #5.");
    EXPECT_EQ(official.region, "USA, Europe");
    // A Videopac+ image says what it needs.
    const GameEntry& plus = games["Air Battle (Europe).bin"];
    EXPECT_EQ(plus.videopac_plus_text, kVideopacPlusOnlyText);
    EXPECT_EQ(plus.description, kVideopacPlusDescription);
    EXPECT_EQ(games["Killer Bees (USA).bin"].videopac_plus_text, "No");
    // A G7000 image whose name holds "pl" is still no Videopac+ image.
    EXPECT_EQ(games["Alpine Skiing (USA, Europe).bin"].videopac_plus_text, "No");
}

TEST(Collection, RegionTagsGiveTheAutoTiming) {
    // One region decides the timing, and a further tag such as (Proto) or (En) does not disturb
    // it. "USA, Europe" names regions of both timings, so it gives no preference, the same as a
    // region without a rule here or a name without a tag.
    const std::pair<const char*, PreferredTiming> cases[] = {
        {"Killer Bees (USA)", PreferredTiming::kNtsc},
        {"Pickaxe Pete (Brazil) (En)", PreferredTiming::kNtsc},
        {"4 in 1 Row (Europe)", PreferredTiming::kPal},
        {"4 en 1 Ligne (France)", PreferredTiming::kPal},
        {"Ein Spiel (Germany) (Proto)", PreferredTiming::kPal},
        {"Alpine Skiing (USA, Europe)", PreferredTiming::kNone},
        {"Something (Japan)", PreferredTiming::kNone},
        {"No tag at all", PreferredTiming::kNone},
    };
    for (const auto& [name, timing] : cases) {
        EXPECT_EQ(preferred_timing(region_from_set_name(name)), timing) << name;
    }
    // Both tags are cut off, while the article stays behind its comma and is not moved to the
    // front.
    EXPECT_EQ(title_from_set_name("Blobbers, The (Europe) (Proto)"), "Blobbers, The");
}

TEST(Collection, ArchivesWithSeveralImagesOrNoneOrDamagedAreToldApart) {
    test::TempFolder folder;
    const fs::path roms = folder / "ROMS";
    test::write_standard_collection(roms);
    // The images are stored with "b game.bin" ahead of "a game.rom", so taking the first in
    // archive order would give the wrong one. Their CRCs, 1 and 2, tell which was picked, and the
    // text file must not be counted as an image.
    ASSERT_TRUE(
        test::write_zip(roms / "pack.zip", {{"readme.txt", "hello"},
                                            {"b game.bin", test::bytes_with_crc(2048, 1)},
                                            {"a game.rom", test::bytes_with_crc(2048, 2)}}));
    ASSERT_TRUE(test::write_zip(roms / "empty.zip", {{"readme.txt", "nothing here"}}));
    std::string damaged = test::read_file(roms / "4 in 1 Row (Europe).zip");
    // A zip keeps its central directory at the end, so cutting the file in half removes the list
    // of members while the beginning still looks like an archive.
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(test::write_file(roms / "damaged.zip", damaged));
    ASSERT_TRUE(test::write_file(roms / "not a zip.zip", "plain text"));

    testing::internal::CaptureStdout();
    const std::vector<RomFile> files = scan_rom_folder(roms);
    const std::string log = testing::internal::GetCapturedStdout();

    std::map<std::string, RomFile> found;
    for (const RomFile& file : files) found[fs::path(file.path).filename().string()] = file;
    // Seven files of the collection and the pack make 8; the three archives that hold nothing
    // usable are left out.
    EXPECT_EQ(found.size(), 8u) << log;  // the collection and the pack
    EXPECT_EQ(found["pack.zip"].member, "a game.rom");
    EXPECT_EQ(found["pack.zip"].crc, 2u);
    EXPECT_NE(log.find("Zelvik: the ROM archive " + (roms / "pack.zip").string() +
                       " holds 2 cartridge images; the library lists the first by name, a "
                       "game.rom.\n"),
              std::string::npos)
        << log;
    for (const char* name : {"empty.zip", "damaged.zip", "not a zip.zip"}) {
        // count is used here because operator[] would add the name being looked for.
        EXPECT_EQ(found.count(name), 0u) << name;
        EXPECT_NE(log.find("Zelvik: skipped the ROM archive " + (roms / name).string() + ": "),
                  std::string::npos)
            << name << "\n"
            << log;
    }
    EXPECT_NE(log.find("empty.zip: it holds no cartridge image (.bin or .rom).\n"),
              std::string::npos);

    // The image that plays is the one listed.
    CartridgeBytes read;
    // Reading goes through the archive a second time and has to settle on the same member as the
    // scan, or the game started would differ from the one listed.
    ASSERT_TRUE(read_cartridge_bytes(roms / "pack.zip", read)) << read.error;
    EXPECT_EQ(read.member, "a game.rom");
    EXPECT_EQ(crc_of(std::string(read.bytes.begin(), read.bytes.end())), 2u);
    EXPECT_FALSE(read_cartridge_bytes(roms / "damaged.zip", read));
    EXPECT_FALSE(read.error.empty());
}

TEST(Collection, DatFilesInGameDataOverrideAndExtendTheCatalogue) {
    test::TempFolder folder;
    // The upper-case extension has to be accepted too. The first game has a CRC the built-in
    // catalogue lacks; the second gives a known CRC in lower-case digits and has a comment in
    // place of a name.
    ASSERT_TRUE(
        test::write_file(folder / "GAMEDATA" / "mine.DAT",
                         "clrmamepro ( name \"My additions\" )\n"
                         "game (\n\tname \"Space Rocks (World)\"\n\tregion \"World\"\n"
                         "\trom ( name \"Space Rocks (World).bin\" size 2048 crc 00C0FFEE )\n)\n"
                         "game ( comment \"Killer Bees (USA)\" genre \"Swarm\" rom ( crc "
                         "b096654e ) )\n"));
    // The text ends inside a clause, so no game comes out of it, yet the file is still named in
    // the log and does not stop the reading of the other.
    ASSERT_TRUE(
        test::write_file(folder / "GAMEDATA" / "broken.dat", "game ( name \"x\" rom ( crc"));
    ASSERT_TRUE(test::write_file(folder / "GAMEDATA" / "notes.txt", "game ( )"));
    Catalogue catalogue = built_in_catalogue();
    const std::size_t before = catalogue.size();
    EXPECT_GE(before, 163u);

    testing::internal::CaptureStdout();
    // Two fits both the files read and the games taken (0 + 2), so the log compared below is what
    // tells them apart. It also shows that notes.txt was not read.
    EXPECT_EQ(add_catalogue_files(catalogue, folder / "GAMEDATA"), 2u);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log,
              "Zelvik: catalogue file broken.dat: 0 games.\n"
              "Zelvik: catalogue file mine.DAT: 2 games.\n");

    // Two games were read but the catalogue grows by one: the CRC of Killer Bees was there
    // already, so its new genre went into the existing entry.
    EXPECT_EQ(catalogue.size(), before + 1);
    ASSERT_TRUE(catalogue.find(0x00C0FFEE));
    EXPECT_EQ(catalogue.find(0x00C0FFEE)->set_name, "Space Rocks (World)");
    const CatalogueEntry* bees = catalogue.find(0xB096654E);
    ASSERT_TRUE(bees);
    EXPECT_EQ(bees->genre, "Swarm");
    EXPECT_EQ(bees->set_name, "Killer Bees (USA)");  // a comment does not rename a set
    EXPECT_FALSE(bees->publisher.empty());           // the rest stays
}

TEST(Collection, ImagesOfTheVideopacPlusListAreMarked) {
    const Catalogue catalogue = built_in_catalogue();
    std::size_t plus = 0;
    for (std::uint32_t crc : {0xD94D4109u, 0xAC5C74E6u}) {
        const CatalogueEntry* entry = catalogue.find(crc);
        ASSERT_TRUE(entry);
        if (entry->videopac_plus) ++plus;
    }
    EXPECT_EQ(plus, 2u);
    // The counterexample, 4 in 1 Row from the collection: without it a catalogue that marked each
    // of its entries would pass.
    EXPECT_FALSE(catalogue.find(0x3BFEF56B)->videopac_plus);
}

}  // namespace
}  // namespace zelvik
