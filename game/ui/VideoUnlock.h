#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tarvo {

/// The panel that unlocks one locked skin for a rewarded video. On Android its watch button
/// plays the video and unlocks the skin when the video was watched to the end; elsewhere there
/// is no video and the skin is unlocked at once. An unlocked skin is also selected, and the
/// panel hides itself; otherwise it stays until the scene's own close button hides it.
class VideoUnlock : public Engine::Component {
public:
    /// The skin the panel unlocks; set by the cell that opened it.
    int isVideoID = 0;
    /// Shows that skin's picture when the panel opens; may be unset. Not owned.
    Engine::Ref<Engine::Image> m_preview;

    template <class V>
    void Fields(V& v) {
        v("isVideoID", isVideoID);
        v("m_preview", m_preview);
    }

    template <class V>
    static void Messages(V& v) {
        v("VideoUnlockClick", &VideoUnlock::VideoUnlockClick);
    }

    /// The watch button.
    void VideoUnlockClick();

    void OnEnable() override;
};

}  // namespace Tarvo
