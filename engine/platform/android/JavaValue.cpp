/*
 * Names a value's Java type, preferring an object's own class name.
 */
#include "engine/platform/android/JavaValue.h"

namespace Engine {

std::string JavaTypeName(const JavaValue& value) {
    // The order must match the alternatives of JavaValue, because index() picks the name; the
    // assertion checks only the count.
    static const char* const kNames[] = {"null",  "boolean", "int",      "long",   "String",
                                         "int[]", "long[]",  "String[]", "object", "float"};
    static_assert(std::size(kNames) == std::variant_size_v<JavaValue>);
    if (const auto* object = std::get_if<JavaObjectHandle>(&value))
        return *object ? (*object)->ClassName() : "null";
    return kNames[value.index()];
}

}  // namespace Engine
