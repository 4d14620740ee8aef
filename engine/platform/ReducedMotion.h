#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// The player's choice about motion that can trouble some players (camera shake, flashes,
/// distortion): calmed always, never, or as the desktop asks.
enum class MotionChoice : int {
    Off = 0,
    On = 1,
    FollowSystem = 2,
};

/// Whether to calm motion. The choice is kept in the preferences ("reducedMotion"; following
/// the system when none is kept); a run may set one of its own that is not kept. Following the
/// system asks the desktop once a process; a desktop that says nothing leaves motion as it is.
class ReducedMotion {
public:
    ReducedMotion() = delete;

    static MotionChoice Choice();
    /// Kept in the preferences, and applied at once.
    static void SetChoice(MotionChoice choice);
    /// For this engine's run only, over what the preferences keep; nothing: theirs again.
    static void SetChoiceForRun(std::optional<MotionChoice> choice);

    /// Motion is calmed now.
    static bool Active();

    /// "off", "on" or "system"; nothing for another name.
    static std::optional<MotionChoice> Named(std::string_view name);
    static std::string_view Name(MotionChoice choice);
};

/// Whether the desktop asks for fewer animations (GNOME's `enable-animations` off, read
/// through GSettings); false where it has no such setting or the build has no GIO.
bool DesktopAsksForReducedMotion();

}  // namespace Engine
