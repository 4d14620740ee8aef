#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

/// A Java object as its runtime holds it (a global reference on a device, the object itself in
/// the simulated runtime). Shared: the object lives while a handle to it does.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    /// The Java class name, dotted ("android.os.Vibrator").
    virtual const std::string& ClassName() const = 0;
};

using JavaObjectHandle = std::shared_ptr<JavaObject>;

/// A value crossing the bridge: an argument or a result, of the Java type matching its C++ type
/// (int32_t is int, int64_t is long, float is float, vectors are arrays). std::monostate is void
/// or null.
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, std::string, std::vector<int32_t>,
                 std::vector<int64_t>, std::vector<std::string>, JavaObjectHandle, float>;

/// The Java type name of a value ("int", "long[]", "null"), for errors and call records.
std::string JavaTypeName(const JavaValue& value);

}  // namespace Engine
