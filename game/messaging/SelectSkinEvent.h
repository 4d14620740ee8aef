#pragma once

namespace Tarvo {

/// The player chose a skin; it is already stored in the profile.
struct SelectSkinEvent final {};

}  // namespace Tarvo
