#pragma once

namespace Tarvo {

/// Holds a run at one level: sets the profile back to that level and to the difficulty it had
/// at the start, as soon as an attempt's profile update is saved, before the end-of-level
/// screen leads on to the next attempt. A level of 0 holds nothing.
class LevelHold {
public:
    /// From the profile as it is now.
    explicit LevelHold(int p_level);
    int Level() const { return _level; }
    void Apply() const;

private:
    int _level;
    float _difficulty;
};

}  // namespace Tarvo
