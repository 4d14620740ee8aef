/*
 * Writes small JSON files, loads them as typed records through Resources, and checks the values,
 * the sharing of loaded records and the errors. The fixture registers Catalogue before a test body
 * runs and lays out files of matching, foreign and untyped content. Catalogue and Track hand their
 * members to a visitor in Fields, which is how JSON names meet C++ members, including links to a
 * prefab and a text asset. One test covers normal loading, one covers which files a folder listing
 * picks, and one covers which file and field an error names.
 */
#include "engine/assets/DataAssets.h"

#include "AssetFilesTest.h"
#include "engine/assets/Prefab.h"

namespace {

using Engine::AssetError;
using Engine::Resources;

struct Track {
    std::string m_name;
    float m_volume = 1;
    template <class V>
    void Fields(V& v) {
        v("m_name", m_name);
        v("m_volume", m_volume);
    }
};

struct Catalogue {
    int m_version = 0;
    std::vector<Track> m_tracks;
    Engine::Ref<Engine::GameObject> m_prefab;
    std::shared_ptr<Engine::TextAsset> m_notes;
    template <class V>
    void Fields(V& v) {
        v("m_version", m_version);
        v("m_tracks", m_tracks);
        v("m_prefab", m_prefab);
        v("m_notes", m_notes);
    }
};

class DataAssetsTest : public AssetFilesTest {
protected:
    // The prefab and the text file are written here too, because Music.json names both and loading
    // it has to resolve them. Those names carry no extension: "Prefabs/Beep" stands for
    // Prefabs/Beep.prefab.
    DataAssetsTest() {
        Engine::DataAssets::Register<Catalogue>();
        Write("Prefabs/Beep.prefab", R"({"components": [{"type": "Marker"}]})");
        Write("Notes/Mix.txt", "loud");
        Write("Audio/Music.json", R"({"type": "Catalogue", "m_version": 2,
            "m_tracks": [{"m_name": "intro"}, {"m_name": "loop", "m_volume": 0.5}],
            "m_prefab": "Prefabs/Beep", "m_notes": "Notes/Mix"})");
        Write("Audio/Sfx.json", R"({"type": "Catalogue", "m_version": 1})");
        Write("Audio/Other.json", R"({"type": "Palette", "m_version": 1})");
        Write("Audio/Plain.json", R"([1, 2, 3])");
    }
};

TEST_F(DataAssetsTest, LoadsTypedRecordsOnceAndListsOnlyTheirType) {
    std::shared_ptr<Catalogue> music = Resources::Load<Catalogue>("Audio/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->m_version, 2);
    ASSERT_EQ(music->m_tracks.size(), 2u);
    // The "intro" track gives no m_volume, so it keeps the member's default of 1.
    EXPECT_EQ(music->m_tracks[0].m_volume, 1);
    EXPECT_EQ(music->m_tracks[1].m_volume, 0.5f);
    // A prefab reference resolves to the root object of the shared template, so the addresses are
    // equal and no copy is involved.
    EXPECT_EQ(music->m_prefab.Get(), &Resources::Load<Engine::Prefab>("Prefabs/Beep")->Root());
    EXPECT_EQ(music->m_notes->Text(), "loud");
    // Comparing pointers proves that the second load returns the same record, not an equal one
    // read again.
    EXPECT_EQ(Resources::Load<Catalogue>("Audio/Music"), music);

    std::vector<std::shared_ptr<Catalogue>> all = Resources::LoadAll<Catalogue>("Audio");
    // The folder holds four JSON files, but Other.json has the type Palette and Plain.json is an
    // array, which leaves two. The checks by index rely on Music coming before Sfx.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], music);
    EXPECT_EQ(all[1]->m_version, 1);

    // A file of another type is not a catalogue; the text of any file still loads.
    EXPECT_FALSE(Resources::Load<Catalogue>("Audio/Other"));
    EXPECT_TRUE(log->Contains("Audio/Other.json is not a Catalogue"));
    EXPECT_TRUE(Resources::LoadText("Audio/Other"));
}

// A listing reads each file only as far as its top-level "type": a file is a catalogue by that
// member wherever it stands; one damaged before it is taken, so that loading reports it.
TEST_F(DataAssetsTest, ListingTellsTypesByTheTopLevelTypeMember) {
    const struct {
        const char* json;
        // For a damaged file that is taken as a catalogue, listed and fails are both true: it is
        // picked, and loading it then throws.
        bool listed;
        bool fails;
    } cases[] = {
        {R"({"m_version": 3, "type": "Catalogue"})", true, false},
        {R"({"m_tracks": [{"type": "Catalogue"}], "type": "Palette"})", false, false},
        {R"({"m_notes": {"type": "Catalogue"}})", false, false},
        {R"({"type": 7, "m_version": 1})", false, false},
        {R"({"type": "Palette", "m_version": )", false, false},  // damaged after its type
        {R"({"m_version": 1, "typ)", true, true},
        {R"({"m_version": 1e400, "type": "Catalogue"})", true, true},
        {R"(["type", "Catalogue")", true, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case gets its own folder, Listed0, Listed1 and so on, so LoadAll sees exactly one
        // file and the result is 0, 1 or an error.
        const std::string folder = "Listed" + std::to_string(index++);
        Write(folder + "/One.json", c.json);
        try {
            const size_t listed = Resources::LoadAll<Catalogue>(folder).size();
            EXPECT_FALSE(c.fails);
            EXPECT_EQ(listed, c.listed ? 1u : 0u);
        } catch (const AssetError& error) {
            EXPECT_TRUE(c.fails && c.listed) << error.what();
            EXPECT_EQ(error.File(), folder + "/One.json");
        }
    }
}

TEST_F(DataAssetsTest, BadFilesFailNamingFileAndField) {
    // Each pair holds the file's text and the field path expected in the error. The path is empty
    // when the text breaks off, as no field can then be blamed. A missing prefab or note is
    // reported against the catalogue's own file and the member that names it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Catalogue", "m_versio": 3})", "m_versio"},
        {R"({"type": "Catalogue", "m_tracks": [{"m_name": "a", "m_volume": "max"}]})",
         "m_tracks[0].m_volume"},
        {R"({"type": "Catalogue", "m_prefab": 4})", "m_prefab"},
        {R"({"type": "Catalogue", "m_prefab": "Prefabs/None"})", "m_prefab"},
        {R"({"type": "Catalogue", "m_notes": "Notes/None"})", "m_notes"},
        {R"({"type": "Catalogue", "m_version": )", ""},
        {R"({"type": "Catalogue", "m_tracks": [{"m_volume": -1e400}]})", "m_tracks[0].m_volume"},
    };
    int index = 0;
    for (const auto& [json, field] : cases) {
        // A new name for each case keeps a load from meeting the file of an earlier one.
        const std::string name = "Data/Bad" + std::to_string(index++);
        Write(name + ".json", json);
        try {
            Resources::Load<Catalogue>(name);
            ADD_FAILURE() << "loaded " << json;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), name + ".json");
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
}

}  // namespace
