/*
 * Wraps SDL's simple message box, without a parent window, turning its zero-on-success result into
 * true.
 */
#include "engine/backend/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace Engine {

bool ShowErrorBox(const std::string& p_title, const std::string& p_message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, p_title.c_str(), p_message.c_str(),
                                    nullptr) == 0;
}

}  // namespace Engine
