/*
 * Finds a clip for a key by walking the catalogues, and the rows in them, in a fixed order. The
 * sorted list lives in an extension of the running engine: the first lookup fills it and later
 * ones reuse it, while asking whether it is loaded does not fill it.
 */
#include "game/audio/AudioDB.h"

#include <algorithm>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace Tarvo {
namespace {

// `_audioDB`: unset until the first lookup; one per running engine.
struct Catalogues {
    std::optional<std::vector<std::shared_ptr<AudioDB>>> list;
};

Catalogues& State() {
    return Engine::Runtime::Current().Extension<Catalogues>();
}

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

bool AudioDB::NameBefore(std::string_view p_a, std::string_view p_b) {
    const auto folded = [](char x, char y) { return Fold(x) < Fold(y); };
    if (std::lexicographical_compare(p_a.begin(), p_a.end(), p_b.begin(), p_b.end(), folded))
        return true;
    // Past both tests the names fold to the same letters and so have equal length, which lets the
    // loop index `p_b` by the positions of `p_a`. There 'a' (97) beats 'A' (65), so "alpha" goes
    // before "Alpha".
    if (std::lexicographical_compare(p_b.begin(), p_b.end(), p_a.begin(), p_a.end(), folded))
        return false;
    // Equal but for case: the first letter that differs decides, lower case first.
    for (size_t i = 0; i < p_a.size(); ++i)
        if (p_a[i] != p_b[i]) return p_a[i] > p_b[i];
    return false;
}

const std::vector<std::shared_ptr<AudioDB>>& AudioDB::Catalogues() {
    // The qualifier is needed: inside the class the plain name means this function, not the
    // struct.
    Tarvo::Catalogues& state = State();
    if (!state.list) {
        std::vector<std::shared_ptr<AudioDB>> list = Engine::Resources::LoadAll<AudioDB>();
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return NameBefore(a->Name(), b->Name());
        });
        state.list = std::move(list);
    }
    return *state.list;
}

bool AudioDB::Loaded() {
    return State().list.has_value();
}

std::shared_ptr<Engine::AudioClip> AudioDB::Get(std::string_view p_key) {
    for (const std::shared_ptr<AudioDB>& catalogue : Catalogues())
        for (const AudioEntry& entry : catalogue->m_entries)
            if (entry.m_key == p_key) {
                // An empty row ends the search too; a later row with the same key is not tried.
                if (entry.m_clipList.empty()) return nullptr;
                return entry
                    .m_clipList[size_t(Engine::Random::Range(0, int(entry.m_clipList.size())))];
            }
    return nullptr;
}

}  // namespace Tarvo
