// SPDX-License-Identifier: Zlib
// The allocation counter: the replaced global operator new and SDL's memory functions.
#include "bench/allocation_counter.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace zelvik::bench {
namespace {

std::atomic<uint64_t> allocations{0};

SDL_malloc_func sdl_malloc;
SDL_calloc_func sdl_calloc;
SDL_realloc_func sdl_realloc;
SDL_free_func sdl_free;

void* counted_malloc(size_t size) {
    ++allocations;
    return sdl_malloc(size);
}
void* counted_calloc(size_t count, size_t size) {
    ++allocations;
    return sdl_calloc(count, size);
}
void* counted_realloc(void* memory, size_t size) {
    ++allocations;
    return sdl_realloc(memory, size);
}

void* allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void count_sdl_allocations() {
    SDL_GetOriginalMemoryFunctions(&sdl_malloc, &sdl_calloc, &sdl_realloc, &sdl_free);
    SDL_SetMemoryFunctions(counted_malloc, counted_calloc, counted_realloc, sdl_free);
}

uint64_t allocation_count() {
    return allocations.load();
}

}  // namespace zelvik::bench

void* operator new(std::size_t size) {
    return zelvik::bench::allocate(size);
}
void* operator new[](std::size_t size) {
    return zelvik::bench::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return zelvik::bench::allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return zelvik::bench::allocate_aligned(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return zelvik::bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return zelvik::bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
