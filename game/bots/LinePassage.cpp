/*
 * Predicts the contacts between a moving line and the ring's balls, then answers questions from
 * the stored result. The constructor works out one contact span for each bin, part and ball, with
 * the line keeping its velocity. `SafeFrom`, `SafeBinsFrom` and `BrokenBy` only look these spans
 * up, after turning game clock times into seconds since the sighting. A ball of a part's own type
 * breaks its segment; contact with another type makes a bin unsafe.
 */
#include "game/bots/LinePassage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/Affine2D.h"

namespace Tarvo {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Begins after and ends before every finite moment, so minimums of begins and tests against a time
// pass over it without a special case.
constexpr ContactSpan kNever{kInfinity, -kInfinity};
// Segments of one line followed apart; the game's lines have one.
constexpr int kTracked = 8;

}  // namespace

int LinePassage::BinOf(float p_angle) {
    // Adding 0.5 before the floor rounds to the nearest bin. -10 degrees gives -5, wrapped to 175;
    // 359.5 gives 180, wrapped to 0.
    const int bin = static_cast<int>(std::floor(p_angle / kDegreesPerBin + 0.5f)) % kBins;
    return bin < 0 ? bin + kBins : bin;
}

LinePassage::LinePassage(const LevelView& p_view, const LevelView::Line& p_line, double p_time)
    : _number(p_line.number),
      _time(p_time),
      _position(p_line.position),
      _velocity(p_line.velocity),
      _ringCentre(p_view.RingCentre()),
      _balls(p_view.Balls()),
      _parts(p_line.parts),
      _segments(p_line.segments) {
    _breakable = _segments > 0 && std::all_of(_parts.begin(), _parts.end(),
                                              [](const auto& part) { return part.segment >= 0; });
    _spans.resize(static_cast<size_t>(kBins) * _parts.size() * _balls.size(), kNever);
    static const std::array<Engine::Vector2, kBins> kBinDirections = [] {
        std::array<Engine::Vector2, kBins> directions;
        for (int bin = 0; bin < kBins; ++bin)
            directions[bin] = Engine::Affine2D::CosSin(bin * kDegreesPerBin);
        return directions;
    }();
    for (size_t b = 0; b < _balls.size(); ++b) {
        // Each ball's place on the ring turns the bin's direction by its offset.
        const Engine::Vector2 offset = Engine::Affine2D::CosSin(_balls[b].offset);
        for (int bin = 0; bin < kBins; ++bin) {
            const Engine::Vector2 d = kBinDirections[bin];
            const Engine::Vector2 centre =
                _ringCentre +
                Engine::Vector2(d.x * offset.x - d.y * offset.y, d.y * offset.x + d.x * offset.y) *
                    _balls[b].distance;
            for (size_t p = 0; p < _parts.size(); ++p) {
                Engine::OrientedShape2D shape = _parts[p].shape;
                shape.centre += _position;
                if (auto span = ContactWhileMoving(shape, _velocity, centre, _balls[b].radius))
                    _spans[(static_cast<size_t>(bin) * _parts.size() + p) * _balls.size() + b] =
                        *span;
            }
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
    _firstTouch = kInfinity;
    for (const ContactSpan& span : _spans) _firstTouch = std::min(_firstTouch, span.begin);
    const float speed2 = glm::dot(_velocity, _velocity);
    // A breakable line is done at its closest approach to the centre: 6 units away and heading
    // straight for it at 3 units per second, that is 18 / 9 = 2 s. A line at rest would divide by
    // zero.
    if (_breakable && speed2 > 0)
        end = std::min(end, -glm::dot(_position - _ringCentre, _velocity) / speed2);
    _begin = begin == kInfinity ? kInfinity : _time + begin;
    _end = _begin == kInfinity ? -kInfinity : _time + end;
}

// The first pass finds when each segment breaks, which must be complete before the second compares
// foreign contacts with it. Contacts over before `from` count for nothing; those under way count
// from `from`. With `from` 1.0, margin 0.1 and the own ball touching from 0.8 to 1.3, the segment
// breaks at 1.0: a foreign contact at 1.05 fails, one at 1.2 passes. Segments not tracked stay at
// infinity, so a foreign contact with them fails.
bool LinePassage::SafeFrom(int p_bin, double p_from, float p_margin) const {
    const float from = static_cast<float>(p_from - _time);
    float broken[kTracked];
    std::fill(broken, broken + kTracked, kInfinity);
    for (size_t p = 0; p < _parts.size(); ++p) {
        const int segment = _parts[p].segment;
        if (segment < 0 || segment >= kTracked) continue;
        for (size_t b = 0; b < _balls.size(); ++b) {
            const ContactSpan& span = Span(p_bin, p, b);
            if (_balls[b].type == _parts[p].type && span.end >= from)
                broken[segment] = std::min(broken[segment], std::max(span.begin, from));
        }
    }
    for (size_t p = 0; p < _parts.size(); ++p) {
        const int segment = _parts[p].segment;
        const float brokenAt = segment >= 0 && segment < kTracked ? broken[segment] : kInfinity;
        for (size_t b = 0; b < _balls.size(); ++b) {
            const ContactSpan& span = Span(p_bin, p, b);
            if (_balls[b].type == _parts[p].type || span.end < from) continue;
            if (std::max(span.begin, from) < brokenAt + p_margin) return false;
        }
    }
    return true;
}

std::bitset<LinePassage::kBins> LinePassage::SafeBinsFrom(double p_from, float p_margin) const {
    const bool ahead = AheadOfTouch(p_from);
    // Before the first touch no span has begun, so clamping to `from` changes nothing and the
    // answer depends on the margin alone. One margin is kept; asking for another replaces it.
    if (ahead && p_margin == _aheadMargin) return _safeAhead;
    std::bitset<kBins> safe;
    for (int bin = 0; bin < kBins; ++bin) safe[bin] = SafeFrom(bin, p_from, p_margin);
    if (ahead) {
        _safeAhead = safe;
        _aheadMargin = p_margin;
    }
    return safe;
}

bool LinePassage::BrokenBy(float p_angle, double p_at) const {
    // Also guards the indexing below: past this point no part has a negative segment.
    if (!_breakable) return false;
    const float at = static_cast<float>(p_at - _time);
    const int bin = BinOf(p_angle);  // the ring at the nearest angle looked at
    bool met[kTracked] = {};
    // Only the begin of a span is compared, so a contact already over still counts as having met
    // the segment.
    for (size_t p = 0; p < _parts.size(); ++p)
        for (size_t b = 0; b < _balls.size(); ++b)
            if (_balls[b].type == _parts[p].type && _parts[p].segment < kTracked &&
                Span(bin, p, b).begin <= at)
                met[_parts[p].segment] = true;
    for (int s = 0; s < std::min(_segments, kTracked); ++s)
        if (!met[s]) return false;
    return true;
}

}  // namespace Tarvo
