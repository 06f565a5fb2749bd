/* SPDX-License-Identifier: Zlib */
/* A stand-in for pdfium.dll with the calls the program binds, for the tests of the loader and
 * the drawing steps. Its "PDF" files are text: "%PDF-fake <pages> <width> <height>". A page is
 * drawn as a black square in the middle of the bitmap. Paths are UTF-8, as PDFium takes them.
 * It counts library starts and ends. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#define EXPORT __declspec(dllexport)

typedef struct {
    int pages;
    double width;
    double height;
} Document;

typedef struct {
    const Document* document;
} Page;

typedef struct {
    int width;
    int height;
    unsigned char* pixels;
} Bitmap;

static int g_started;
static int g_ended;
static int g_open_documents;

EXPORT void FPDF_InitLibrary(void) {
    ++g_started;
}
EXPORT void FPDF_DestroyLibrary(void) {
    ++g_ended;
}
EXPORT int fake_pdfium_started(void) {
    return g_started;
}
EXPORT int fake_pdfium_ended(void) {
    return g_ended;
}
EXPORT int fake_pdfium_open_documents(void) {
    return g_open_documents;
}

EXPORT void* FPDF_LoadDocument(const char* path, const char* password) {
    (void)password;
    wchar_t wide[4096];
    if (!MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 4096)) return NULL;
    FILE* file = _wfopen(wide, L"rb");
    if (!file) return NULL;
    Document document = {0, 0.0, 0.0};
    const int read =
        fscanf(file, "%%PDF-fake %d %lf %lf", &document.pages, &document.width, &document.height);
    fclose(file);
    if (read != 3) return NULL;
    Document* copy = malloc(sizeof *copy);
    if (!copy) return NULL;
    *copy = document;
    ++g_open_documents;
    return copy;
}

EXPORT void FPDF_CloseDocument(void* document) {
    if (!document) return;
    --g_open_documents;
    free(document);
}

EXPORT int FPDF_GetPageCount(void* document) {
    return ((const Document*)document)->pages;
}

EXPORT void* FPDF_LoadPage(void* document, int index) {
    const Document* doc = document;
    if (index < 0 || index >= doc->pages) return NULL;
    Page* page = malloc(sizeof *page);
    if (page) page->document = doc;
    return page;
}

EXPORT void FPDF_ClosePage(void* page) {
    free(page);
}
EXPORT double FPDF_GetPageWidth(void* page) {
    return ((const Page*)page)->document->width;
}
EXPORT double FPDF_GetPageHeight(void* page) {
    return ((const Page*)page)->document->height;
}

EXPORT void* FPDFBitmap_Create(int width, int height, int alpha) {
    (void)alpha;
    Bitmap* bitmap = malloc(sizeof *bitmap);
    if (!bitmap) return NULL;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels = calloc((size_t)width * (size_t)height, 4);
    if (!bitmap->pixels) {
        free(bitmap);
        return NULL;
    }
    return bitmap;
}

EXPORT void FPDFBitmap_Destroy(void* bitmap) {
    if (!bitmap) return;
    free(((Bitmap*)bitmap)->pixels);
    free(bitmap);
}

EXPORT void* FPDFBitmap_GetBuffer(void* bitmap) {
    return ((Bitmap*)bitmap)->pixels;
}
EXPORT int FPDFBitmap_GetStride(void* bitmap) {
    return ((Bitmap*)bitmap)->width * 4;
}

static void fill(Bitmap* bitmap, int left, int top, int width, int height, unsigned long color) {
    for (int y = top; y < top + height && y < bitmap->height; ++y) {
        for (int x = left; x < left + width && x < bitmap->width; ++x) {
            unsigned char* pixel = bitmap->pixels + ((size_t)y * bitmap->width + x) * 4;
            pixel[0] = (unsigned char)(color & 0xFF);
            pixel[1] = (unsigned char)((color >> 8) & 0xFF);
            pixel[2] = (unsigned char)((color >> 16) & 0xFF);
            pixel[3] = (unsigned char)((color >> 24) & 0xFF);
        }
    }
}

EXPORT int FPDFBitmap_FillRect(void* bitmap, int left, int top, int width, int height,
                               unsigned long color) {
    fill(bitmap, left, top, width, height, color);
    return 1;
}

EXPORT void FPDF_RenderPageBitmap(void* bitmap, void* page, int start_x, int start_y, int width,
                                  int height, int rotate, int flags) {
    (void)page;
    (void)rotate;
    (void)flags;
    fill(bitmap, start_x + width / 4, start_y + height / 4, width / 2, height / 2, 0xFF000000ul);
}
