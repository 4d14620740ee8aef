#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/audio/AudioEntry.h"

namespace Tarvo {

/// A sound catalogue (designer data asset). A build may hold several; a key is looked up in
/// them in the order of their asset names, and the first row that holds it decides.
class AudioDB : public Engine::Asset {
public:
    std::vector<AudioEntry> m_entries;

    template <class V>
    void Fields(V& v) {
        v("m_entries", m_entries);
    }

    /// One clip of `p_key`, drawn at random; null when no catalogue holds the key or the first
    /// row that does has no clips. Loads and sorts the catalogues at the first call.
    static std::shared_ptr<Engine::AudioClip> Get(std::string_view p_key);

    /// Every catalogue of the build in lookup order; loaded by the first call and then kept
    /// while the engine runs, an empty list included.
    static const std::vector<std::shared_ptr<AudioDB>>& Catalogues();
    /// Whether the catalogues were loaded yet.
    static bool Loaded();

    /// The catalogue order: names compared as a person reads them, letters case-blind first
    /// ("alpha" < "Beta" < "beta2"), then lower case before upper, then byte by byte.
    static bool NameBefore(std::string_view p_a, std::string_view p_b);
};

}  // namespace Tarvo
