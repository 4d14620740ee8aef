#pragma once

namespace Tarvo {

/// The video advert facade the screens ask for interstitials and rewarded videos.
class AdSystem {
public:
    /// Interstitials are loaded by the publisher SDK itself: nothing to ask for.
    static void LoadSkippableVideo() {}
};

}  // namespace Tarvo
