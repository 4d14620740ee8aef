/*
 * Writes the log line for an exception that SafeCall has caught.
 */
#include "engine/core/SafeCall.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void LogCallbackException(const GameObject& object, std::string_view callback) {
    std::string what = "unknown error";
    try {
        // Rethrows the exception in flight to learn its type; with none in flight this ends in
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in " + std::string(callback) + " of '" + object.Name() + "': " + what);
}

}  // namespace Engine
