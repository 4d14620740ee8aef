#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Instantiates an effect template at `where`'s world position and rotation and paints the
/// copy in the colour of `p_type`. Does nothing without a template.
void SpawnEffect(const Engine::Ref<Engine::GameObject>& p_template, const Engine::Transform& where,
                 int p_type);

}  // namespace Tarvo
