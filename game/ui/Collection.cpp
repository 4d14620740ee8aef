/*
 * Matches each cell to a skin by its position under the root, so a refresh repaints existing cells
 * and instantiates only those past the last child.
 */
#include "game/ui/Collection.h"

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/ui/SkinDisplay.h"

namespace Tarvo {

void Collection::RefreshCells() {
    const UserData* user = Game::User();
    Engine::GameObject* root = m_root.Get();
    if (!user || !root) return;
    Engine::Transform& parent = root->transform();
    for (int i = 0; i < m_count; ++i) {
        Engine::GameObject* cell = nullptr;
        if (static_cast<size_t>(i) < parent.ChildCount()) {
            cell = &parent.Child(static_cast<size_t>(i)).gameObject();
        } else if (m_cell) {
            cell = &Engine::Instantiate(*m_cell, &parent);
        } else {
            Engine::Log::Warning("Collection: no cell template; the grid stops at " +
                                 std::to_string(i) + " cells");
            return;
        }
        SkinDisplay* display = cell->GetComponent<SkinDisplay>();
        // A child without a SkinDisplay is left unpainted but still takes up its skin number.
        if (!display) continue;
        // Positions count from 0 and skins from 1: child 0 shows skin 1, child 20 skin 21.
        display->SetSkin(i + 1);
        display->SetSelect(i + 1 == user->m_skinSelected);
    }
}

}  // namespace Tarvo
