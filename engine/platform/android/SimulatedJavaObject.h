#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/android/JavaValue.h"

namespace Engine {

/// A method of the simulated runtime: its arguments in, its result out (std::monostate for
/// void). It may throw `JavaException`, as Java code throws.
using SimulatedJavaMethod = std::function<JavaValue(std::span<const JavaValue> args)>;

/// An object of the simulated Java runtime: a class name and methods by name that tests define.
class SimulatedJavaObject : public JavaObject {
public:
    explicit SimulatedJavaObject(std::string className) : m_className(std::move(className)) {}

    const std::string& ClassName() const override { return m_className; }

    /// Defines (or replaces) an instance method.
    void Define(std::string method, SimulatedJavaMethod body) {
        m_methods.insert_or_assign(std::move(method), std::move(body));
    }
    /// The method's body, or null when the object has none of that name.
    const SimulatedJavaMethod* Find(std::string_view method) const;

    /// Values a test or a method keeps on the object (what a vibration effect was made of).
    std::map<std::string, JavaValue, std::less<>> fields;

private:
    std::string m_className;
    std::map<std::string, SimulatedJavaMethod, std::less<>> m_methods;
};

}  // namespace Engine
