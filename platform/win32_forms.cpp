// SPDX-License-Identifier: Zlib
// The Windows API forms: type lists, shell path lists, font files, file URIs and line ends.
#include "platform/win32_forms.h"

#include <array>

namespace zelvik {
namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool is_drive(std::string_view path) {
    const unsigned char letter = path.size() >= 2 ? static_cast<unsigned char>(path[0]) : 0;
    return ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) && path[1] == ':';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string dialog_filter_list(const std::vector<FileFilter>& filters) {
    std::string list;
    if (filters.empty()) return list;
    for (const FileFilter& filter : filters) {
        list += filter.description;
        list.push_back('\0');
        list += filter.patterns;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

std::wstring shell_path_list(std::wstring_view path) {
    std::wstring list(path);
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

std::vector<std::string> windows_font_files(std::string_view fonts_folder) {
    std::string folder(fonts_folder);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    std::vector<std::string> files;
    for (const char* name : {"tahoma.ttf", "segoeui.ttf", "micross.ttf", "arial.ttf"}) {
        files.push_back(folder + name);
    }
    return files;
}

std::string windows_file_uri(std::string_view generic_path) {
    if (generic_path.empty()) return {};
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    // A UNC path names its server as the URI's host; a drive path has an empty host.
    std::string uri = generic_path.starts_with("//") ? "file:" : "file:///";
    std::size_t kept = 0;
    if (is_drive(generic_path)) {
        uri.append(generic_path.substr(0, 2));
        kept = 2;
    }
    for (std::size_t i = kept; i < generic_path.size(); ++i) {
        const auto c = static_cast<unsigned char>(generic_path[i]);
        if (is_unreserved(c) || c == '/') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    return uri;
}

std::optional<std::string> windows_path_of_file_uri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = uri[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) {
            return std::nullopt;
        }
    }
    std::string_view rest = uri.substr(kScheme.size());
    std::string path;
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);  // empty host: a drive path follows
    } else {
        path = "//";  // the host is the server of a UNC path
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        if (i + 2 >= rest.size()) return std::nullopt;
        const int high = hex_value(rest[i + 1]);
        const int low = hex_value(rest[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        path.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return path;
}

std::string edit_control_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) shown.push_back('\r');
        shown.push_back(text[i]);
    }
    return shown;
}

std::string text_from_edit_control(std::string_view edited, std::string_view original) {
    if (original.find("\r\n") != std::string_view::npos) return std::string(edited);
    std::string text;
    text.reserve(edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] == '\r' && i + 1 < edited.size() && edited[i + 1] == '\n') continue;
        text.push_back(edited[i]);
    }
    return text;
}

}  // namespace zelvik
