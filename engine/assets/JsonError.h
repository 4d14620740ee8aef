#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// JSON text that does not fit the record it is read into: malformed text, a value of the
/// wrong kind, an unknown enum name, a number out of range. `Field` is the path of the member
/// inside the record ("m_patterns[2].m_type"); empty for the text as a whole.
class JsonError : public std::runtime_error {
public:
    JsonError(std::string field, std::string detail);

    const std::string& Field() const { return m_field; }
    const std::string& Detail() const { return m_detail; }

private:
    std::string m_field;
    std::string m_detail;
};

}  // namespace Engine
