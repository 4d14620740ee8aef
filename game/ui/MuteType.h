#pragma once

#include "engine/core/EnumNames.h"

namespace Tarvo {

/// The setting a `Mute` button switches. Scene files may hold other numbers: every value
/// other than `SFX` counts as `Vibration`.
enum class MuteType : int {
    SFX = 0,
    Vibration = 1,
};

}  // namespace Tarvo

template <>
struct Engine::EnumNames<Tarvo::MuteType> {
    static constexpr std::string_view names[] = {"SFX", "Vibration"};
    static constexpr bool acceptsOtherNumbers = true;
};
