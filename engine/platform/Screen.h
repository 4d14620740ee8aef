#pragma once

#include "engine/core/Rect.h"

namespace Engine {

/// The size of the surface the game draws on, in pixels, and the part of it that no notch,
/// rounded corner or system bar covers. The window backend keeps it current; headless runs
/// keep a portrait phone's 1080 × 1920 unless a test sets another. Kept by the current runtime.
class Screen {
public:
    /// Widths of the bands along the screen's edges that something covers, in pixels.
    struct Insets {
        float top = 0, bottom = 0, left = 0, right = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };

    static int Width();
    static int Height();
    /// Dots per inch of the display; 0 when unknown.
    static float Dpi();
    /// In pixels, origin at the bottom-left corner; the whole screen unless set.
    static Rect SafeArea();

    /// Called by backends and tests. Sizes below 1 are taken as 1. A safe area set before
    /// stays as it is; call `SetSafeArea` again after a resize when it depends on the size.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    /// Clipped to the screen; an empty rectangle means "the whole screen". Drops insets set
    /// before.
    static void SetSafeArea(Rect area);
    /// The safe area becomes the screen less these bands, and follows later resizes; negative
    /// widths count as 0. This is how a desktop run simulates a phone's notch.
    static void SetSafeAreaInsets(Insets pixels);
};

}  // namespace Engine
