/*
 * Ties a Java object handle to the runtime that its calls go through.
 */
#include "engine/platform/android/AndroidJavaObject.h"

#include <string>

#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/JavaException.h"

namespace Engine {

// A null handle needs no attached runtime. The second initialiser reads m_handle because the
// parameter has been moved from, which relies on m_handle being declared first.
AndroidJavaObject::AndroidJavaObject(JavaObjectHandle handle)
    : m_handle(std::move(handle)), m_java(m_handle ? AndroidBridge::Java() : nullptr) {}

JavaValue AndroidJavaObject::Invoke(std::string_view method,
                                    std::span<const JavaValue> args) const {
    if (!m_handle)
        throw JavaException("java.lang.NullPointerException",
                            "call of " + std::string(method) + " on a null object");
    return m_java->Call(m_handle, method, args);
}

}  // namespace Engine
