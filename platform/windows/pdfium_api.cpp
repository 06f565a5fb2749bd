// SPDX-License-Identifier: Zlib
// Binding PDFium's fifteen calls with GetProcAddress. PDFium's library state is one per
// process while the preview and the page reader each hold an api, so it is initialised by
// the first api that loads and destroyed by the last one that resets.
#include "platform/windows/pdfium_api.h"

#include "platform/windows/win32_modules.h"

namespace zelvik {
namespace {

// Loads the DLL, binds its calls by name and starts the library once for the whole process. load()
// goes module, bind_all(), then FPDF_InitLibrary; reset() undoes these in reverse, and both meet
// in this count of initialised apis. With two apis, the count goes 0 to 1 (initialise), 1 to 2,
// back to 1, then to 0 (destroy).
int g_initialised_apis = 0;

// The signature comes from the member passed as `target`, so nothing checks it against the DLL's
// export. A missing name leaves `target` null.
template <typename Function>
bool bind(void* module, const char* name, Function& target) {
    void* symbol = module_symbol(module, name);
    target = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

}  // namespace

// A failure leaves attempted_ set, so later calls return false without touching the disk until
// reset().
bool PdfiumApi::load() {
    if (attempted_) return initialised_;
    attempted_ = true;
    ++load_attempts_;
    module_ = load_from_program_or_system_folder(file_name_.c_str());
    if (!module_) return false;
    if (!bind_all()) {
        // The pointers are cleared before the module goes, so none is left pointing into unloaded
        // code.
        unbind_all();
        free_module(module_);
        module_ = nullptr;
        return false;
    }
    if (g_initialised_apis++ == 0) FPDF_InitLibrary();
    initialised_ = true;
    return true;
}

void PdfiumApi::reset() {
    // An api that did not initialise must not lower the count. FPDF_DestroyLibrary has to run
    // here, while its pointer is bound and the module is loaded.
    if (initialised_ && --g_initialised_apis == 0) FPDF_DestroyLibrary();
    initialised_ = false;
    unbind_all();
    free_module(module_);
    module_ = nullptr;
    attempted_ = false;
}

// `&=` does not stop at the first miss, so each name is tried; one missing export makes the whole
// load fail.
bool PdfiumApi::bind_all() {
    bool found = true;
    found &= bind(module_, "FPDF_InitLibrary", FPDF_InitLibrary);
    found &= bind(module_, "FPDF_DestroyLibrary", FPDF_DestroyLibrary);
    found &= bind(module_, "FPDF_LoadDocument", FPDF_LoadDocument);
    found &= bind(module_, "FPDF_CloseDocument", FPDF_CloseDocument);
    found &= bind(module_, "FPDF_GetPageCount", FPDF_GetPageCount);
    found &= bind(module_, "FPDF_LoadPage", FPDF_LoadPage);
    found &= bind(module_, "FPDF_ClosePage", FPDF_ClosePage);
    found &= bind(module_, "FPDF_GetPageWidth", FPDF_GetPageWidth);
    found &= bind(module_, "FPDF_GetPageHeight", FPDF_GetPageHeight);
    found &= bind(module_, "FPDFBitmap_Create", FPDFBitmap_Create);
    found &= bind(module_, "FPDFBitmap_Destroy", FPDFBitmap_Destroy);
    found &= bind(module_, "FPDFBitmap_GetBuffer", FPDFBitmap_GetBuffer);
    found &= bind(module_, "FPDFBitmap_GetStride", FPDFBitmap_GetStride);
    found &= bind(module_, "FPDFBitmap_FillRect", FPDFBitmap_FillRect);
    found &= bind(module_, "FPDF_RenderPageBitmap", FPDF_RenderPageBitmap);
    return found;
}

void PdfiumApi::unbind_all() {
    FPDF_InitLibrary = nullptr;
    FPDF_DestroyLibrary = nullptr;
    FPDF_LoadDocument = nullptr;
    FPDF_CloseDocument = nullptr;
    FPDF_GetPageCount = nullptr;
    FPDF_LoadPage = nullptr;
    FPDF_ClosePage = nullptr;
    FPDF_GetPageWidth = nullptr;
    FPDF_GetPageHeight = nullptr;
    FPDFBitmap_Create = nullptr;
    FPDFBitmap_Destroy = nullptr;
    FPDFBitmap_GetBuffer = nullptr;
    FPDFBitmap_GetStride = nullptr;
    FPDFBitmap_FillRect = nullptr;
    FPDF_RenderPageBitmap = nullptr;
}

}  // namespace zelvik
