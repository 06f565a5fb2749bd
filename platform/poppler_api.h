// SPDX-License-Identifier: Zlib
// poppler-glib, cairo and GObject loaded at run time and bound by name, for the first-page
// preview of PDF manuals. The program runs without them: the preview then says it is not
// available. A load is tried once; after a failure it is not tried again until reset().
#pragma once

#include <memory>
#include <string>

namespace zelvik {

// The libraries the loader opens; a test may name one that does not exist.
struct PopplerLibraryNames {
    std::string poppler_glib = "libpoppler-glib.so.8";
    std::string cairo = "libcairo.so.2";
    std::string gobject = "libgobject-2.0.so.0";
};

struct LibraryCloser {
    void operator()(void* module) const;
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

// Only the calls the preview relies on. Handles are opaque: the program has no poppler headers.
class PopplerApi {
  public:
    explicit PopplerApi(PopplerLibraryNames names = {});
    ~PopplerApi() { reset(); }
    PopplerApi(const PopplerApi&) = delete;
    PopplerApi& operator=(const PopplerApi&) = delete;

    // True when the libraries are loaded and bound. Loads them on the first call since the last
    // reset; later calls answer from that one attempt.
    bool load();
    // Unbinds and closes the libraries and clears the attempt, so the next load() tries again.
    void reset();

    bool attempted() const { return attempted_; }
    bool initialised() const { return initialised_; }
    // How many times load() really tried to open the libraries.
    int load_attempts() const { return load_attempts_; }

    // GObject
    void (*g_object_unref)(void* object) = nullptr;
    // poppler-glib
    void* (*poppler_document_new_from_file)(const char* uri, const char* password,
                                            void** error) = nullptr;
    int (*poppler_document_get_n_pages)(void* document) = nullptr;
    void* (*poppler_document_get_page)(void* document, int index) = nullptr;
    void (*poppler_page_get_size)(void* page, double* width, double* height) = nullptr;
    void (*poppler_page_render)(void* page, void* cairo) = nullptr;
    // cairo
    void* (*cairo_image_surface_create)(int format, int width, int height) = nullptr;
    int (*cairo_surface_status)(void* surface) = nullptr;
    void (*cairo_surface_flush)(void* surface) = nullptr;
    unsigned char* (*cairo_image_surface_get_data)(void* surface) = nullptr;
    int (*cairo_image_surface_get_stride)(void* surface) = nullptr;
    void (*cairo_surface_destroy)(void* surface) = nullptr;
    void* (*cairo_create)(void* surface) = nullptr;
    int (*cairo_status)(void* cairo) = nullptr;
    void (*cairo_set_source_rgb)(void* cairo, double red, double green, double blue) = nullptr;
    void (*cairo_paint)(void* cairo) = nullptr;
    void (*cairo_scale)(void* cairo, double sx, double sy) = nullptr;
    void (*cairo_destroy)(void* cairo) = nullptr;

  private:
    bool bind_all();
    void unbind_all();

    PopplerLibraryNames names_;
    LibraryHandle gobject_module_;
    LibraryHandle cairo_module_;
    LibraryHandle poppler_module_;
    bool attempted_ = false;
    bool initialised_ = false;
    int load_attempts_ = 0;
};

}  // namespace zelvik
