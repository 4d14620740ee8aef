/*
 * Presses a full-screen button that carries an AudioClick and checks whether the shared
 * AudioSource starts, for each pairing of m_negative with a catalogue that holds a single key. The
 * clip and the catalogue are written first, then the audio system and the button are placed, and
 * only then is the pointer pressed and the engine stepped. Because the catalogue knows one key, a
 * silent source shows that the component asked for the other one.
 */
#include "game/audio/AudioClick.h"

#include <ostream>
#include <string>

#include "AudioTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

struct ClickCase {
    bool negative;
    const char* catalogued;  // the one key the catalogue holds
    bool plays;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << (c.negative ? "negative" : "positive") << " with " << c.catalogued;
}

class AudioClickTest : public AudioTestScene, public testing::WithParamInterface<ClickCase> {
protected:
    // A button over the whole screen with the sound component.
    Tarvo::AudioClick& Button() {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& button = Engine::GameObject::Create("Button");
        button.transform().SetParent(&canvas.transform(), false);
        Engine::RectTransform& rect = Engine::RectTransform::Of(button);
        // Anchors in opposite corners of the parent with no extra size stretch the button over the
        // whole canvas, so the press needs no position worked out from a layout.
        rect.m_anchorMin = {0, 0};
        rect.m_anchorMax = {1, 1};
        rect.m_sizeDelta = {0, 0};
        button.AddComponent<Engine::Image>();
        return button.AddComponent<Tarvo::AudioClick>();
    }
};

TEST_P(AudioClickTest, APressOnTheElementPlaysTheConfirmOrTheBackSound) {
    const ClickCase c = GetParam();
    Store("Audio/Click", Clip("Click"));
    WriteCatalogue("Sounds", std::string(R"([{"m_key": ")") + c.catalogued +
                                 R"(", "m_clipList": ["Audio/Click"]}])");
    Engine::AudioSource& shared = PlaceAudioSystem();
    Button().m_negative = c.negative;
    // The pointer is never released, so the sound has to come from the press itself.
    Engine::PointerInput::Down(0, {540, 960});
    Step();
    EXPECT_EQ(shared.IsPlaying(), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Keys, AudioClickTest,
                         testing::Values(ClickCase{false, "UIOk", true},
                                         ClickCase{false, "UIBack", false},
                                         ClickCase{true, "UIBack", true},
                                         ClickCase{true, "UIOk", false}),
                         [](const testing::TestParamInfo<ClickCase>& p_info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; {true, "UIBack"} becomes NegativeWithUIBack.
                             return std::string(p_info.param.negative ? "Negative" : "Positive") +
                                    "With" + p_info.param.catalogued;
                         });

}  // namespace
