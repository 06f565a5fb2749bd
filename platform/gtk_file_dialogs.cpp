// SPDX-License-Identifier: Zlib
// GtkFileChooserDialog for opening and saving: titles, type filters, initial folder and name
// as the caller gives them; the save dialog asks before an existing file is replaced.
#include "platform/gtk_file_dialogs.h"

#include <gtk/gtk.h>

#include <memory>

#include "platform/gtk_session.h"

namespace zelvik {
namespace {

struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};
using DialogHandle = std::unique_ptr<GtkWidget, WidgetDestroyer>;

struct DialogSetup {
    GtkFileChooserAction action;
    const std::string* title;
    const std::vector<FileFilter>* filters;
    const std::filesystem::path* initial_folder;
    const std::filesystem::path* initial_name;  // save only
    bool confirm_overwrite;
    bool multiple;  // open only
};

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    bool first = true;
    for (const FileFilter& entry : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, valid_utf8(entry.description).c_str());
        std::size_t start = 0;
        while (start <= entry.patterns.size()) {
            std::size_t end = entry.patterns.find(';', start);
            if (end == std::string::npos) end = entry.patterns.size();
            std::string pattern = entry.patterns.substr(start, end - start);
            if (!pattern.empty())
                gtk_file_filter_add_pattern(filter, any_case_glob(pattern).c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
        if (first) gtk_file_chooser_set_filter(chooser, filter);
        first = false;
    }
}

FileChoice run_chooser(const DialogSetup& setup) {
    if (!start_gtk()) return {{}, false};

    const bool saving = setup.action == GTK_FILE_CHOOSER_ACTION_SAVE;
    DialogHandle dialog(gtk_file_chooser_dialog_new(
        valid_utf8(*setup.title).c_str(), nullptr, setup.action, "_Cancel", GTK_RESPONSE_CANCEL,
        saving ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr));
    if (!dialog) return {{}, false};
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser, *setup.filters);
    if (!setup.initial_folder->empty()) {
        gtk_file_chooser_set_current_folder(chooser, setup.initial_folder->c_str());
    }
    if (saving) {
        // The name is edited as display text, which GTK wants in UTF-8.
        if (!setup.initial_name->empty()) {
            gtk_file_chooser_set_current_name(chooser,
                                              valid_utf8(setup.initial_name->string()).c_str());
        }
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, setup.confirm_overwrite);
    } else {
        gtk_file_chooser_set_select_multiple(chooser, setup.multiple);
    }

    const gint response = gtk_dialog_run(GTK_DIALOG(dialog.get()));
    FileChoice choice;
    if (response == GTK_RESPONSE_ACCEPT) {
        std::vector<std::filesystem::path> chosen;
        GSList* filenames = gtk_file_chooser_get_filenames(chooser);
        for (GSList* item = filenames; item; item = item->next) {
            // File-system bytes, unchanged.
            chosen.emplace_back(static_cast<const char*>(item->data));
        }
        g_slist_free_full(filenames, g_free);
        choice = FileChoice(std::move(chosen));
        // A chosen location without a local file name counts as a failed dialog.
    } else {
        choice.cancelled = true;  // Cancel, Escape or the close box
    }
    dialog.reset();
    drain_gtk_events();
    return choice;
}

}  // namespace

std::string any_case_glob(const std::string& pattern) {
    if (pattern == "*.*") return "*";
    std::string glob;
    for (char c : pattern) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && g_ascii_isalpha(c)) {
            glob += '[';
            glob += g_ascii_tolower(c);
            glob += g_ascii_toupper(c);
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

FileChoice GtkFileDialogs::choose_file_to_open(const OpenFileRequest& request) {
    const std::filesystem::path no_name;
    return run_chooser({GTK_FILE_CHOOSER_ACTION_OPEN, &request.title, &request.filters,
                        &request.initial_folder, &no_name, false, request.multiple});
}

FileChoice GtkFileDialogs::choose_file_to_save(const SaveFileRequest& request) {
    return run_chooser({GTK_FILE_CHOOSER_ACTION_SAVE, &request.title, &request.filters,
                        &request.initial_folder, &request.initial_name, request.confirm_overwrite,
                        false});
}

}  // namespace zelvik
