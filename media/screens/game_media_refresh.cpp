// SPDX-License-Identifier: Zlib
// After an import or a delete that concerns one game: its media are looked up again and
// every screen's cached picture of it is dropped, so the next frame shows what is on disk.
#include "frontend/frontend_app.h"
#include "media/media_locator.h"

namespace zelvik {

void FrontendApp::refresh_game_media(GameEntry& game) {
    resolve_game_media(folders, game);
    drop_cover_cache();
    reset_manual_preview();
    drop_screenshot_image();
    // Views that depend on what a game has, and their counts, follow at once.
    view.rebuild();
}

ImportServices FrontendApp::import_services() {
    return {*services.file_dialogs, *services.message_boxes, *services.trash};
}

}  // namespace zelvik
