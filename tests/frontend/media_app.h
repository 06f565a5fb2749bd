// SPDX-License-Identifier: Zlib
// A started FrontendApp over a library folder on disk, with scripted file dialogs, questions
// and trash in place of the desktop's, and the frame read back for pixel checks.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/library_app.h"
#include "frontend/solid_png.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_trash.h"

namespace zelvik::test {

class MediaApp : public LibraryApp {
  protected:
    void SetUp() override {
        LibraryApp::SetUp();
        if (!app) return;
        auto file_dialogs = std::make_unique<FakeFileDialogs>();
        auto message_boxes = std::make_unique<FakeMessageBoxes>();
        auto fake_trash = std::make_unique<FakeTrash>();
        dialogs = file_dialogs.get();
        boxes = message_boxes.get();
        trash = fake_trash.get();
        app->services.file_dialogs = std::move(file_dialogs);
        app->services.message_boxes = std::move(message_boxes);
        app->services.trash = std::move(fake_trash);
    }

    void TearDown() override {
        if (shot) SDL_DestroySurface(shot);
        LibraryApp::TearDown();
    }

    // The library folder (the executable's folder of this app).
    std::filesystem::path root() const { return folder.path(); }

    // Draws the frame without presenting it and reads it back.
    void draw() {
        if (shot) SDL_DestroySurface(shot);
        app->draw_frame();
        shot = SDL_RenderReadPixels(app->renderer.get(), nullptr);
        ASSERT_NE(shot, nullptr) << SDL_GetError();
    }

    Pixel at(float x, float y) const {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(shot, static_cast<int>(x), static_cast<int>(y), &r, &g, &b, &a);
        return {r, g, b};
    }

    // Pixels in the rectangle that are not `color`.
    int differing(const SDL_FRect& r, Pixel color) const {
        int count = 0;
        for (int j = static_cast<int>(r.y); j < static_cast<int>(r.y + r.h); ++j) {
            for (int i = static_cast<int>(r.x); i < static_cast<int>(r.x + r.w); ++i) {
                if (!(at(static_cast<float>(i), static_cast<float>(j)) == color)) ++count;
            }
        }
        return count;
    }

    SDL_FRect content() const { return layout().content_inner; }

    FakeFileDialogs* dialogs = nullptr;
    FakeMessageBoxes* boxes = nullptr;
    FakeTrash* trash = nullptr;
    SDL_Surface* shot = nullptr;
};

inline constexpr Pixel kWhitePixel{255, 255, 255};
inline constexpr Pixel kFacePixel{192, 192, 192};
inline constexpr Pixel kRedPixel{185, 35, 35};

}  // namespace zelvik::test
