#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SkinColorDisplay.h"

namespace Tarvo {

/// One cell of the skin collection: the skin's picture, dark while the skin is locked, a mark
/// on the selected skin, and decorations in the palette's colours. Tapping it (`Select`)
/// chooses an owned skin or opens the video-unlock panel for a locked one that a video may
/// unlock. Its state is set by `Collection::RefreshCells` and shows until the next refresh.
class SkinDisplay : public Engine::Component {
public:
    /// Highest skin id that a rewarded video may unlock; higher ones come only from play.
    static constexpr int kHighestVideoSkin = 15;

    /// The skin's picture. Its material needs a float "_Effect" (1 the locked look, 0 the
    /// picture); the cell draws with a copy of its own. Not owned.
    Engine::Ref<Engine::Image> m_image;
    /// Decorations: type 1 on the selected cell, 0 on the others. Not owned.
    std::vector<Engine::Ref<SkinColorDisplay>> m_skinColorDisplay;
    /// The selected mark. Not owned.
    Engine::Ref<Engine::Image> m_check;
    /// Drawn on a locked cell that a video unlocks; may be unset. Not owned.
    Engine::Ref<Engine::Graphic> m_videoMark;
    /// Drawn on a locked cell that only play unlocks; may be unset. Not owned.
    Engine::Ref<Engine::Graphic> m_lockMark;
    /// On such a cell, the level whose win unlocks it ("Win level 45"); may be unset. Not owned.
    Engine::Ref<Engine::Text> m_lockHint;

    template <class V>
    void Fields(V& v) {
        v("m_image", m_image);
        v("m_skinColorDisplay", m_skinColorDisplay);
        v("m_check", m_check);
        v("m_videoMark", m_videoMark);
        v("m_lockMark", m_lockMark);
        v("m_lockHint", m_lockHint);
    }

    template <class V>
    static void Messages(V& v) {
        v("Select", &SkinDisplay::Select);
    }

    /// Shows skin `p_id`'s picture; without one the cell keeps the picture it has.
    void SetSkin(int p_id);
    /// Paints the cell as locked, owned or (with `p_selected` on an owned skin) selected.
    void SetSelect(bool p_selected);
    /// The player tapped the cell.
    void Select();

    int Id() const { return _id; }
    bool Selected() const { return _selected; }

    /// Gives the picture a material of its own, so each cell has its own "_Effect".
    void Awake() override;

private:
    int _id = 0;
    bool _selected = false;
};

}  // namespace Tarvo
