#pragma once

#include <bitset>
#include <vector>

#include "game/bots/ContactSpan.h"
#include "game/gameplay/LevelView.h"

namespace Tarvo {

/// How one line would go past the ring if the ring held still at each of `kBins` angles: when
/// each ball would be in touch with each of the line's parts. Made from one sighting (where the
/// line was at a moment and how it moved), on the expectation that it goes on as seen.
class LinePassage {
public:
    /// Angles of the ring looked at, evenly spaced from 0 degrees.
    static constexpr int kBins = 180;
    static constexpr float kDegreesPerBin = 360.0f / kBins;

    /// The bin nearest to `p_angle` degrees.
    static int BinOf(float p_angle);

    /// `p_time`: the game clock at which the line stood at `p_line.position`, moving at
    /// `p_line.velocity`.
    LinePassage(const LevelView& p_view, const LevelView::Line& p_line, double p_time);

    /// Holding bin `p_bin` from the frame at `p_from` on, no ball meets a part of another type
    /// unless that part's segment has been broken by its own ball at least `p_margin` seconds
    /// before.
    bool SafeFrom(int p_bin, double p_from, float p_margin) const;
    /// `SafeFrom` for every bin at once.
    std::bitset<kBins> SafeBinsFrom(double p_from, float p_margin) const;
    /// With the ring at `p_angle` at the moment `p_at`, the ball of each segment's type has
    /// met it: the line is as good as gone. False for lines that have a part no ball breaks.
    bool BrokenBy(float p_angle, double p_at) const;

    /// When some part of the line first comes within the ring's reach, and when the line is done
    /// with the ring: past its centre for a breakable line (its ball has met it by then),
    /// beyond the reach for the others. Game clock, seconds; infinite when it never comes.
    double Begin() const { return _begin; }
    double End() const { return _end; }

    int Number() const { return _number; }
    /// The game clock of the sighting it was made from.
    double SeenAt() const { return _time; }
    /// No ball, at any angle, can touch the line before the moment `p_at`.
    bool AheadOfTouch(double p_at) const { return static_cast<float>(p_at - _time) <= _firstTouch; }

private:
    // The span of ball `ball` against part `part` with the ring at bin `bin`.
    const ContactSpan& Span(int bin, size_t part, size_t ball) const {
        return _spans[(static_cast<size_t>(bin) * _parts.size() + part) * _balls.size() + ball];
    }

    int _number = 0;
    double _time = 0;
    Engine::Vector2 _position{0, 0};
    Engine::Vector2 _velocity{0, 0};
    Engine::Vector2 _ringCentre{0, 0};
    std::vector<LevelView::Ball> _balls;
    std::vector<LevelView::Part> _parts;
    int _segments = 0;
    bool _breakable = false;
    std::vector<ContactSpan> _spans;  // by bin, part and ball; times relative to `_time`
    double _begin = 0;
    double _end = 0;
    // Until a ball could first touch a part, the safe bins stay as they are: worked out at the
    // first asking, for the margin asked.
    float _firstTouch = 0;  // relative to `_time`
    mutable float _aheadMargin = -1;
    mutable std::bitset<kBins> _safeAhead;
};

}  // namespace Tarvo
