#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/android/JavaValue.h"

namespace Engine {

/// An opened Java class, released when the last handle goes.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    /// Dotted name, '$' before nested classes ("android.os.Build$VERSION").
    virtual const std::string& Name() const = 0;
};

/// What the bridge needs of a Java virtual machine: classes by name, static fields, static and
/// instance methods by name. Every operation throws `JavaException` for a missing class, method
/// or field and for an exception the Java side raised.
class JavaRuntime {
public:
    virtual ~JavaRuntime() = default;

    virtual std::shared_ptr<JavaClass> FindClass(std::string_view name) = 0;
    virtual JavaValue GetStaticField(const JavaClass& type, std::string_view field) = 0;
    virtual JavaValue CallStatic(const JavaClass& type, std::string_view method,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(const JavaObjectHandle& object, std::string_view method,
                           std::span<const JavaValue> args) = 0;
};

}  // namespace Engine
