#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {

class GameObject;
const std::string& ObjectNameForLog(const GameObject& object);

/// Runs one engine callback; an exception is logged at error level with the object's name and
/// the callback's, and the frame goes on.
template <class F>
void SafeCall(const GameObject& object, std::string_view callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(callback) + " of '" + ObjectNameForLog(object) +
                   "': " + e.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(callback) + " of '" + ObjectNameForLog(object) +
                   "': unknown error");
    }
}

}  // namespace Engine
