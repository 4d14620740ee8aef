#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace AssetTests {

enum class Lane { Left, Right };

/// A component with one field of each reference kind, and what it saw when it woke.
class Spinner : public Engine::Component {
public:
    float m_speed = 0;
    Lane m_lane = Lane::Left;
    Engine::Ref<Engine::GameObject> m_target;
    Engine::Ref<Spinner> m_partner;
    Engine::Ref<Engine::GameObject> m_prefab;
    std::shared_ptr<Engine::TextAsset> m_note;
    std::vector<Engine::Ref<Engine::GameObject>> m_targets;

    template <class V>
    void Fields(V& v) {
        v("m_speed", m_speed);
        v("m_lane", m_lane);
        v("m_target", m_target);
        v("m_partner", m_partner);
        v("m_prefab", m_prefab);
        v("m_note", m_note);
        v("m_targets", m_targets);
    }

    /// `m_speed` as `Awake` found it: fields are set before any callback.
    float speedAtAwake = -1;
    int awakeCount = 0;
    void Awake() override {
        speedAtAwake = m_speed;
        ++awakeCount;
    }
};

/// A component without designer fields.
class Marker : public Engine::Component {};

}  // namespace AssetTests

template <>
struct Engine::EnumNames<AssetTests::Lane> {
    static constexpr std::string_view names[] = {"Left", "Right"};
};

/// An engine whose asset root is a fresh temporary folder, with the test components registered.
class AssetFilesTest : public EngineTest {
protected:
    AssetFilesTest() {
        Engine::Resources::SetRoot(root.Path());
        Engine::ComponentRegistry::Instance().Register<AssetTests::Spinner>();
        Engine::ComponentRegistry::Instance().Register<AssetTests::Marker>();
    }
    ~AssetFilesTest() override {
        Engine::Resources::SetRoot({});
    }

    /// Writes `text` to `path` under the asset root.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// Objects of a scene kind that are alive (asset scene: loaded templates).
    size_t CountObjects(Engine::Scene::Kind kind) const {
        size_t count = 0;
        for (const auto& object : runtime.Objects())
            if (object && object->scene().GetKind() == kind) ++count;
        return count;
    }

    TemporaryFolder root{"tarvo-assets"};
};
