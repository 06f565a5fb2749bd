/* SPDX-License-Identifier: Zlib */
/* A library loaded at run time with a small thread-local block, like the many system libraries
   (GIO modules, poppler, graphics drivers) that SDL, GTK and the manual preview load. glibc
   allocates such a block with malloc the first time a thread touches it. */
__attribute__((aligned(16))) __thread char thread_block[32];

char* touch_thread_block(void) {
    thread_block[0] = 1;
    return thread_block;
}
