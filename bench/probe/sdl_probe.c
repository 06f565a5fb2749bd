// SPDX-License-Identifier: Zlib
// A measuring shim that zelvik-bench loads into the real program with LD_PRELOAD. It passes
// SDL_RenderPresent and SDL_GetAudioStreamQueued through to SDL and appends one line per call
// to the file named by ZELVIK_PROBE_OUT: "P <ns>" for a presented frame, "Q <ns> <bytes>" for
// a look at the audio queue (the core looks once per vertical blank), with the time on the
// monotonic clock, and "R <name>" for the renderer of the first frame and of every renderer
// after it. Without ZELVIK_PROBE_OUT it only passes the calls through.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef bool (*RenderPresentFn)(void* renderer);
typedef int (*AudioQueuedFn)(void* stream);
typedef const char* (*RendererNameFn)(void* renderer);

static FILE* probe_file(void) {
    static FILE* file;
    static int opened;
    if (!opened) {
        opened = 1;
        const char* path = getenv("ZELVIK_PROBE_OUT");
        if (path && *path) file = fopen(path, "w");
    }
    return file;
}

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool SDL_RenderPresent(void* renderer) {
    static RenderPresentFn real;
    if (!real) real = (RenderPresentFn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    static void* last_renderer;
    const bool result = real ? real(renderer) : false;
    FILE* file = probe_file();
    if (file) {
        if (renderer != last_renderer) {
            last_renderer = renderer;
            RendererNameFn name = (RendererNameFn)dlsym(RTLD_NEXT, "SDL_GetRendererName");
            const char* text = name ? name(renderer) : NULL;
            fprintf(file, "R %s\n", text ? text : "unknown");
        }
        fprintf(file, "P %lld\n", now_ns());
        fflush(file);
    }
    return result;
}

int SDL_GetAudioStreamQueued(void* stream) {
    static AudioQueuedFn real;
    if (!real) real = (AudioQueuedFn)dlsym(RTLD_NEXT, "SDL_GetAudioStreamQueued");
    const int queued = real ? real(stream) : -1;
    FILE* file = probe_file();
    if (file) {
        fprintf(file, "Q %lld %d\n", now_ns(), queued);
        fflush(file);
    }
    return queued;
}
