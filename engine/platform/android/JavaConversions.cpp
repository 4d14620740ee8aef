/*
 * Turns a result of the wrong type into a ClassCastException with text such as "getCount gave
 * long, not int".
 */
#include "engine/platform/android/JavaConversions.h"

namespace Engine {

void ThrowWrongJavaType(const JavaValue& value, std::string_view wanted, std::string_view member) {
    throw JavaException(
        "java.lang.ClassCastException",
        std::string(member) + " gave " + JavaTypeName(value) + ", not " + std::string(wanted));
}

}  // namespace Engine
