#pragma once

#include <string_view>

namespace Engine {

/// Whether the object at `path` of the current runtime ("Canvas/GameOver/Close": a root's name,
/// then its children's) exists and is active in its hierarchy; for the tools that drive a
/// running game from outside.
bool ActiveAtPath(std::string_view path);

}  // namespace Engine
