// SPDX-License-Identifier: Zlib
// zelvik --list: the library built as at start, printed as a table, without a window.
#include <cstdio>
#include <string>

#include "frontend/app/command_line.h"
#include "frontend/app/frontend_app.h"
#include "library/library_listing.h"
#include "platform/base/program_io.h"

namespace zelvik {

int list_library() {
    std::string table;
    {
        const LogToStandardError log_elsewhere;
        FrontendApp app(nullptr);
        app.load_library_only();
        table = library_listing(app.folders.base, app.library);
    }
    std::fputs(table.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace zelvik
