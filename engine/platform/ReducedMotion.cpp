/*
 * Settles whether motion is calmed by asking in turn the run's own choice, the kept preference and
 * the desktop. Active() goes through Choice() on each call, so a new choice counts at once.
 */
#include "engine/platform/ReducedMotion.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"

namespace Engine {
namespace {

constexpr std::string_view kKey = "reducedMotion";

struct RunChoice {
    std::optional<MotionChoice> choice;
};

}  // namespace

MotionChoice ReducedMotion::Choice() {
    if (const RunChoice* run = Runtime::Current().FindExtension<RunChoice>(); run && run->choice)
        return *run->choice;
    const int kept = Prefs::GetInt(kKey, int(MotionChoice::FollowSystem));
    // The preference can hold any integer: a kept 7 is neither Off nor On, so it reads as
    // FollowSystem.
    return kept == int(MotionChoice::Off) || kept == int(MotionChoice::On)
               ? MotionChoice(kept)
               : MotionChoice::FollowSystem;
}

// While a run choice is set, Choice() still returns that one.
void ReducedMotion::SetChoice(MotionChoice choice) {
    Prefs::SetInt(kKey, int(choice));
}

void ReducedMotion::SetChoiceForRun(std::optional<MotionChoice> choice) {
    Runtime::Current().Extension<RunChoice>().choice = choice;
}

bool ReducedMotion::Active() {
    switch (Choice()) {
        case MotionChoice::Off:
            return false;
        case MotionChoice::On:
            return true;
        case MotionChoice::FollowSystem:
            break;
    }
    // The desktop's answer once a process: it is read at every frame's shake.
    static const bool desktop = DesktopAsksForReducedMotion();
    // Shared by every engine in the process; a desktop setting changed later goes unseen until a
    // restart.
    return desktop;
}

std::optional<MotionChoice> ReducedMotion::Named(std::string_view name) {
    // Matching against Name() keeps one spelling for both directions; case counts, so "On" finds
    // nothing.
    for (MotionChoice choice : {MotionChoice::Off, MotionChoice::On, MotionChoice::FollowSystem})
        if (name == Name(choice)) return choice;
    return std::nullopt;
}

std::string_view ReducedMotion::Name(MotionChoice choice) {
    switch (choice) {
        case MotionChoice::Off:
            return "off";
        case MotionChoice::On:
            return "on";
        case MotionChoice::FollowSystem:
            break;
    }
    return "system";
}

}  // namespace Engine
