#include "game/data/GameData.h"

#include <fmt/format.h>

#include "engine/render/Sprite.h"

namespace Tarvo {

std::string GameData::SkinSpriteName(int p_id) {
    return fmt::format("skin_{:02}", p_id);
}

std::shared_ptr<Engine::Sprite> GameData::SkinSprite(int p_id) const {
    const std::string name = SkinSpriteName(p_id);
    for (const auto& sprite : m_skinAtlas_Sprite)
        if (sprite && sprite->Name() == name) return sprite;
    return nullptr;
}

const Level& GameData::Palette(int p_level) const {
    const int count = static_cast<int>(m_level.size());
    const int index = ((p_level - 1) % count + count) % count;
    return m_level[index];
}

}  // namespace Tarvo
