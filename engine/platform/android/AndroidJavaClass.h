#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/AndroidJavaObject.h"
#include "engine/platform/android/JavaConversions.h"
#include "engine/platform/android/JavaRuntime.h"

namespace Engine {

/// A Java class opened by name through the attached runtime, for its static fields and methods.
/// Released with the last copy. Every operation throws `JavaException` (a missing class, method
/// or field, a result of another type than asked for).
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view name);

    const std::string& Name() const { return m_class->Name(); }

    template <class R>
    R GetStatic(std::string_view field) const {
        return FromJava<R>(m_java->GetStaticField(*m_class, field), field);
    }

    /// Calls a static method; `R` is the result type (`void`, `int32_t`, `AndroidJavaObject`...).
    template <class R = void, class... Args>
    R CallStatic(std::string_view method, Args&&... args) const {
        const JavaValue values[] = {JavaValue{}, ToJava(std::forward<Args>(args))...};
        return FromJava<R>(
            m_java->CallStatic(*m_class, method, std::span<const JavaValue>(values).subspan(1)),
            method);
    }

    /// The same with arguments already made into Java values.
    template <class R = void>
    R CallStaticWith(std::string_view method, const std::vector<JavaValue>& args) const {
        return FromJava<R>(m_java->CallStatic(*m_class, method, args), method);
    }

private:
    std::shared_ptr<JavaRuntime> m_java;
    std::shared_ptr<JavaClass> m_class;
};

}  // namespace Engine
