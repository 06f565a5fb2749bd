// SPDX-License-Identifier: Zlib
// The settings file: any bytes are read as zelvik.cfg; whatever was read is written back and
// must read back the same, so a save never changes or loses a setting.
#include <cstdint>

#include "frontend/app/settings.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvik;
    static const auto path = fuzz::scratch_folder() / "zelvik.cfg";
    static const auto saved_path = fuzz::scratch_folder() / "saved.cfg";
    fuzz::write_bytes(path, data, size);

    const Settings loaded = load_settings(path.string());
    ZELVIK_FUZZ_EXPECT(loaded.region_mode >= Region::kAuto && loaded.region_mode <= Region::kPal);

    save_settings(saved_path.string(), loaded);
    const Settings again = load_settings(saved_path.string());
    ZELVIK_FUZZ_EXPECT(again.start_fullscreen == loaded.start_fullscreen);
    ZELVIK_FUZZ_EXPECT(again.region_mode == loaded.region_mode);
    ZELVIK_FUZZ_EXPECT(again.scanlines == loaded.scanlines);
    ZELVIK_FUZZ_EXPECT(again.bios_file == loaded.bios_file);
    return 0;
}
