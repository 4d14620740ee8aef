/*
 * Works out when the balls of the ring touch the parts of one line that moves in a straight line
 * at constant velocity. The constructor fills a table of contact spans for each angle bin, part
 * and ball, which SafeFrom then reads without further geometry. BrokenBy computes its contacts
 * anew, for an exact angle instead of a bin. Callers pass clock times; the spans count seconds
 * from `_time`, so each query converts first.
 */
#include "game/simulation/LinePassage.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Affine2D.h"

namespace Tarvo {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Ends before any time asked about, so both loops of SafeFrom pass over it without a separate flag
// for no contact.
constexpr ContactSpan kNever{kInfinity, -kInfinity};
// Segments of one line followed apart; the game's lines have one.
constexpr int kTracked = 8;

}  // namespace

LinePassage::LinePassage(const LevelView& p_view, const LevelView::Line& p_line, double p_time)
    : _number(p_line.number),
      _time(p_time),
      _position(p_line.position),
      _velocity(p_line.velocity),
      _ringCentre(p_view.RingCentre()),
      _balls(p_view.Balls()),
      _parts(p_line.parts),
      _segments(p_line.segments) {
    // One part outside any segment makes the whole line unbreakable. The count is tested too,
    // since all_of is true for an empty list.
    _breakable = _segments > 0 && std::all_of(_parts.begin(), _parts.end(),
                                              [](const auto& part) { return part.segment >= 0; });
    // Ordered by bin, then part, then ball: with 2 parts and 3 balls, bin 4, part 1, ball 2 is at
    // (4 * 2 + 1) * 3 + 2 = 29.
    _spans.resize(static_cast<size_t>(kBins) * _parts.size() * _balls.size(), kNever);
    for (int bin = 0; bin < kBins; ++bin)
        for (size_t b = 0; b < _balls.size(); ++b) {
            const Engine::Vector2 centre = p_view.BallCentre(_balls[b], bin * kDegreesPerBin);
            for (size_t p = 0; p < _parts.size(); ++p) {
                Engine::OrientedShape2D shape = _parts[p].shape;
                shape.centre += _position;
                if (auto span = ContactWhileMoving(shape, _velocity, centre, _balls[b].radius))
                    _spans[(static_cast<size_t>(bin) * _parts.size() + p) * _balls.size() + b] =
                        *span;
            }
        }

    // The ring's reach, whatever its angle.
    float begin = kInfinity;
    float end = -kInfinity;
    for (const LevelView::Part& part : _parts) {
        Engine::OrientedShape2D shape = part.shape;
        shape.centre += _position;
        if (auto span = ContactWhileMoving(shape, _velocity, _ringCentre, p_view.Reach())) {
            begin = std::min(begin, span->begin);
            end = std::max(end, span->end);
        }
    }
    const float speed2 = glm::dot(_velocity, _velocity);
    // A breakable line stops counting when its position is nearest the ring's centre: at (-3, 0)
    // from it, moving at (1.5, 0), that is 4.5 / 2.25 = 2 s. A line standing still would divide by
    // zero.
    if (_breakable && speed2 > 0)
        end = std::min(end, -glm::dot(_position - _ringCentre, _velocity) / speed2);
    // A line that never comes within reach keeps an empty interval, from plus to minus infinity.
    _begin = begin == kInfinity ? kInfinity : _time + begin;
    _end = _begin == kInfinity ? -kInfinity : _time + end;
}

bool LinePassage::SafeFrom(int p_bin, double p_from, float p_margin) const {
    const float from = static_cast<float>(p_from - _time);
    float broken[kTracked];
    std::fill(broken, broken + kTracked, kInfinity);
    for (size_t p = 0; p < _parts.size(); ++p) {
        const int segment = _parts[p].segment;
        if (segment < 0 || segment >= kTracked) continue;
        for (size_t b = 0; b < _balls.size(); ++b) {
            // A ball of the part's own type breaks its segment at first touch, but not before
            // `from`: a span of 0.2 to 0.9 asked from 0.5 breaks it at 0.5.
            const ContactSpan& span = Span(p_bin, p, b);
            if (_balls[b].type == _parts[p].type && span.end >= from)
                broken[segment] = std::min(broken[segment], std::max(span.begin, from));
        }
    }
    for (size_t p = 0; p < _parts.size(); ++p) {
        const int segment = _parts[p].segment;
        // Parts without a tracked segment count as never broken, so a touch by a ball of another
        // type fails the angle.
        const float brokenAt = segment >= 0 && segment < kTracked ? broken[segment] : kInfinity;
        for (size_t b = 0; b < _balls.size(); ++b) {
            const ContactSpan& span = Span(p_bin, p, b);
            if (_balls[b].type == _parts[p].type || span.end < from) continue;
            // With a break at 0.5 and a margin of 0.05, another type touching at 0.52 fails the
            // angle, while one at 0.6 finds the segment gone.
            if (std::max(span.begin, from) < brokenAt + p_margin) return false;
        }
    }
    return true;
}

bool LinePassage::BrokenBy(float p_angle, double p_at) const {
    if (!_breakable) return false;
    const float at = static_cast<float>(p_at - _time);
    bool met[kTracked] = {};
    for (const LevelView::Part& part : _parts)
        for (const LevelView::Ball& ball : _balls) {
            // `_breakable` has ruled out negative segments, so `met` needs a check at its upper
            // bound alone.
            if (ball.type != part.type || part.segment >= kTracked) continue;
            Engine::OrientedShape2D shape = part.shape;
            shape.centre += _position;
            const Engine::Vector2 centre =
                _ringCentre + Engine::Affine2D::CosSin(p_angle + ball.offset) * ball.distance;
            if (auto touch = ContactWhileMoving(shape, _velocity, centre, ball.radius);
                touch && touch->begin <= at)
                met[part.segment] = true;
        }
    for (int s = 0; s < std::min(_segments, kTracked); ++s)
        if (!met[s]) return false;
    return true;
}

}  // namespace Tarvo
