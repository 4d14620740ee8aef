#include "game/bots/GreedyBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/bots/SafeAngles.h"

namespace Tarvo {
namespace {

// Seconds by which a line's own ball must have broken it before the other ball would meet it.
constexpr float kBreakLead = 0.05f;
// Degrees of clearance from an unsafe angle that are enough; beyond them the nearer angle wins.
constexpr float kComfort = 30;

}  // namespace

GreedyBot::GreedyBot(Limits p_limits)
    : RingBot(p_limits.maxDegreesPerSecond), _limits(p_limits), _sight(p_limits.reactionSeconds) {}

void GreedyBot::Restart() {
    _sight.Reset();
    _broken.clear();
    _decision = {};
}

float GreedyBot::Aim(float p_angle, float p_frame, float /*p_most*/) {
    const double now = Engine::Time::Clock();
    _sight.Look(View(), now);
    return Target(p_angle, now, p_frame);
}

float GreedyBot::Target(float p_angle, double p_now, float p_frame) {
    const double next = p_now + p_frame;  // the coming frame's contacts
    const auto taken = [this](const LinePassage& p) {
        return std::find(_broken.begin(), _broken.end(), p.Number()) != _broken.end();
    };
    std::vector<const LinePassage*> coming;
    for (const LinePassage& passage : _sight.Seen()) {
        if (taken(passage)) continue;
        if (passage.BrokenBy(p_angle, p_now)) {
            _broken.push_back(passage.Number());
            continue;
        }
        if (passage.End() > next) coming.push_back(&passage);
    }
    if (coming.empty()) return p_angle;
    std::stable_sort(coming.begin(), coming.end(),
                     [](const auto* a, const auto* b) { return a->Begin() < b->Begin(); });
    // The lines that reach the ring before the first is done with it must all be met well.
    const LinePassage& first = *coming.front();
    std::vector<const LinePassage*> together;
    std::vector<Decision::Seen> seen;
    bool ahead = true;
    for (const LinePassage* passage : coming)
        if (passage->Begin() < first.End()) {
            together.push_back(passage);
            seen.push_back({passage->Number(), passage->SeenAt()});
            ahead = ahead && passage->AheadOfTouch(next);
        }
    // The angle chosen for the same lines stands while holding it stays safe: before any of
    // them may touch a ball nothing has changed for them.
    if (_decision.chosen && seen == _decision.seen) {
        if (ahead) return _decision.target;
        const int bin = LinePassage::BinOf(_decision.target);
        const auto holds = [&](const LinePassage* p) { return p->SafeFrom(bin, next, kBreakLead); };
        if (_decision.alone ? holds(&first) : std::all_of(together.begin(), together.end(), holds))
            return _decision.target;
    }
    _decision = {seen, false, false, p_angle};
    SafeAngles safe(together, next, kBreakLead);
    const LinePassage* alone[] = {&first};
    if (!safe.Any()) {
        safe = SafeAngles(alone, next, kBreakLead);
        _decision.alone = true;
    }
    if (!safe.Any()) return p_angle;
    const float reach =
        _limits.maxDegreesPerSecond *
        static_cast<float>(std::max(first.Begin() - p_now, static_cast<double>(p_frame)));
    _decision.target = safe.Choose(p_angle, reach, kComfort);
    _decision.chosen = true;
    return _decision.target;
}

}  // namespace Tarvo
