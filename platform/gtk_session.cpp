// SPDX-License-Identifier: Zlib
// Lazy GTK start shared by the file dialogs and the text editor window.
#include "platform/gtk_session.h"

#include <gtk/gtk.h>

namespace zelvik {

bool start_gtk() {
    static bool started = false;
    if (started) return true;
    // GTK would otherwise switch the whole process to the user's locale, which changes how
    // the C library formats and parses numbers everywhere else in the program.
    gtk_disable_setlocale();
    started = gtk_init_check(nullptr, nullptr);
    return started;
}

void drain_gtk_events() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string valid_utf8(const std::string& text) {
    if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return text;
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(fixed);
    g_free(fixed);
    return result;
}

}  // namespace zelvik
