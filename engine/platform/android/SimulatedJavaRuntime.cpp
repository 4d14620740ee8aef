/*
 * Serves class, field and method lookups from tables that the caller fills beforehand. Each
 * operation is recorded before it is resolved, so a failed lookup or a throwing method still
 * leaves its record, with an empty result. A class handle carries just a name, and static access
 * looks the definition up again by that name. Instance calls skip the class table and use the
 * methods held by the object itself.
 */
#include "engine/platform/android/SimulatedJavaRuntime.h"

#include <algorithm>

#include "engine/platform/android/JavaException.h"

namespace Engine {
namespace {

class SimulatedClass : public JavaClass {
public:
    explicit SimulatedClass(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const override { return m_name; }

private:
    std::string m_name;
};

}  // namespace

// The first use of a name creates an empty definition and later uses return the same one, so a
// class can be filled in several steps. The reference stays valid while more classes are added, as
// std::map does not move its elements.
SimulatedJavaRuntime::ClassDefinition& SimulatedJavaRuntime::DefineClass(std::string name) {
    return m_classes[std::move(name)];
}

// The class name is not entered in the class table: FindClass on it throws unless DefineClass was
// called as well.
std::shared_ptr<SimulatedJavaObject> SimulatedJavaRuntime::NewObject(std::string className) {
    return std::make_shared<SimulatedJavaObject>(std::move(className));
}

std::vector<SimulatedJavaRuntime::CallRecord> SimulatedJavaRuntime::CallsOf(
    std::string_view member) const {
    std::vector<CallRecord> found;
    for (const CallRecord& call : m_calls)
        if (call.member == member) found.push_back(call);
    return found;
}

// Counts FindClass, GetStatic and CallStatic records, failed ones included. A method called on an
// object of the class does not count.
bool SimulatedJavaRuntime::Touched(std::string_view type) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [type](const CallRecord& call) {
        return call.kind != CallRecord::Kind::CallMethod && call.type == type;
    });
}

// The returned reference holds until the next record is appended, since the vector may then move
// its elements. The arguments are copied because the span only borrows them from the caller.
SimulatedJavaRuntime::CallRecord& SimulatedJavaRuntime::Note(CallRecord::Kind kind,
                                                             std::string type,
                                                             std::string_view member,
                                                             std::span<const JavaValue> args) {
    return m_calls.emplace_back(CallRecord{kind,
                                           std::move(type),
                                           std::string(member),
                                           std::vector<JavaValue>(args.begin(), args.end()),
                                           {},
                                           {}});
}

std::shared_ptr<JavaClass> SimulatedJavaRuntime::FindClass(std::string_view name) {
    Note(CallRecord::Kind::FindClass, std::string(name), {}, {});
    if (!m_classes.contains(name))
        throw JavaException("java.lang.ClassNotFoundException", std::string(name));
    return std::make_shared<SimulatedClass>(std::string(name));
}

SimulatedJavaRuntime::ClassDefinition& SimulatedJavaRuntime::Definition(const JavaClass& type) {
    const auto found = m_classes.find(type.Name());
    if (found == m_classes.end())
        throw JavaException("java.lang.ClassNotFoundException", type.Name());
    return found->second;
}

JavaValue SimulatedJavaRuntime::GetStaticField(const JavaClass& type, std::string_view field) {
    Note(CallRecord::Kind::GetStatic, type.Name(), field, {});
    const ClassDefinition& definition = Definition(type);
    const auto found = definition.staticFields.find(field);
    if (found == definition.staticFields.end())
        throw JavaException("java.lang.NoSuchFieldError", type.Name() + "." + std::string(field));
    // Nothing has been recorded since Note above, so the last record is still this one.
    m_calls.back().result = found->second;
    return found->second;
}

JavaValue SimulatedJavaRuntime::CallStatic(const JavaClass& type, std::string_view method,
                                           std::span<const JavaValue> args) {
    // Taken before Note appends, so it is the position the new record will get: with 3 records so
    // far, index 3.
    const size_t index = m_calls.size();
    Note(CallRecord::Kind::CallStatic, type.Name(), method, args);
    const ClassDefinition& definition = Definition(type);
    const auto found = definition.staticMethods.find(method);
    if (found == definition.staticMethods.end())
        throw JavaException("java.lang.NoSuchMethodError", type.Name() + "." + std::string(method));
    JavaValue result = found->second(args);
    // The method may have called back into the runtime, so the record is found by index.
    m_calls[index].result = result;
    return result;
}

JavaValue SimulatedJavaRuntime::Call(const JavaObjectHandle& object, std::string_view method,
                                     std::span<const JavaValue> args) {
    const size_t index = m_calls.size();
    // The handle must not be null, since its class name is read for the record.
    Note(CallRecord::Kind::CallMethod, object->ClassName(), method, args).object = object;
    const auto* simulated = dynamic_cast<const SimulatedJavaObject*>(object.get());
    // An object of some other JavaObject type has no method table to search, so it ends in the
    // same NoSuchMethodError as an unknown name.
    const SimulatedJavaMethod* body = simulated ? simulated->Find(method) : nullptr;
    if (!body)
        throw JavaException("java.lang.NoSuchMethodError",
                            object->ClassName() + "." + std::string(method));
    JavaValue result = (*body)(args);
    // The method may have called back into the runtime, so the record is found by index.
    m_calls[index].result = result;
    return result;
}

}  // namespace Engine
