/*
 * Composes the message from field and detail before the members take both strings by move.
 */
#include "engine/assets/JsonError.h"

namespace Engine {

JsonError::JsonError(std::string field, std::string detail)
    : std::runtime_error(field.empty() ? detail : "field '" + field + "': " + detail),
      m_field(std::move(field)),
      m_detail(std::move(detail)) {}

}  // namespace Engine
