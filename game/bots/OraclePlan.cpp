#include "game/bots/OraclePlan.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/gameplay/Move.h"

namespace Tarvo {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// What a way through costs: each degree turned, and each frame spent close to an angle at
// which a ball would touch a line it must not (per bin of clearance short of `kClearBins`).
constexpr float kTurnCost = 0.01f;
constexpr int kClearBins = 4;
constexpr float kCloseCost = 1.0f;
constexpr int kBins = OraclePlan::kBins;
constexpr int kMaskBits = 64;

float Turn(float p_from, float p_to) {
    return std::remainder(p_to - p_from, 360.0f);
}

int Wrap(int p_bin) {
    return ((p_bin % kBins) + kBins) % kBins;
}

// Where one line will be after each coming frame, as its own motion moves it.
struct Future {
    const LevelView::Line* line = nullptr;
    int firstBit = -1;  // mask bit of its segment 0; -1 when it has none or no bits are left
    std::vector<Engine::Vector2> at;  // after frames 1, 2, ...; it is gone after the last
    int firstNear = 0;                // frames in which it may touch a ball, from 1
    int lastNear = -1;
};

Future Foresee(const LevelView& p_view, const LevelView::Line& p_line, float p_frame) {
    Future future;
    future.line = &p_line;
    const float near = p_view.Reach() + p_line.Extent();
    const Engine::Vector2 centre = p_view.RingCentre();
    Engine::Vector2 position = p_line.position;
    float age = p_line.age;
    future.firstNear = OraclePlan::kMostFrames + 1;
    for (int frame = 1; frame <= OraclePlan::kMostFrames; ++frame) {
        // As `Move` steps it.
        float sign = 1;
        if (p_line.reverseTime > 0) {
            age += p_frame;
            if (age > p_line.reverseTime) sign = -1;
        }
        position = position + p_line.direction * (p_line.speed * p_frame * sign);
        future.at.push_back(position);
        const Engine::Vector2 from = position - centre;
        if (glm::length(from) <= near) {
            future.firstNear = std::min(future.firstNear, frame);
            future.lastNear = frame;
        } else if (glm::dot(from, p_line.direction * sign) > 0) {
            break;  // moving away beyond reach: done with the ring
        }
        if (p_line.reverseTime > 0 && age > Move::kLifetimeOfReturningLine) break;
    }
    return future;
}

struct Entry {
    uint64_t mask = 0;  // segments broken
    std::array<float, kBins> cost;
    std::array<int16_t, kBins> fromBin;
    std::array<int16_t, kBins> fromEntry;
    explicit Entry(uint64_t p_mask) : mask(p_mask) {
        cost.fill(kInfinity);
        fromBin.fill(-1);
        fromEntry.fill(-1);
    }
};

Entry& EntryFor(std::vector<Entry>& p_layer, uint64_t p_mask) {
    for (Entry& entry : p_layer)
        if (entry.mask == p_mask) return entry;
    return p_layer.emplace_back(p_mask);
}

// The contacts of one frame for every bin, with some segments broken. What touches what is
// worked out once a frame (`Prepare`); each set of broken segments then only leaves some of it
// out (`Judge`).
class FrameContacts {
public:
    FrameContacts(const LevelView& p_view, const std::vector<Future>& p_futures,
                  TouchBins& p_touchBins)
        : _view(p_view), _futures(p_futures), _touchBins(p_touchBins) {
        _touchBins.UseBallsOf(p_view);
        for (int bin = 0; bin < kBins; ++bin)
            for (const LevelView::Ball& ball : p_view.Balls())
                _balls.push_back({p_view.BallCentre(ball, bin * OraclePlan::kDegreesPerBin),
                                  {0, 0},
                                  {0, 0},
                                  ball.radius});
    }

    /// Finds, for frame `p_frame`, the bins at which each part near the ring touches a ball,
    /// and the most bins the ring may turn into it (`SweepFreeStep`, up to `p_step`).
    void Prepare(int p_frame, int p_step) {
        _touches.clear();
        _flags = 0;
        const std::vector<LevelView::Ball>& balls = _view.Balls();
        for (const Future& future : _futures) {
            if (p_frame < future.firstNear || p_frame > future.lastNear) continue;
            const Engine::Vector2 position = future.at[p_frame - 1];
            for (const LevelView::Part& part : future.line->parts) {
                const int bit = part.segment >= 0 && future.firstBit >= 0 &&
                                        future.firstBit + part.segment < kMaskBits
                                    ? future.firstBit + part.segment
                                    : -1;
                const uint64_t flag = bit >= 0 ? uint64_t{1} << bit : 0;
                Engine::OrientedShape2D shape = part.shape;
                shape.centre += position;
                for (size_t b = 0; b < balls.size(); ++b) {
                    const bool breaks = balls[b].type == part.type;
                    if (breaks && flag == 0) continue;  // breaks nothing that is followed
                    const TouchBins::Bins& bins = _touchBins.Of(shape, b, [&] {
                        TouchBins::Bins found;
                        const auto [first, count] = BinsNear(balls[b], shape);
                        for (int i = 0; i < count; ++i) {
                            const int bin = Wrap(first + i);
                            if (Ball(bin, b).Overlaps(shape)) found.set(static_cast<size_t>(bin));
                        }
                        return found;
                    });
                    if (bins.none()) continue;
                    _flags |= flag;
                    _touches.push_back({flag, breaks, bins});
                }
            }
        }
        _turnable = SweepFreeStep(p_frame, p_step);
        _judged = false;
    }

    /// Fills which bins survive the prepared frame with the segments of `p_mask` broken, what
    /// each breaks, and how far each is from a bin that does not survive. A bin's breaks are
    /// only of use while it survives.
    void Judge(uint64_t p_mask) {
        const uint64_t key = p_mask & _flags;  // the rest of the mask changes nothing here
        if (_judged && key == _judgedKey) return;
        _judged = true;
        _judgedKey = key;
        std::bitset<kBins> dead;
        _breaks.fill(0);
        for (const Touch& touch : _touches) {
            if (touch.flag & p_mask) continue;  // broken already
            if (!touch.breaks) {
                dead |= touch.bins;
                continue;
            }
            for (int bin = 0; bin < kBins; ++bin)
                if (touch.bins[static_cast<size_t>(bin)]) _breaks[bin] |= touch.flag;
        }
        _clearance.fill(kClearBins);
        for (int bin = 0; bin < kBins; ++bin) _alive[bin] = !dead[static_cast<size_t>(bin)];
        if (dead.none()) return;
        for (int bin = 0; bin < kBins; ++bin) {
            if (_alive[bin]) continue;
            for (int d = -kClearBins + 1; d < kClearBins; ++d) {
                int& clear = _clearance[Wrap(bin + d)];
                clear = std::min(clear, std::abs(d));
            }
        }
    }

    /// The most bins the ring may turn into the prepared frame.
    int Turnable() const { return _turnable; }
    bool Alive(int p_bin) const { return _alive[p_bin]; }
    uint64_t Breaks(int p_bin) const { return _breaks[p_bin]; }
    float CloseCost(int p_bin) const { return kCloseCost * (kClearBins - _clearance[p_bin]); }

private:
    // Where one ball touches one part of a line, at which bins.
    struct Touch {
        uint64_t flag;  // the part's segment in the masks; 0 for a part no mask breaks
        bool breaks;    // the ball is of the part's type
        TouchBins::Bins bins;
    };

    // The most bins the ring may turn into frame `p_frame`, up to `p_step`, so that no ball
    // moves against a line near it by more than the physics tests at the ends of a frame: beyond
    // half their widths together it sweeps the motion, which the tests here do not.
    int SweepFreeStep(int p_frame, int p_step) const {
        int step = p_step;
        for (const Future& future : _futures) {
            if (p_frame < future.firstNear || p_frame > future.lastNear || p_frame < 2) continue;
            const float lineStep = glm::length(future.at[p_frame - 1] - future.at[p_frame - 2]);
            for (const LevelView::Part& part : future.line->parts)
                for (const LevelView::Ball& ball : _view.Balls()) {
                    const float room = 0.5f * (2 * ball.radius + part.shape.MinWidth()) - lineStep;
                    if (room <= 0 || ball.distance <= 0) continue;  // swept whatever the ring does
                    const float turn = 2 * std::asin(std::min(room / (2 * ball.distance), 1.0f)) /
                                       Engine::kDegreesToRadians;
                    step = std::min(step, static_cast<int>(turn / OraclePlan::kDegreesPerBin));
                }
        }
        return step;
    }

    // The bins (the first, and how many from it round the circle) at which `p_ball` may reach
    // `p_shape`: where its centre comes within the shape's reach plus its radius.
    std::pair<int, int> BinsNear(const LevelView::Ball& p_ball,
                                 const Engine::OrientedShape2D& p_shape) const {
        const Engine::Vector2 towards = p_shape.centre - _view.RingCentre();
        const float distance = glm::length(towards);
        const float reach =
            glm::length(p_shape.a) + glm::length(p_shape.b) + p_shape.radius + p_ball.radius;
        if (distance + p_ball.distance <= reach || distance == 0 || p_ball.distance == 0)
            return {0, kBins};
        const float cosine =
            (p_ball.distance * p_ball.distance + distance * distance - reach * reach) /
            (2 * p_ball.distance * distance);
        if (cosine > 1) return {0, 0};
        if (cosine < -1) return {0, kBins};
        const float half = std::acos(cosine) / Engine::kDegreesToRadians;
        const float centre =
            std::atan2(towards.y, towards.x) / Engine::kDegreesToRadians - p_ball.offset;
        // One bin more on each side for the rounding of the arc's ends.
        const int first =
            static_cast<int>(std::floor((centre - half) / OraclePlan::kDegreesPerBin)) - 1;
        const int last =
            static_cast<int>(std::ceil((centre + half) / OraclePlan::kDegreesPerBin)) + 1;
        return {Wrap(first), std::min(last - first + 1, kBins)};
    }

    const Engine::OrientedShape2D& Ball(int p_bin, size_t p_ball) const {
        return _balls[static_cast<size_t>(p_bin) * _view.Balls().size() + p_ball];
    }

    const LevelView& _view;
    const std::vector<Future>& _futures;
    TouchBins& _touchBins;
    std::vector<Engine::OrientedShape2D> _balls;  // by bin, then ball
    std::vector<Touch> _touches;  // of the prepared frame
    uint64_t _flags = 0;          // every segment that touches a ball in it
    int _turnable = 0;
    bool _judged = false;  // what the arrays below hold: the prepared frame with `_judgedKey`
    uint64_t _judgedKey = 0;
    std::array<bool, kBins> _alive{};
    std::array<uint64_t, kBins> _breaks{};
    std::array<int, kBins> _clearance{};
};

}  // namespace

OraclePlan::OraclePlan(const LevelView& p_view, float p_angle, float p_frame, float p_maxTurn,
                       TouchBins& p_touches)
    : _start(p_angle) {
    std::vector<Future> futures;
    int bits = 0;
    int first = kMostFrames + 1;
    int last = 0;
    for (const LevelView::Line& line : p_view.Lines()) {
        Future future = Foresee(p_view, line, p_frame);
        if (future.lastNear < 0) continue;
        if (line.segments > 0 && bits + line.segments <= kMaskBits) {
            future.firstBit = bits;
            bits += line.segments;
        }
        const uint64_t bits =
            future.firstBit < 0
                ? 0
                : ((line.segments >= kMaskBits ? ~uint64_t{0} : (uint64_t{1} << line.segments) - 1)
                   << future.firstBit);
        _followed.push_back({line.number, bits, future.lastNear});
        first = std::min(first, future.firstNear);
        last = std::max(last, future.lastNear);
        futures.push_back(std::move(future));
    }
    if (futures.empty()) return;  // nothing to meet: hold still

    const int step = std::min(static_cast<int>(p_maxTurn / kDegreesPerBin + 1e-4f), kBins / 2);
    FrameContacts contacts(p_view, futures, p_touches);
    std::vector<std::vector<Entry>> layers;  // frames first .. last
    layers.reserve(static_cast<size_t>(last - first + 1));

    // Until the first line comes near, any angle in reach will do.
    {
        std::vector<Entry>& layer = layers.emplace_back();
        contacts.Prepare(first, step);
        contacts.Judge(0);
        const float reach = p_maxTurn * static_cast<float>(first);
        for (int bin = 0; bin < kBins; ++bin) {
            const float turn = std::abs(Turn(p_angle, bin * kDegreesPerBin));
            if (turn > reach || !contacts.Alive(bin)) continue;
            Entry& entry = EntryFor(layer, contacts.Breaks(bin));
            entry.cost[bin] = kTurnCost * turn + contacts.CloseCost(bin);
        }
    }
    std::vector<float> padded(static_cast<size_t>(kBins + 2 * step));
    std::vector<float> turnCost(static_cast<size_t>(step + 1));
    for (int d = 0; d <= step; ++d) turnCost[d] = kTurnCost * kDegreesPerBin * static_cast<float>(d);
    std::array<float, kBins> best;
    std::array<int, kBins> bestOffset;
    for (int frame = first + 1; frame <= last && !layers.back().empty(); ++frame) {
        const std::vector<Entry>& from = layers.back();
        std::vector<Entry> next;
        next.reserve(from.size() + 2);
        contacts.Prepare(frame, step);
        const int turnable = contacts.Turnable();
        for (size_t e = 0; e < from.size(); ++e) {
            const Entry& source = from[e];
            contacts.Judge(source.mask);
            // The costs round the circle, with `step` bins more at each end.
            std::copy(source.cost.begin(), source.cost.end(), padded.begin() + step);
            std::copy(source.cost.end() - step, source.cost.end(), padded.begin());
            std::copy(source.cost.begin(), source.cost.begin() + step, padded.end() - step);
            // For each bin the cheapest bin to come from: staying wins a tie, then the smaller
            // turn.
            const float* around = &padded[static_cast<size_t>(step)];
            for (int bin = 0; bin < kBins; ++bin) best[bin] = around[bin], bestOffset[bin] = 0;
            for (int d = 1; d <= turnable; ++d) {
                const float turn = turnCost[d];
                for (const int offset : {d, -d}) {
                    // Without branches, so that it runs on several bins at once.
                    const float* shifted = around + offset;
                    for (int bin = 0; bin < kBins; ++bin) {
                        const float cost = shifted[bin] + turn;
                        const int better = cost < best[bin];
                        best[bin] = std::min(best[bin], cost);
                        bestOffset[bin] += better * (offset - bestOffset[bin]);
                    }
                }
            }
            int lastEntry = -1;  // that of the last bin's mask
            for (int bin = 0; bin < kBins; ++bin) {
                if (!contacts.Alive(bin) || best[bin] == kInfinity) continue;
                const uint64_t mask = source.mask | contacts.Breaks(bin);
                if (lastEntry < 0 || next[static_cast<size_t>(lastEntry)].mask != mask)
                    lastEntry = static_cast<int>(&EntryFor(next, mask) - next.data());
                Entry& to = next[static_cast<size_t>(lastEntry)];
                const float cost = best[bin] + contacts.CloseCost(bin);
                if (cost < to.cost[bin]) {
                    to.cost[bin] = cost;
                    const int fromBin = bin + bestOffset[bin];
                    to.fromBin[bin] = static_cast<int16_t>(fromBin < 0       ? fromBin + kBins
                                                           : fromBin >= kBins ? fromBin - kBins
                                                                              : fromBin);
                    to.fromEntry[bin] = static_cast<int16_t>(e);
                }
            }
        }
        if (next.empty()) {
            _clears = false;
            break;
        }
        layers.push_back(std::move(next));
    }
    if (layers.back().empty()) {  // no angle survives even the first frame near a line
        _clears = false;
        return;
    }

    // The cheapest way through the last frame planned, back to the first.
    int bestEntry = 0;
    int bestBin = 0;
    float bestCost = kInfinity;
    const std::vector<Entry>& end = layers.back();
    for (size_t e = 0; e < end.size(); ++e)
        for (int bin = 0; bin < kBins; ++bin)
            if (end[e].cost[bin] < bestCost)
                bestCost = end[e].cost[bin], bestEntry = static_cast<int>(e), bestBin = bin;
    std::vector<int> bins(layers.size());
    std::vector<uint64_t> masks(layers.size());
    for (size_t layer = layers.size(); layer-- > 0;) {
        bins[layer] = bestBin;
        const Entry& entry = layers[layer][static_cast<size_t>(bestEntry)];
        masks[layer] = entry.mask;
        const int fromBin = entry.fromBin[bestBin];
        bestEntry = entry.fromEntry[bestBin];
        bestBin = fromBin;
    }
    float angle = p_angle;
    _angles.assign(static_cast<size_t>(first - 1),
                   p_angle + Turn(p_angle, bins[0] * kDegreesPerBin));
    _broken.assign(static_cast<size_t>(first - 1), 0);
    for (size_t layer = 0; layer < bins.size(); ++layer) {
        angle += Turn(angle, bins[layer] * kDegreesPerBin);
        _angles.push_back(angle);
        _broken.push_back(masks[layer]);
    }
}

bool OraclePlan::AsExpected(const LevelView& p_view, int p_frame) const {
    const uint64_t broken =
        _broken.empty() ? 0 : _broken[std::clamp<size_t>(p_frame, 1, _broken.size()) - 1];
    for (const Followed& followed : _followed) {
        if (p_frame > followed.lastNear) continue;  // done with the ring: whatever becomes of it
        const bool goneByNow = followed.bits != 0 && (broken & followed.bits) == followed.bits;
        const bool there = std::any_of(
            p_view.Lines().begin(), p_view.Lines().end(),
            [&](const LevelView::Line& line) { return line.number == followed.number; });
        if (there == goneByNow) return false;
    }
    return true;
}

float OraclePlan::AngleAt(int p_frame) const {
    if (_angles.empty()) return _start;
    const size_t index =
        static_cast<size_t>(std::clamp(p_frame, 1, static_cast<int>(_angles.size())));
    return _angles[index - 1];
}

}  // namespace Tarvo
