#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// The skin collection's grid: one cell per skin, made once from a template and repainted
/// from the profile each time the collection is shown.
class Collection : public Engine::Component {
public:
    /// Number of cells; cell i (from 0) shows skin i + 1.
    int m_count = 21;
    /// The cell template ("CellSkin", with a `SkinDisplay`); copies are "CellSkin(Clone)".
    Engine::Ref<Engine::GameObject> m_cell;
    /// Parent of the cells, which lays them out.
    Engine::Ref<Engine::GameObject> m_root;

    template <class V>
    void Fields(V& v) {
        v("m_count", m_count);
        v("m_cell", m_cell);
        v("m_root", m_root);
    }

    /// Repaints the cells from the profile, reusing `m_root`'s children in order and making
    /// the missing ones from the template; children beyond `m_count` are left as they are.
    void RefreshCells();

    void OnEnable() override { RefreshCells(); }
    void Start() override { RefreshCells(); }
};

}  // namespace Tarvo
