#include "game/ui/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/Game.h"

namespace Tarvo {

void SaveFailureNotice::Update() {
    // Before rendering, so the text never shows for a frame when saving works.
    if (Engine::Text* text = gameObject().GetComponent<Engine::Text>())
        text->SetEnabled(Game::SavingFails());
}

}  // namespace Tarvo
