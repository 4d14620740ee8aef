#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Tarvo {

/// One row of a sound catalogue: a key and the interchangeable clips it plays.
struct AudioEntry {
    /// Compared exactly (case-sensitive, ordinal).
    std::string m_key;
    /// May be empty: the key then plays nothing.
    std::vector<std::shared_ptr<Engine::AudioClip>> m_clipList;

    template <class V>
    void Fields(V& v) {
        v("m_key", m_key);
        v("m_clipList", m_clipList);
    }
};

}  // namespace Tarvo
