#pragma once

#include <memory>
#include <string_view>

#include "engine/platform/android/JavaConversions.h"
#include "engine/platform/android/JavaRuntime.h"

namespace Engine {

/// A Java object reached through the bridge, for its instance methods. May be null (a method
/// that returned null); calling on a null object throws `JavaException`, as every failed call does.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaObjectHandle handle);

    const JavaObjectHandle& Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    template <class R = void, class... Args>
    R Call(std::string_view method, Args&&... args) const {
        const JavaValue values[] = {JavaValue{}, ToJava(std::forward<Args>(args))...};
        return FromJava<R>(Invoke(method, std::span<const JavaValue>(values).subspan(1)), method);
    }

private:
    JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) const;

    JavaObjectHandle m_handle;
    std::shared_ptr<JavaRuntime> m_java;
};

}  // namespace Engine
