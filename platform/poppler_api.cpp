// SPDX-License-Identifier: Zlib
// Opening and binding poppler-glib, cairo and GObject with dlopen / dlsym.
#include "platform/poppler_api.h"

#include <dlfcn.h>

#include <utility>

namespace zelvik {
namespace {

template <typename Function>
bool bind(void* module, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(module, name));
    return entry != nullptr;
}

}  // namespace

void LibraryCloser::operator()(void* module) const {
    if (module) dlclose(module);
}

PopplerApi::PopplerApi(PopplerLibraryNames names) : names_(std::move(names)) {}

bool PopplerApi::load() {
    if (attempted_) return initialised_;
    attempted_ = true;
    ++load_attempts_;

    gobject_module_.reset(dlopen(names_.gobject.c_str(), RTLD_NOW | RTLD_LOCAL));
    cairo_module_.reset(dlopen(names_.cairo.c_str(), RTLD_NOW | RTLD_LOCAL));
    // poppler-glib registers its object types with GObject for the life of the process, so its
    // code must stay mapped after a reset: closing it may not unload it.
    poppler_module_.reset(
        dlopen(names_.poppler_glib.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!gobject_module_ || !cairo_module_ || !poppler_module_ || !bind_all()) {
        unbind_all();
        poppler_module_.reset();
        cairo_module_.reset();
        gobject_module_.reset();
        return false;
    }
    initialised_ = true;
    return true;
}

void PopplerApi::reset() {
    initialised_ = false;
    unbind_all();
    poppler_module_.reset();
    cairo_module_.reset();
    gobject_module_.reset();
    attempted_ = false;
}

bool PopplerApi::bind_all() {
    void* gobject = gobject_module_.get();
    void* poppler = poppler_module_.get();
    void* cairo = cairo_module_.get();
    return bind(gobject, "g_object_unref", g_object_unref) &&
           bind(poppler, "poppler_document_new_from_file", poppler_document_new_from_file) &&
           bind(poppler, "poppler_document_get_n_pages", poppler_document_get_n_pages) &&
           bind(poppler, "poppler_document_get_page", poppler_document_get_page) &&
           bind(poppler, "poppler_page_get_size", poppler_page_get_size) &&
           bind(poppler, "poppler_page_render", poppler_page_render) &&
           bind(cairo, "cairo_image_surface_create", cairo_image_surface_create) &&
           bind(cairo, "cairo_surface_status", cairo_surface_status) &&
           bind(cairo, "cairo_surface_flush", cairo_surface_flush) &&
           bind(cairo, "cairo_image_surface_get_data", cairo_image_surface_get_data) &&
           bind(cairo, "cairo_image_surface_get_stride", cairo_image_surface_get_stride) &&
           bind(cairo, "cairo_surface_destroy", cairo_surface_destroy) &&
           bind(cairo, "cairo_create", cairo_create) && bind(cairo, "cairo_status", cairo_status) &&
           bind(cairo, "cairo_set_source_rgb", cairo_set_source_rgb) &&
           bind(cairo, "cairo_paint", cairo_paint) && bind(cairo, "cairo_scale", cairo_scale) &&
           bind(cairo, "cairo_destroy", cairo_destroy);
}

void PopplerApi::unbind_all() {
    g_object_unref = nullptr;
    poppler_document_new_from_file = nullptr;
    poppler_document_get_n_pages = nullptr;
    poppler_document_get_page = nullptr;
    poppler_page_get_size = nullptr;
    poppler_page_render = nullptr;
    cairo_image_surface_create = nullptr;
    cairo_surface_status = nullptr;
    cairo_surface_flush = nullptr;
    cairo_image_surface_get_data = nullptr;
    cairo_image_surface_get_stride = nullptr;
    cairo_surface_destroy = nullptr;
    cairo_create = nullptr;
    cairo_status = nullptr;
    cairo_set_source_rgb = nullptr;
    cairo_paint = nullptr;
    cairo_scale = nullptr;
    cairo_destroy = nullptr;
}

}  // namespace zelvik
