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
    Rect safeArea;  // empty: the whole screen, less `insets`
    Screen::Insets insets;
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
    Rect area = s.safeArea;
    if (area.width <= 0 || area.height <= 0)
        area = {s.insets.left, s.insets.bottom, float(s.width) - s.insets.left - s.insets.right,
                float(s.height) - s.insets.bottom - s.insets.top};
    const float x0 = std::clamp(area.x, 0.0f, float(s.width));
    const float y0 = std::clamp(area.y, 0.0f, float(s.height));
    // Bands that meet leave an empty area where they meet, not a negative one.
    const float x1 = std::clamp(area.XMax(), x0, float(s.width));
    const float y1 = std::clamp(area.YMax(), y0, float(s.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSize(int width, int height) {
    TheState().width = std::max(1, width);
    TheState().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { TheState().dpi = std::max(0.0f, dpi); }
void Screen::SetSafeArea(Rect area) {
    TheState().safeArea = area;
    TheState().insets = {};
}

void Screen::SetSafeAreaInsets(Insets pixels) {
    TheState().safeArea = {};
    TheState().insets = {std::max(0.0f, pixels.top), std::max(0.0f, pixels.bottom),
                         std::max(0.0f, pixels.left), std::max(0.0f, pixels.right)};
}

}  // namespace Engine
