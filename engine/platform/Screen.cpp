#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// One per engine, so each test's engine starts as the same phone.
struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 0;
    Rect safeArea;  // empty: the whole screen
};

State& TheState() {
    return Runtime::Current().Extension<State>();
}

}  // namespace

int Screen::Width() { return TheState().width; }
int Screen::Height() { return TheState().height; }
float Screen::Dpi() { return TheState().dpi; }

Rect Screen::SafeArea() {
    const State& s = TheState();
    if (s.safeArea.width <= 0 || s.safeArea.height <= 0)
        return {0, 0, float(s.width), float(s.height)};
    float x0 = std::clamp(s.safeArea.x, 0.0f, float(s.width));
    float y0 = std::clamp(s.safeArea.y, 0.0f, float(s.height));
    float x1 = std::clamp(s.safeArea.XMax(), 0.0f, float(s.width));
    float y1 = std::clamp(s.safeArea.YMax(), 0.0f, float(s.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSize(int width, int height) {
    TheState().width = std::max(1, width);
    TheState().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { TheState().dpi = std::max(0.0f, dpi); }
void Screen::SetSafeArea(Rect area) { TheState().safeArea = area; }

}  // namespace Engine
