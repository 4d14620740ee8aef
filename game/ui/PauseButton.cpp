/*
 * Passes the button's call to GamePause, which ignores it outside play.
 */
#include "game/ui/PauseButton.h"

#include "game/ui/GamePause.h"

namespace Tarvo {

void PauseButton::Pause() {
    GamePause::PauseFromButton();
}

}  // namespace Tarvo
