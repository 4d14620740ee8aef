/*
 * Stands in for an advert SDK: Java methods defined on the simulated activity open cards, a banner
 * or a shake on an overlay canvas, and results go back as messages to the callback object. Install
 * builds the overlay first and then defines the methods, which use its widgets. One state,
 * _showing, says what the shared card is being used for; ShowAdvert and ShowCard set it, Hide
 * clears it. Update runs the clocks for the start-up message, the advert and the shake, and ends
 * an advert through the same Close that the button calls.
 */
#include "game/phone/SimulatedPublisher.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/QEXSDKCallback.h"

namespace Tarvo {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::JavaValue;
using Engine::RectTransform;
using Engine::UiBuilder;
using Engine::Vector2;

// The alpha of 0.86 leaves the game faintly visible behind the card.
constexpr Color kDim{0.02f, 0.02f, 0.04f, 0.86f};
constexpr Color kPanel{0.95f, 0.95f, 0.97f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kMuted{0.38f, 0.38f, 0.45f, 1};
constexpr Color kTag{1.0f, 0.78f, 0.1f, 1};
constexpr Color kPicture{0.22f, 0.45f, 0.85f, 1};
constexpr Color kAction{0.16f, 0.55f, 0.32f, 1};
constexpr Color kBannerColor{0.1f, 0.1f, 0.14f, 0.97f};
constexpr Color kShake{1.0f, 0.45f, 0.1f, 1};
// The wobble in Update moves the frame by at most 8 units on each axis, so at least 6 of an edge's
// 14 units stay in view.
constexpr float kShakeThickness = 14;

// The empty value that stands for a Java method without a result.
JavaValue Void() {
    return {};
}

// Milliseconds a vibration call asks for: a one-shot's length, a pattern's sum, an effect's
// own arguments.
int64_t Milliseconds(std::span<const JavaValue> args) {
    if (args.empty()) return 0;
    if (const auto* ms = std::get_if<int64_t>(&args[0])) return *ms;
    // Pauses count as well as pulses: a pattern of 0, 200, 100, 200 gives 500. The int64_t start
    // value keeps the sum in 64 bits.
    if (const auto* pattern = std::get_if<std::vector<int64_t>>(&args[0]))
        return std::accumulate(pattern->begin(), pattern->end(), int64_t{0});
    // An effect object keeps its first constructor argument under "arg0"; reading that as a
    // one-element argument list lets the cases above handle it, so an effect made with 50 gives
    // 50. An empty handle or another kind of object fails the cast and counts as 0.
    if (const auto* effect = std::get_if<Engine::JavaObjectHandle>(&args[0])) {
        const auto* simulated = dynamic_cast<const Engine::SimulatedJavaObject*>(effect->get());
        if (!simulated) return 0;
        const auto made = simulated->fields.find("arg0");
        if (made == simulated->fields.end()) return 0;
        return Milliseconds(std::span<const JavaValue>(&made->second, 1));
    }
    return 0;
}

}  // namespace

// The order matters: the settings are in place and the widgets exist before Define lets Java calls
// reach the component. The start-up delay is copied to _initLeft because Update counts that copy
// down.
SimulatedPublisher& SimulatedPublisher::Install(Engine::SimulatedAndroidDevice& device,
                                                Settings settings) {
    GameObject& object = Engine::UiBuilder::OverlayCanvas("(simulated publisher)", 1000);
    SimulatedPublisher& publisher = object.AddComponent<SimulatedPublisher>();
    publisher._settings = settings;
    publisher._initLeft = settings.initDelay;
    publisher.BuildOverlay();
    publisher.Define(device);
    return publisher;
}

// Builds the card, the banner strip and the shake frame once and leaves all three inactive. Later
// calls only switch them on and off and change texts, so the references stored here must be set
// before an advert or card is shown.
void SimulatedPublisher::BuildOverlay() {
    GameObject& root = gameObject();

    RectTransform& card =
        UiBuilder::Element("Advert", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiBuilder::Fill(card, kDim, true);  // the game behind takes no touch
    _card = &card.gameObject();
    RectTransform& panel = UiBuilder::Centred("Panel", card.gameObject(), {0, 0}, {580, 800});
    UiBuilder::Fill(panel, kPanel, true);
    RectTransform& tag =
        UiBuilder::Element("Tag", panel.gameObject(), {0, 1}, {0, 1}, {0, 1}, {24, -24}, {76, 44});
    UiBuilder::Fill(tag, kTag, false);
    UiBuilder::Caption(tag, 26, kInk, "AD");
    _title = &UiBuilder::Label(UiBuilder::Centred("Title", panel.gameObject(), {0, 290}, {440, 70}),
                               46, kInk);
    RectTransform& picture = UiBuilder::Centred("Picture", panel.gameObject(), {0, 40}, {500, 340});
    UiBuilder::Fill(picture, kPicture, false);
    UiBuilder::Label(UiBuilder::Centred("Text", picture.gameObject(), {0, 0}, {480, 120}), 38,
                     Color::White(), "Simulated publisher");
    _body = &UiBuilder::Label(UiBuilder::Centred("Body", panel.gameObject(), {0, -200}, {500, 90}),
                              26, kMuted);
    _countdownText = &UiBuilder::Label(
        UiBuilder::Centred("Countdown", panel.gameObject(), {0, -300}, {500, 60}), 32, kInk);
    // Sits on the same spot as the countdown label. ShowAdvert and ShowCard each switch one of the
    // two on and the other off, so they do not overlap.
    RectTransform& confirm =
        UiBuilder::Centred("Confirm", panel.gameObject(), {0, -300}, {300, 84});
    // The button holds a Ref and tests it, so a click that comes after the component has gone does
    // nothing.
    UiBuilder::Clickable(confirm, kAction, [self = Engine::Ref<SimulatedPublisher>(this)] {
        if (self) self->Confirm();
    });
    _confirmText = &UiBuilder::Caption(confirm, 34, Color::White());
    _confirm = &confirm.gameObject();
    RectTransform& close = UiBuilder::Element("Close", panel.gameObject(), {1, 1}, {1, 1}, {1, 1},
                                              {-20, -20}, {72, 72});
    UiBuilder::Clickable(close, kInk, [self = Engine::Ref<SimulatedPublisher>(this)] {
        if (self) self->Close();
    });
    _closeText = &UiBuilder::Caption(close, 36, Color::White(), "X");
    card.gameObject().SetActive(false);

    RectTransform& banner =
        UiBuilder::Element("Banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 110});
    UiBuilder::Fill(banner, kBannerColor, true);
    RectTransform& bannerTag = UiBuilder::Element("Tag", banner.gameObject(), {0, 0.5f}, {0, 0.5f},
                                                  {0, 0.5f}, {20, 0}, {64, 40});
    UiBuilder::Fill(bannerTag, kTag, false);
    UiBuilder::Caption(bannerTag, 24, kInk, "AD");
    // Stretched over the strip, 120 units narrower and moved 40 to the right: the text starts 100
    // units from the left edge, clear of the tag that ends at 84, and stops 20 short of the right
    // edge.
    UiBuilder::Label(UiBuilder::Element("Text", banner.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {40, 0}, {-120, 0}),
                     28, Color::White(), "Banner advert of the simulated publisher");
    _banner = &banner.gameObject();
    banner.gameObject().SetActive(false);

    RectTransform& frame =
        UiBuilder::Element("Shake", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // One row for each side of the window. Where the two anchors differ the strip stretches along
    // that side, so its size there is 0; the pivot lies on the side itself, so the thickness grows
    // inwards.
    const struct {
        Vector2 anchorMin, anchorMax, pivot, size;
    } edges[] = {
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, kShakeThickness}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kShakeThickness}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {kShakeThickness, 0}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {kShakeThickness, 0}},
    };
    for (const auto& edge : edges)
        UiBuilder::Fill(UiBuilder::Element("Edge", frame.gameObject(), edge.anchorMin,
                                           edge.anchorMax, edge.pivot, {0, 0}, edge.size),
                        kShake, false);
    _frame = &frame.gameObject();
    frame.gameObject().SetActive(false);
}

// Gives the activity its methods through two helpers: one wraps a body so that it runs on the
// living component, the other makes a readiness query from a Settings member.
void SimulatedPublisher::Define(Engine::SimulatedAndroidDevice& device) {
    Engine::SimulatedJavaObject& activity = device.Activity();
    const Engine::Ref<SimulatedPublisher> self(this);
    // Every method reaches this component while it lives; the activity may outlive it.
    auto on = [&activity, self](const char* name, auto body) {
        activity.Define(name, [self, body](std::span<const JavaValue> args) -> JavaValue {
            SimulatedPublisher* publisher = self.Get();
            // With the component gone the call still returns normally, with an empty value and no
            // effect.
            if (!publisher) return Void();
            return body(*publisher, args);
        });
    };
    // Takes a pointer to the Settings member, not its value, so the setting is read at each call
    // and Random is drawn afresh for every query.
    auto flag = [](Answer SimulatedPublisher::Settings::*answer) {
        return [answer](SimulatedPublisher& p, std::span<const JavaValue>) {
            return JavaValue(p.Ask(p._settings.*answer));
        };
    };
    auto nothing = [](SimulatedPublisher&, std::span<const JavaValue>) { return Void(); };
    on("login", [](SimulatedPublisher&, std::span<const JavaValue>) {
        Engine::Log::Info("Simulated publisher: player logged in");
        return Void();
    });
    on("getIntersFlag", flag(&Settings::inters));
    on("getVideoFlag", flag(&Settings::video));
    on("getRateFlag", flag(&Settings::rate));
    on("getSplashFlag",
       [](SimulatedPublisher&, std::span<const JavaValue>) { return JavaValue(false); });
    on("getElectFlag",
       [](SimulatedPublisher&, std::span<const JavaValue>) { return JavaValue(false); });
    on("isSupportExit",
       [](SimulatedPublisher&, std::span<const JavaValue>) { return JavaValue(true); });
    // Returns to the caller at once; the advert then runs in Update, and an interstitial ends
    // without any message back.
    on("showInters", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        p.ShowAdvert(Showing::Interstitial);
        return Void();
    });
    on("showVideo", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        p.ShowAdvert(Showing::Video);
        return Void();
    });
    on("showBanner", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        if (p._banner) p._banner->SetActive(true);
        return Void();
    });
    on("hideBanner", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        if (p._banner) p._banner->SetActive(false);
        return Void();
    });
    on("OnRate", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        p.ShowCard(Showing::Rating);
        return Void();
    });
    on("exit", [](SimulatedPublisher& p, std::span<const JavaValue>) {
        p.ShowCard(Showing::Exit);
        return Void();
    });
    // These are defined with an empty body, so that calling them finds a method and has no effect.
    for (const char* name : {"showSplash", "exchangeGift", "showElect", "showElectGif",
                             "startLevel", "finishLevel", "failLevel", "nativeLog"})
        on(name, nothing);

    // The vibrator keeps its own checks of the call; the shake comes on top.
    Engine::SimulatedJavaObject& vibrator = device.Vibrator();
    // The existing method is copied into the new one, since defining the name again replaces it.
    // It runs first and its result is what the caller gets; the shake only reads the same
    // arguments.
    if (const Engine::SimulatedJavaMethod* original = vibrator.Find("vibrate"))
        vibrator.Define("vibrate", [self, checked = *original](std::span<const JavaValue> args) {
            JavaValue result = checked(args);
            if (SimulatedPublisher* publisher = self.Get())
                publisher->Vibrate(float(Milliseconds(args)) / 1000.0f);
            return result;
        });
}

// Yes and No draw nothing. Random takes a value from the engine's generator, with an even chance
// of either answer, and so moves that sequence on by one with each query.
bool SimulatedPublisher::Ask(Answer answer) const {
    switch (answer) {
        case Answer::Yes:
            return true;
        case Answer::No:
            return false;
        case Answer::Random:
            return Engine::Random::Value() < 0.5f;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

bool SimulatedPublisher::BannerShown() const {
    return _banner && _banner->ActiveSelf();
}

// Shows an interstitial or a video on the shared card. Texts, countdown and _showing are all set
// before the card is switched on.
void SimulatedPublisher::ShowAdvert(Showing kind) {
    // A request while another advert runs is dropped, as a busy SDK does; a video still gets
    // its one answer.
    if (_showing != Showing::Nothing) {
        Engine::Log::Info("Simulated publisher: an advert is already showing");
        if (kind == Showing::Video)
            Engine::Application::SendMessage(QEXSDKCallback::kObjectName, "OnPlayVideoSuc",
                                             R"({"videoResult":0})");
        return;
    }
    const bool video = kind == Showing::Video;
    // Close reads this again to judge the reward: a video of 8 seconds closed after 3 still has 5
    // left and earns nothing.
    _countdown = video ? _settings.videoSeconds : _settings.intersSeconds;
    _title->m_text = video ? "Rewarded video" : "Advert";
    _body->m_text = video ? "Watch to the end to earn the reward. Closing early earns nothing."
                          : "An interstitial of the simulated publisher, not part of the game.";
    _confirm->SetActive(false);
    // Only the label is switched on here; Update writes its text from the time left.
    _countdownText.Get()->gameObject().SetActive(true);
    _showing = kind;
    _card->SetActive(true);
    Engine::Log::Info(video ? "Simulated publisher: rewarded video shown"
                            : "Simulated publisher: interstitial shown");
}

// Shows a card that waits for the player: Update counts down adverts only, so it stays until Close
// or Confirm. A request while something else is showing is dropped without an answer. Any kind but
// Rating gets the wording for quitting.
void SimulatedPublisher::ShowCard(Showing kind) {
    if (_showing != Showing::Nothing) return;
    const bool rating = kind == Showing::Rating;
    _title->m_text = rating ? "Enjoying the game?" : "Quit the game?";
    _body->m_text = rating ? "The publisher's rating prompt: the store page opens on a real phone."
                           : "The publisher asks before the game closes.";
    _confirmText->m_text = rating ? "Rate" : "Quit";
    _confirm->SetActive(true);
    _countdownText.Get()->gameObject().SetActive(false);
    _showing = kind;
    _card->SetActive(true);
    Engine::Log::Info(rating ? "Simulated publisher: rating prompt shown"
                             : "Simulated publisher: asks whether to quit");
}

// Clears the state and the card together, so that the next request is accepted. The countdown is
// left alone because Close still needs it afterwards.
void SimulatedPublisher::Hide() {
    _showing = Showing::Nothing;
    _card->SetActive(false);
}

// Serves both the close button and the end of the countdown. The kind is copied before Hide resets
// it, and a second call finds Nothing and returns, so one video gives one answer. Hiding comes
// before the message, so a request made in reply finds the card free.
void SimulatedPublisher::Close() {
    const Showing closed = _showing;
    if (closed == Showing::Nothing) return;
    Hide();
    if (closed == Showing::Video) {
        // Closed before the countdown ran out: no reward.
        const bool earned = _countdown <= 0;
        Engine::Log::Info(earned ? "Simulated publisher: rewarded video watched"
                                 : "Simulated publisher: rewarded video closed early");
        // The doubled braces are fmt's escape for single ones: an earned reward sends
        // {"videoResult":1}, an early close {"videoResult":0}.
        Engine::Application::SendMessage(QEXSDKCallback::kObjectName, "OnPlayVideoSuc",
                                         fmt::format(R"({{"videoResult":{}}})", earned ? 1 : 0));
    } else {
        Engine::Log::Info("Simulated publisher: closed");
    }
}

// Its button is active only on the cards from ShowCard, so a click arrives here with Rating or
// Exit showing. Neither choice sends a message to the callback object.
void SimulatedPublisher::Confirm() {
    const Showing confirmed = _showing;
    Hide();
    if (confirmed == Showing::Rating) Engine::Log::Info("Simulated publisher: rated");
    if (confirmed == Showing::Exit) {
        Engine::Log::Info("Simulated publisher: the player quits");
        Engine::Application::Quit();
    }
}

// Calls that overlap do not add up; the longer time wins. With 0.4 s left, a request for 0.2 s
// changes nothing, while one of 20 ms on a still frame shakes it for 0.15 s. A length of 0 shakes
// for that minimum too.
void SimulatedPublisher::Vibrate(float seconds) {
    Engine::Log::Info(fmt::format("Simulated vibrator: {:.0f} ms", seconds * 1000));
    // Long enough to be seen, however short the vibration.
    _shakeLeft = std::max(_shakeLeft, std::max(seconds, 0.15f));
    _frame->SetActive(true);
}

void SimulatedPublisher::Update() {
    // Unscaled time keeps adverts and the shake running while the game's time scale is 0.
    const float dt = Engine::Time::UnscaledDeltaTime();
    // The delay is counted down inside the condition and no longer touched once the message is
    // sent. With 0.5 s and frames of 0.2 s it goes out in the third frame.
    if (!_initSent && (_initLeft -= dt) <= 0) {
        _initSent = true;
        Engine::Application::SendMessage(QEXSDKCallback::kObjectName, "OnInitSuc", "");
    }
    if (_showing == Showing::Interstitial || _showing == Showing::Video) {
        _countdown -= dt;
        if (_countdown <= 0) {
            // The countdown is at or below 0 here, which is what makes Close report a video as
            // earned.
            Close();
        } else {
            // Rounding up shows 5 for 4.2 s left and 1 through the last second; 0 is not shown, as
            // the branch above has closed the advert by then.
            const int left = int(std::ceil(_countdown));
            _countdownText->m_text = _showing == Showing::Video
                                         ? fmt::format("Reward in {} s", left)
                                         : fmt::format("Closes in {} s", left);
        }
    }
    if (_shakeLeft > 0) {
        _shakeLeft -= dt;
        auto* rect = _frame->GetComponent<RectTransform>();
        // Puts the frame back to its resting place as it is hidden, so no offset is left over from
        // the last wobble.
        if (_shakeLeft <= 0) {
            _frame->SetActive(false);
            rect->m_anchoredPosition = {0, 0};
        } else {
            // A wobble of its own, so the game's random draws stay as they were.
            const float t = float(Engine::Time::UnscaledClock()) * 70.0f;
            // The different rate and phase of the second sine keep the axes out of step, so the
            // frame does not just slide along one diagonal.
            rect->m_anchoredPosition = {8 * std::sin(t), 8 * std::sin(t * 1.7f + 1)};
        }
    }
}

}  // namespace Tarvo
