#pragma once

#include <string>

namespace Engine {

/// Shows a modal error box with one button and waits until it is closed, for what a player
/// must know before the program stops and no game window will say. False where no display can
/// show it (the message has then been seen only on standard error).
bool ShowErrorBox(const std::string& p_title, const std::string& p_message);

}  // namespace Engine
