/*
 * Reduces a type's mangled name to its bare class name, falling back to the raw name.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string PlainClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cut first, as arguments may contain "::": "A::Box<B::Item>" becomes "A::Box", then "Box".
    if (size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    if (size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Engine
