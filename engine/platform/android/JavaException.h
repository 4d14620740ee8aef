#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A Java exception raised across the bridge: a class, method or field that does not exist, a
/// result of another type than asked for, or one thrown by the Java side itself.
class JavaException : public std::runtime_error {
public:
    /// `javaClass`: the exception's Java class ("java.lang.NoSuchMethodError").
    JavaException(std::string javaClass, const std::string& message);

    const std::string& JavaClass() const { return m_javaClass; }

private:
    std::string m_javaClass;
};

}  // namespace Engine
