// SPDX-License-Identifier: Zlib
// The console picture in the front-end's window: the renderer shared by core and front-end.
#pragma once

struct SDL_Window;

namespace zelvik {

// Records the window; creates its renderer when the core has none, and the console texture.
void attach_window(SDL_Window* window);

// Destroys the console texture and the renderer and forgets the window. Called before the
// window itself is destroyed, so nothing keeps a handle that dies with it.
void detach_window();

}  // namespace zelvik
