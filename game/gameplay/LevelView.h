#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/OrientedShape2D.h"
#include "game/data/LaserShape.h"

namespace Tarvo {

class Collision;
class GameController;
class Move;
class PlayerController;

/// What a player can read of the level being played: the ring with its two balls and every
/// laser line in flight, with the shapes of their colliders. It reads the scene and never
/// changes it. Lines are looked for only after a wave has left, since only waves make them, so
/// a frame with nothing new costs a few reads per line.
class LevelView {
public:
    /// One ball of the ring, placed by the ring's angle.
    struct Ball {
        float distance = 0;  // from the ring's centre, world units
        float offset = 0;    // its angle on the ring relative to the ring's angle, degrees
        float radius = 0;    // world units
        int type = 0;        // colour type: the lines it breaks
        Engine::Ref<Collision> collision;  // dead once the ball has died
    };

    /// One collider of a line that a ball can meet.
    struct Part {
        Engine::OrientedShape2D shape;  // world units; centre relative to the line's position
        int type = 0;                   // its obstacle's colour type
        int segment = -1;               // the breakable segment it belongs to, or -1
    };

    struct Line {
        Engine::Ref<Move> move;
        int number = 0;   // in launch order within the level, from 0
        int wave = 0;     // index of its wave in the level plan
        int pattern = 0;  // index of that wave's pattern in the designer data
        LaserShape shape = LaserShape::Normal;
        std::vector<Part> parts;
        int segments = 0;  // breakable segments; parts name them 0 to segments - 1
        // As read after the last frame:
        Engine::Vector2 position{0, 0};   // world units
        Engine::Vector2 velocity{0, 0};   // world units per second
        Engine::Vector2 direction{0, 0};  // inward unit direction
        float speed = 0;                  // world units per second
        float age = 0;                    // seconds since launch (returning lines only)
        float reverseTime = 0;            // seconds after launch it turns back; <= 0 never
        /// The type its parts share (2 for a hole line), for reports.
        int Type() const { return parts.empty() ? 0 : parts.front().type; }
        /// The farthest its parts reach from its position, world units.
        float Extent() const;
    };

    /// Reads the scene after a frame. False, with nothing read, while no level is loaded. A new
    /// level (a new controller) starts the view afresh.
    bool Refresh();

    /// The last refresh found a level it had not seen before.
    bool NewLevel() const { return _newLevel; }
    /// True from the refresh that found a level until the next level.
    bool HasLevel() const;
    GameController* Controller() const;
    PlayerController* Player() const;

    Engine::Vector2 RingCentre() const { return _ringCentre; }
    /// The ring's angle as the player controller holds it (never wrapped), degrees.
    float RingAngle() const;
    const std::vector<Ball>& Balls() const { return _balls; }
    /// Centre of `ball` when the ring stands at `angle` degrees.
    Engine::Vector2 BallCentre(const Ball& ball, float angle) const;
    /// The farthest any ball reaches from the ring's centre, world units.
    float Reach() const { return _reach; }

    /// Lines in flight after the last frame, in launch order.
    const std::vector<Line>& Lines() const { return _lines; }
    /// Lines that went away during the last frame, as they were read the frame before.
    const std::vector<Line>& Gone() const { return _gone; }
    /// Lines launched during the last frame (their numbers are the last in `Lines`).
    int Launched() const { return _launched; }
    /// Waves launched so far in this level.
    int Waves() const { return _waves; }

private:
    void BeginLevel(GameController& controller);
    void FindNewLines(const GameController& controller);

    Engine::Ref<GameController> _controller;
    Engine::Ref<PlayerController> _player;
    Engine::Vector2 _ringCentre{0, 0};
    std::vector<Ball> _balls;
    float _reach = 0;
    std::vector<Line> _lines;
    std::vector<Line> _gone;
    int _launched = 0;
    int _waves = 0;
    int _numbered = 0;
    bool _newLevel = false;
};

}  // namespace Tarvo
