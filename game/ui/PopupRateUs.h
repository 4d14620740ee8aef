#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// The in-game rate-us popup: its rate button opens the game's rating page in the store, and
/// either button removes the popup. The end-of-level screen shows it at most once per profile
/// and notes that in the profile itself.
class PopupRateUs : public Engine::Component {
public:
    template <class V>
    static void Messages(V& v) {
        v("RateUs", &PopupRateUs::RateUs);
        v("Close", &PopupRateUs::Close);
    }

    void RateUs();
    void Close();
};

}  // namespace Tarvo
