// SPDX-License-Identifier: Zlib
// Leaks that belong to the desktop libraries, not to Zelvik: fontconfig keeps its font caches
// until the process ends. LeakSanitizer reads this list when the tests are built with it;
// other builds never call the function.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
