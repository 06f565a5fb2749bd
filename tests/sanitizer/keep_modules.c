/* SPDX-License-Identifier: Zlib */
/* Preloaded into sanitizer test runs: keeps every dynamically loaded library mapped, so that
   leaks inside system libraries that SDL and GTK load and unload can be attributed (and
   suppressed by library name) instead of showing up as "unknown module". */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
