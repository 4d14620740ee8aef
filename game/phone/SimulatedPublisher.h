#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class SimulatedAndroidDevice;
class Text;
}  // namespace Engine

namespace Tarvo {

/// The publisher SDK's Android side for android-sim runs: it gives the simulated device's
/// activity the SDK's Java methods and answers as a real SDK would, by messages to
/// "(qexsdk_callback)". Its adverts are drawn over the game on a canvas of their own: a card
/// with a countdown and a close button for interstitials and rewarded videos, a strip at the
/// bottom for the banner, a rating card, and the question asked on exit. The vibrator shakes a
/// frame around the window. Lives on an object that survives scene loads.
class SimulatedPublisher : public Engine::Component {
public:
    /// How a readiness query answers.
    enum class Answer { Yes, No, Random };

    struct Settings {
        Answer inters = Answer::Yes;
        Answer video = Answer::Yes;
        Answer rate = Answer::Yes;
        /// Seconds from start-up to "OnInitSuc".
        float initDelay = 0.5f;
        /// Seconds an interstitial and a rewarded video run before they end by themselves.
        float intersSeconds = 5;
        float videoSeconds = 8;
    };

    /// Makes the publisher on a new persistent object and gives `device`'s activity its methods.
    static SimulatedPublisher& Install(Engine::SimulatedAndroidDevice& device, Settings settings);

    /// What is on the screen now, for tests and logs.
    enum class Showing { Nothing, Interstitial, Video, Rating, Exit };
    Showing Current() const { return _showing; }
    bool BannerShown() const;
    /// Seconds the vibrator's shake has still to run.
    float ShakeLeft() const { return _shakeLeft; }

    /// What the close button and the cards' buttons do.
    void Close();
    void Confirm();

    void Update() override;

private:
    void Define(Engine::SimulatedAndroidDevice& device);
    bool Ask(Answer answer) const;
    void ShowAdvert(Showing kind);
    void ShowCard(Showing kind);
    void Hide();
    void Vibrate(float seconds);
    void BuildOverlay();

    Settings _settings;
    float _initLeft = 0;
    bool _initSent = false;
    Showing _showing = Showing::Nothing;
    float _countdown = 0;
    float _shakeLeft = 0;

    Engine::Ref<Engine::GameObject> _card;
    Engine::Ref<Engine::GameObject> _banner;
    Engine::Ref<Engine::GameObject> _frame;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _body;
    Engine::Ref<Engine::Text> _countdownText;
    Engine::Ref<Engine::GameObject> _confirm;
    Engine::Ref<Engine::Text> _confirmText;
    Engine::Ref<Engine::Text> _closeText;
};

}  // namespace Tarvo
