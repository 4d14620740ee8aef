#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Tells the player that their progress is not being kept: shows the text on its object while
/// saving the profile fails (the latest save failed, or an unreadable save file could not be
/// kept aside), and hides it again once a save works. Sits on the game canvas.
class SaveFailureNotice : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Tarvo
