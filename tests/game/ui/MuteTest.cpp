/*
 * Checks a settings button that shows and switches one of two mute flags in the player's profile.
 * Place builds a button from scene-file JSON, gives it its two pictures and steps a frame so that
 * it starts. The tests then call SwitchMute and compare the picture shown, the flags in the
 * profile, the events published and what is read back from the save file. One listener, subscribed
 * in the fixture's constructor, records the events for the whole test, so its list is cleared
 * wherever a fresh count is needed.
 */
#include "game/ui/Mute.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/messaging/AudioMuteEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/VibrationMuteEvent.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Tarvo::Game;
using Tarvo::Mute;

// Records the kind of each mute event in order of arrival, so a test sees both which event a click
// published and how many there were.
class MuteEvents : public Engine::Component,
                   public Tarvo::Handles<Tarvo::AudioMuteEvent, Tarvo::VibrationMuteEvent> {
public:
    std::vector<std::string> seen;
    void HandleEvent(const Tarvo::AudioMuteEvent&) { seen.push_back("AudioMute"); }
    void HandleEvent(const Tarvo::VibrationMuteEvent&) { seen.push_back("VibrationMute"); }
};

// A profile in a data folder of its own, and the two pictures of a button.
class MuteTest : public EngineTest {
protected:
    MuteTest() {
        Engine::Application::SetPersistentDataPath(dataDir.Path().string());
        Engine::GameObject& root = Engine::GameObject::Create("Game");
        // The key has to be in place before activation, so the object is inactive while its
        // components are added.
        root.SetActive(false);
        root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = "0123456789abcdef0123456789abcdef";
        root.AddComponent<Game>();
        root.SetActive(true);
        Tarvo::NotificationSystem::Subscribe(events);
    }
    ~MuteTest() override { Engine::Application::SetPersistentDataPath({}); }

    static std::shared_ptr<Engine::Sprite> Picture(const char* name) {
        return Engine::Sprite::FromTexture(std::make_shared<Engine::Texture>(name, 4, 4), 100);
    }

    // A button whose fields come from a scene file's `fields` text, started.
    Mute& Place(const std::string& fieldsJson) {
        Engine::GameObject& object = Engine::GameObject::Create("Mute");
        // The type has to be applied before the Step below, in which the button starts and reads
        // its flag.
        Mute& mute = object.AddComponent<Mute>();
        // As a scene file's reader applies them.
        Engine::JsonReader::ApplyRecord(Engine::Json::Parse(fieldsJson), mute, "fields",
                                        {.strict = true});
        mute.m_image = &object.AddComponent<Engine::Image>();
        mute.m_on = on;
        mute.m_off = off;
        Step();
        return mute;
    }

    // Compared by address with on and off, so the two sprites only need to be distinct objects.
    const Engine::Sprite* Shown(const Mute& mute) const { return mute.m_image->m_sprite.get(); }

    TemporaryFolder dataDir{"tarvo-mute"};
    std::shared_ptr<Engine::Sprite> on = Picture("on"), off = Picture("off");
    // Member initialisers run before the constructor's body, so the listener already exists when
    // it is subscribed there.
    MuteEvents& events = Engine::GameObject::Create("Events").AddComponent<MuteEvents>();
};

TEST_F(MuteTest, EachTypeShowsAndSwitchesItsOwnFlagAndAnyOtherNumberIsVibration) {
    struct Case {
        const char* fields;
        bool sfxMute, vibrationMute;
        // Whether the button starts showing "muted", and what its click changes.
        bool startsMuted;
        bool sfxAfter, vibrationAfter;
        const char* event;
    };
    // In the second row type 0 is the sound button: vibration is muted but sound is not, so it
    // starts unmuted, and the click mutes sound and leaves vibration alone. In the fifth row type
    // 5 falls to vibration: the muted sound does not show, and the click turns vibration's flag
    // from false to true.
    const Case cases[] = {
        {R"({"m_type": "SFX"})", true, false, true, false, false, "AudioMute"},
        {R"({"m_type": 0})", false, true, false, true, true, "AudioMute"},
        {R"({"m_type": "Vibration"})", false, true, true, false, false, "VibrationMute"},
        {R"({"m_type": 5})", false, true, true, false, false, "VibrationMute"},
        {R"({"m_type": 5})", true, false, false, true, true, "VibrationMute"},
        {R"({"m_type": -1})", false, false, false, false, true, "VibrationMute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + (c.sfxMute ? " sfx muted" : "") +
                     (c.vibrationMute ? " vibration muted" : ""));
        Tarvo::UserData& user = *Game::User();
        user.m_sfxMute = c.sfxMute;
        user.m_vibrationMute = c.vibrationMute;
        // The listener outlives the row, and the check below expects exactly one event.
        events.seen.clear();
        Mute& mute = Place(c.fields);
        EXPECT_EQ(Shown(mute), (c.startsMuted ? off : on).get());

        mute.SwitchMute();
        EXPECT_EQ(Shown(mute), (c.startsMuted ? on : off).get());
        EXPECT_EQ(user.m_sfxMute, c.sfxAfter);
        EXPECT_EQ(user.m_vibrationMute, c.vibrationAfter);
        EXPECT_EQ(events.seen, std::vector<std::string>{c.event});

        // The choice is in the save file at once: reading it back restores both flags.
        user.m_sfxMute = !c.sfxAfter;
        // With both flags inverted in memory, the expected values can only come back from the
        // file. They are read through the reference taken before the load, so LoadUser must refill
        // the same object.
        user.m_vibrationMute = !c.vibrationAfter;
        Game::LoadUser();
        EXPECT_EQ(user.m_sfxMute, c.sfxAfter);
        EXPECT_EQ(user.m_vibrationMute, c.vibrationAfter);
    }
}

// The first click goes from the unmuted state shown to muted, so the flag ends true; toggling the
// profile's own value, already true, would have given false. The second click clears it. Each
// click publishes an event, even the first, which leaves the flag as it was.
TEST_F(MuteTest, ReadsTheSettingOnceAndSwitchesFromWhatItShows) {
    Mute& mute = Place(R"({"m_type": "SFX"})");
    EXPECT_EQ(Shown(mute), on.get());
    // Changed elsewhere after the button started: the button keeps its own state.
    Game::User()->m_sfxMute = true;
    Step();
    EXPECT_EQ(Shown(mute), on.get());
    mute.SwitchMute();
    EXPECT_EQ(Shown(mute), off.get());
    EXPECT_TRUE(Game::User()->m_sfxMute);
    mute.SwitchMute();
    EXPECT_EQ(Shown(mute), on.get());
    EXPECT_FALSE(Game::User()->m_sfxMute);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"AudioMute", "AudioMute"}));
}

}  // namespace
