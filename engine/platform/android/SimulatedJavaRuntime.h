#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/JavaRuntime.h"
#include "engine/platform/android/SimulatedJavaObject.h"

namespace Engine {

/// A Java runtime without a virtual machine: tests and simulated runs define the classes, their
/// static fields and methods and the objects they hand out, and read back every call made.
/// A class, field or method nobody defined raises the Java exception a device would.
class SimulatedJavaRuntime : public JavaRuntime {
public:
    /// The static side of a defined class.
    struct ClassDefinition {
        std::map<std::string, JavaValue, std::less<>> staticFields;
        std::map<std::string, SimulatedJavaMethod, std::less<>> staticMethods;
    };

    /// One operation made through the bridge, in the order made.
    struct CallRecord {
        enum class Kind { FindClass, GetStatic, CallStatic, CallMethod };
        Kind kind;
        /// The class name, or the object's class name for instance calls.
        std::string type;
        /// The field or method; empty for FindClass.
        std::string member;
        std::vector<JavaValue> args;
        /// What it gave back; std::monostate when it threw.
        JavaValue result;
        /// The object called, for instance calls.
        JavaObjectHandle object;
    };

    /// Defines a class (or returns the one of that name) for the test to fill.
    ClassDefinition& DefineClass(std::string name);
    /// A new object of `className` for the test to give methods.
    std::shared_ptr<SimulatedJavaObject> NewObject(std::string className);

    const std::vector<CallRecord>& Calls() const { return m_calls; }
    /// The calls of one member ("vibrate"), in order.
    std::vector<CallRecord> CallsOf(std::string_view member) const;
    /// Whether any operation touched the class (opened it, read a field, called a method).
    bool Touched(std::string_view type) const;
    void ClearCalls() { m_calls.clear(); }

    std::shared_ptr<JavaClass> FindClass(std::string_view name) override;
    JavaValue GetStaticField(const JavaClass& type, std::string_view field) override;
    JavaValue CallStatic(const JavaClass& type, std::string_view method,
                         std::span<const JavaValue> args) override;
    JavaValue Call(const JavaObjectHandle& object, std::string_view method,
                   std::span<const JavaValue> args) override;

private:
    ClassDefinition& Definition(const JavaClass& type);
    CallRecord& Note(CallRecord::Kind kind, std::string type, std::string_view member,
                     std::span<const JavaValue> args);

    std::map<std::string, ClassDefinition, std::less<>> m_classes;
    std::vector<CallRecord> m_calls;
};

}  // namespace Engine
