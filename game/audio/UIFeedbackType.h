/*
 * Numbers the feedback kinds and pairs them with their names.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Tarvo {

/// Kinds of UI haptic feedback.
enum class UIFeedbackType : int {
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};

}  // namespace Tarvo

template <>
struct Engine::EnumNames<Tarvo::UIFeedbackType> {
    // Kept in enum order from 0, so a kind's value is its index: `Warning`, 5, is the sixth name.
    static constexpr std::string_view names[] = {
        "Selection", "ImpactLight", "ImpactMedium", "ImpactHeavy", "Success", "Warning", "Error"};
};
