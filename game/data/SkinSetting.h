#pragma once

#include "engine/assets/Asset.h"

namespace Tarvo {

/// One ball skin, a data asset of its own.
class SkinSetting : public Engine::Asset {
public:
    /// The skin's identifier, from 1; its sprite is named after it ("skin_07").
    int m_id = 0;

    template <class V>
    void Fields(V& v) {
        v("m_id", m_id);
    }
};

}  // namespace Tarvo
