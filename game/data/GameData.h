#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/Level.h"
#include "game/data/LevelOpening.h"
#include "game/data/Pattern.h"
#include "game/data/SkinSetting.h"

namespace Tarvo {

/// The designer data asset "GameData": line templates, skins, palettes and the laser patterns.
/// Loaded once, shared, never written.
class GameData : public Engine::Asset {
public:
    /// The scene the game starts with, by name: it holds what lives through every scene load
    /// (the root component, the scene-transition overlay, the sound player, the advert
    /// facades) and leads on to the game scene.
    std::string m_startScene;
    /// Line templates (prefab roots in the asset scene), authored on their local +x axis and
    /// travelling along local -x.
    Engine::Ref<Engine::GameObject> m_lineNormal;
    Engine::Ref<Engine::GameObject> m_lineHole;
    Engine::Ref<Engine::GameObject> m_lineTiny;
    /// Packs the skin sprites; only its sprite count is read.
    std::shared_ptr<Engine::SpriteAtlas> m_skinAtlas;
    /// The atlas's sprites in a fixed order; entry 26 is the continue offer's icon.
    std::vector<std::shared_ptr<Engine::Sprite>> m_skinAtlas_Sprite;
    std::vector<std::shared_ptr<SkinSetting>> m_skins;
    /// Palettes used in rotation by level number; never empty.
    std::vector<Level> m_level;
    /// Laser patterns in the order they are introduced; never empty.
    std::vector<Pattern> m_patterns;
    /// Waves that levels begin with, at most one opening a level number. The patterns they
    /// name are kept for them: no level draws those at random.
    std::vector<LevelOpening> m_openings;

    template <class V>
    void Fields(V& v) {
        v("m_startScene", m_startScene);
        v("m_lineNormal", m_lineNormal);
        v("m_lineHole", m_lineHole);
        v("m_lineTiny", m_lineTiny);
        v("m_skinAtlas", m_skinAtlas);
        v("m_skinAtlas_Sprite", m_skinAtlas_Sprite);
        v("m_skins", m_skins);
        v("m_level", m_level);
        v("m_patterns", m_patterns);
        v("m_openings", m_openings);
    }

    /// The asset "GameData", loaded and checked for what a level needs (palettes, patterns,
    /// openings that name patterns of the list for levels from 1, one a level, the three line
    /// templates); throws `Engine::AssetError` naming the file and the field otherwise.
    static std::shared_ptr<GameData> LoadForPlay();

    /// The name of skin `p_id`'s sprite: "skin_" and the id with at least two digits.
    static std::string SkinSpriteName(int p_id);
    /// The first sprite of `m_skinAtlas_Sprite` named after skin `p_id`; null if none is.
    std::shared_ptr<Engine::Sprite> SkinSprite(int p_id) const;
    /// The palette of level `p_level` (from 1): palettes repeat in a cycle. A level below 1,
    /// which only a damaged profile holds, wraps round the same cycle instead of indexing
    /// outside it.
    const Level& Palette(int p_level) const;
    /// The opening of level `p_level`; null when the level has none.
    const LevelOpening* OpeningOf(int p_level) const;
    /// Indices of the patterns a level may draw at random, in list order: those no opening
    /// names, or every pattern when the openings name them all.
    std::vector<int> DrawablePatterns() const;
};

}  // namespace Tarvo
