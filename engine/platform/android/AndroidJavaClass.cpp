/*
 * Takes the attached runtime, then finds the class through it, so m_java must stay declared before
 * m_class.
 */
#include "engine/platform/android/AndroidJavaClass.h"

#include "engine/platform/android/AndroidBridge.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(std::string_view name)
    : m_java(AndroidBridge::Java()), m_class(m_java->FindClass(name)) {}

}  // namespace Engine
