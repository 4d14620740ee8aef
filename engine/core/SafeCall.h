#pragma once

#include <string_view>

namespace Engine {

class GameObject;

/// Logs the exception being handled at error level, with the object's name and the callback's.
/// Only to be called from inside a catch block.
void LogCallbackException(const GameObject& object, std::string_view callback);

/// Runs one engine callback; an exception is logged at error level with the object's name and
/// the callback's, and the frame goes on. Small enough to be inlined into the per-frame passes;
/// the logging stays out of line.
template <class F>
void SafeCall(const GameObject& object, std::string_view callback, F&& f) {
    try {
        f();
    } catch (...) {
        LogCallbackException(object, callback);
    }
}

}  // namespace Engine
