/* SPDX-License-Identifier: Zlib */
/* Runs under the sanitizer options of the test suite and ends through the leak check at exit.
   It loads a library with a thread-local block and steers glibc's allocation of that block to
   an address 16 bytes past a page boundary: GCC 12's runtime takes such a block for one with a
   glibc 2.19 header, reads the 16 bytes before it as an address and a length, and its leak
   checker then scans that made-up range and crashes ("Tracer caught signal 11"). Where the
   block lands otherwise depends on the heap, which made test programs that load system libraries
   fail now and then at exit. With the suite's options the check must instead end normally.
   Given "leak", the program also drops a block of its own, which the check must report. Exit
   code 77: the allocator laid its slots out otherwise and the run showed nothing. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { block_size = 32, max_steps = 1 << 16, not_shown = 77 };

/* The address is kept only in a scrambled form, so no stack slot or register holds it at exit. */
static volatile uintptr_t scrambled_address;

__attribute__((noinline)) static void drop_block(void) {
    char* block = malloc(64);
    memset(block, 1, 64);
    scrambled_address = (uintptr_t)block ^ UINTPTR_MAX;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s MODULE [leak]\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    char* (*touch_thread_block)(void) = (char* (*)(void))dlsym(module, "touch_thread_block");
    if (!touch_thread_block) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }

    /* Blocks of one size come from consecutive slots of the allocator: take slots until the
       next one begins 16 bytes past a page boundary. glibc's block is then allocated there. */
    static void* taken[max_steps];
    int count = 0;
    uintptr_t next = 0;
    while (count < max_steps) {
        taken[count] = malloc(block_size);
        const uintptr_t address = (uintptr_t)taken[count];
        ++count;
        if (count >= 2) {
            const uintptr_t stride = address - (uintptr_t)taken[count - 2];
            next = address + stride;
            if (stride < 4096 && next % 4096 == 16) break;
        }
    }
    char* block = touch_thread_block();
    const int steered = (uintptr_t)block == next;
    for (int i = 0; i < count; ++i) free(taken[i]);
    if (!steered) {
        fprintf(stderr, "thread-local block at %p, not at %p\n", (void*)block, (void*)next);
        return not_shown;
    }
    if (argc > 2 && strcmp(argv[2], "leak") == 0) drop_block();
    printf("thread-local block at %p\n", (void*)block);
    return 0;
}
