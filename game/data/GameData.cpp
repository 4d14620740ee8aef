/*
 * Loads the designer data with its checks and answers lookups in it: palettes and openings by
 * level, sprites by skin, and the patterns free for random draws. LoadForPlay stops at the first
 * problem with an error that names the file and, unless the asset itself is missing, the field.
 * The lookups only read the asset, but Palette relies on the list of palettes not being empty,
 * which LoadForPlay makes sure of.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

namespace Tarvo {
namespace {

constexpr const char* kFile = "GameData.json";

// Every opening for a level from 1, no level twice, each wave naming a pattern of the list.
void CheckOpenings(const GameData& p_data) {
    // Signed and 64 bits wide, so an int index is compared without turning into an unsigned
    // number.
    const auto patterns = static_cast<int64_t>(p_data.m_patterns.size());
    for (size_t i = 0; i < p_data.m_openings.size(); ++i) {
        const LevelOpening& opening = p_data.m_openings[i];
        const std::string field = fmt::format("m_openings[{}]", i);
        if (opening.m_levelNumber < 1)
            throw Engine::AssetError(kFile, {}, field + ".m_levelNumber", "is below level 1");
        // OpeningOf finds the first opening of a level, so another address means a duplicate. With
        // openings for levels 3, 5 and 3, the third entry gets the address of the first and is
        // refused.
        if (p_data.OpeningOf(opening.m_levelNumber) != &opening)
            throw Engine::AssetError(kFile, {}, field + ".m_levelNumber",
                                     "names a level that an earlier opening has already");
        for (size_t w = 0; w < opening.m_waves.size(); ++w) {
            const int pattern = opening.m_waves[w].m_pattern;
            if (pattern < 0 || pattern >= patterns)
                throw Engine::AssetError(kFile, {}, fmt::format("{}.m_waves[{}].m_pattern", field, w),
                                         fmt::format("names pattern {} of {}", pattern, patterns));
        }
    }
}

}  // namespace

std::shared_ptr<GameData> GameData::LoadForPlay() {
    std::shared_ptr<GameData> data = Engine::Resources::Load<GameData>("GameData");
    if (!data) throw Engine::AssetError(kFile, "is missing");
    if (data->m_level.empty()) throw Engine::AssetError(kFile, {}, "m_level", "holds no palette");
    if (data->m_patterns.empty())
        throw Engine::AssetError(kFile, {}, "m_patterns", "holds no pattern");
    // Runs after the test for an empty pattern list, so that fault is reported as such and not as
    // a wave naming a bad pattern.
    CheckOpenings(*data);
    const std::pair<const char*, const Engine::Ref<Engine::GameObject>*> lines[] = {
        {"m_lineNormal", &data->m_lineNormal},
        {"m_lineHole", &data->m_lineHole},
        {"m_lineTiny", &data->m_lineTiny},
    };
    // The field name travels with each reference so the error can tell which template is missing.
    for (const auto& [field, line] : lines)
        if (!*line) throw Engine::AssetError(kFile, {}, field, "names no line template");
    return data;
}

std::string GameData::SkinSpriteName(int p_id) {
    // Id 7 gives "skin_07" and id 112 gives "skin_112".
    return fmt::format("skin_{:02}", p_id);
}

std::shared_ptr<Engine::Sprite> GameData::SkinSprite(int p_id) const {
    const std::string name = SkinSpriteName(p_id);
    // Empty entries in the list are passed over.
    for (const auto& sprite : m_skinAtlas_Sprite)
        if (sprite && sprite->Name() == name) return sprite;
    return nullptr;
}

const Level& GameData::Palette(int p_level) const {
    // In 64 bits: the lowest int level must not overflow on the way.
    const int64_t count = static_cast<int64_t>(m_level.size());
    // The remainder of a negative number is negative, so the count is added and the remainder
    // taken again. With 3 palettes, level 4 gives index 0, and level 0 gives -1, then 2.
    const int64_t index = ((int64_t{p_level} - 1) % count + count) % count;
    return m_level[static_cast<size_t>(index)];
}

const LevelOpening* GameData::OpeningOf(int p_level) const {
    const auto found = std::find_if(m_openings.begin(), m_openings.end(),
                                    [&](const LevelOpening& o) { return o.m_levelNumber == p_level; });
    // The pointer leads into m_openings and holds only while the asset lives and that list is
    // unchanged.
    return found == m_openings.end() ? nullptr : &*found;
}

std::vector<int> GameData::DrawablePatterns() const {
    std::vector<bool> kept(m_patterns.size(), false);
    for (const LevelOpening& opening : m_openings)
        for (const OpeningWave& wave : opening.m_waves)
            if (wave.m_pattern >= 0 && static_cast<size_t>(wave.m_pattern) < kept.size())
                kept[static_cast<size_t>(wave.m_pattern)] = true;
    std::vector<int> drawable;
    // With 5 patterns and openings naming 1 and 3, this collects 0, 2 and 4.
    for (size_t i = 0; i < m_patterns.size(); ++i)
        if (!kept[i]) drawable.push_back(static_cast<int>(i));
    if (drawable.empty())
        for (size_t i = 0; i < m_patterns.size(); ++i) drawable.push_back(static_cast<int>(i));
    return drawable;
}

}  // namespace Tarvo
