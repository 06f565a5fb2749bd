// SPDX-License-Identifier: Zlib
// PDFium loaded at run time from pdfium.dll and bound by name, for the manual preview and the
// page reader. The program runs without it: the preview then says it is not available. A load
// is tried once; after a failure it is not tried again until reset().
#pragma once

#include <string>
#include <utility>

namespace zelvik {

// Only the calls the program relies on. Handles are opaque: the program has no PDFium headers.
class PdfiumApi {
  public:
    // `file_name`: the DLL looked for beside the executable, then in the system folder.
    explicit PdfiumApi(std::wstring file_name = L"pdfium.dll") : file_name_(std::move(file_name)) {}
    ~PdfiumApi() { reset(); }
    PdfiumApi(const PdfiumApi&) = delete;
    PdfiumApi& operator=(const PdfiumApi&) = delete;

    // True when the library is loaded, bound and initialised. Loads it on the first call since
    // the last reset; later calls answer from that one attempt.
    bool load();
    // Ends the library's use (FPDF_DestroyLibrary once no other api still uses it), frees the
    // module and clears the attempt, so the next load() tries again.
    void reset();

    bool attempted() const { return attempted_; }
    bool initialised() const { return initialised_; }
    int load_attempts() const { return load_attempts_; }

    void (*FPDF_InitLibrary)() = nullptr;
    void (*FPDF_DestroyLibrary)() = nullptr;
    void* (*FPDF_LoadDocument)(const char* path, const char* password) = nullptr;
    void (*FPDF_CloseDocument)(void* document) = nullptr;
    int (*FPDF_GetPageCount)(void* document) = nullptr;
    void* (*FPDF_LoadPage)(void* document, int index) = nullptr;
    void (*FPDF_ClosePage)(void* page) = nullptr;
    double (*FPDF_GetPageWidth)(void* page) = nullptr;
    double (*FPDF_GetPageHeight)(void* page) = nullptr;
    void* (*FPDFBitmap_Create)(int width, int height, int alpha) = nullptr;
    void (*FPDFBitmap_Destroy)(void* bitmap) = nullptr;
    void* (*FPDFBitmap_GetBuffer)(void* bitmap) = nullptr;
    int (*FPDFBitmap_GetStride)(void* bitmap) = nullptr;
    int (*FPDFBitmap_FillRect)(void* bitmap, int left, int top, int width, int height,
                               unsigned long color) = nullptr;
    void (*FPDF_RenderPageBitmap)(void* bitmap, void* page, int start_x, int start_y, int width,
                                  int height, int rotate, int flags) = nullptr;

  private:
    bool bind_all();
    void unbind_all();

    std::wstring file_name_;
    void* module_ = nullptr;
    bool attempted_ = false;
    bool initialised_ = false;
    int load_attempts_ = 0;
};

}  // namespace zelvik
