/*
 * The base class is built first, so it reads javaClass before the move.
 */
#include "engine/platform/android/JavaException.h"

namespace Engine {

JavaException::JavaException(std::string javaClass, const std::string& message)
    : std::runtime_error(javaClass + ": " + message), m_javaClass(std::move(javaClass)) {}

}  // namespace Engine
