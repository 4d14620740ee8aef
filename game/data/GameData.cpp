#include "game/data/GameData.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

namespace Tarvo {

std::shared_ptr<GameData> GameData::LoadForPlay() {
    constexpr const char* kFile = "GameData.json";
    std::shared_ptr<GameData> data = Engine::Resources::Load<GameData>("GameData");
    if (!data) throw Engine::AssetError(kFile, "is missing");
    if (data->m_level.empty()) throw Engine::AssetError(kFile, {}, "m_level", "holds no palette");
    if (data->m_patterns.empty())
        throw Engine::AssetError(kFile, {}, "m_patterns", "holds no pattern");
    const std::pair<const char*, const Engine::Ref<Engine::GameObject>*> lines[] = {
        {"m_lineNormal", &data->m_lineNormal},
        {"m_lineHole", &data->m_lineHole},
        {"m_lineTiny", &data->m_lineTiny},
    };
    for (const auto& [field, line] : lines)
        if (!*line) throw Engine::AssetError(kFile, {}, field, "names no line template");
    return data;
}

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
    // In 64 bits: the lowest int level must not overflow on the way.
    const int64_t count = static_cast<int64_t>(m_level.size());
    const int64_t index = ((int64_t{p_level} - 1) % count + count) % count;
    return m_level[static_cast<size_t>(index)];
}

}  // namespace Tarvo
