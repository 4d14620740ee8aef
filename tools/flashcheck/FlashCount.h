#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FlashCheck {

/// What the photosensitivity limits allow. A general flash is a pair of opposing changes of
/// relative luminance of at least `generalChange` (of the maximum, 1) where the darker state is
/// below `darkerBelow`. A red flash is a pair of opposing changes of the red amount
/// max(0, R − G − B) (display values 0 to 1) of at least `redChange`, either state saturated
/// red (R / (R + G + B) of at least `saturatedRed`). A second fails when more than
/// `mostFlashes` flashes of either kind cover `area` or more of the screen.
struct Limits {
    double generalChange = 0.10;
    double darkerBelow = 0.80;
    // (R − G − B) × 320 changing by more than 20: the red measure of the broadcast guidelines
    // the console makers' rules come from, about 6 % of full red, below the general 10 %.
    double redChange = 20.0 / 320.0;
    double saturatedRed = 0.8;
    int mostFlashes = 3;
    double area = 0.25;
};

/// One cell of a frame (a block of pixels): its relative luminance and, from its display
/// values, the red amount and the red share.
struct Cell {
    float luminance = 0;
    float red = 0;
    float redShare = 0;
};

/// An RGBA8 picture of display values as cells of `block` × `block` pixels (smaller at the
/// right and bottom edges), each the average of its pixels' light.
std::vector<Cell> CellsOf(const uint8_t* rgba, int width, int height, int block);

/// The figures of one kind of flash over one window of frames.
struct FlashFigures {
    /// The most flashes that at least `Limits::area` of the screen reaches.
    int flashes = 0;
    /// The share of the screen that flashes more than `Limits::mostFlashes` times.
    double failingShare = 0;
    /// The share of the screen that flashes at all.
    double flashingShare = 0;
};

struct WindowFigures {
    int64_t firstFrame = 0;
    int64_t lastFrame = 0;  // inclusive
    FlashFigures general;
    FlashFigures red;
    bool fails = false;
};

/// Counts each cell's flashes through a sequence of frames of the same size.
class FlashCounter {
public:
    FlashCounter(size_t cells, Limits limits = {});

    /// The next frame; it must have as many cells as the first.
    void Add(const std::vector<Cell>& frame);
    int64_t Frames() const { return int64_t(m_generalChanges.size()); }
    /// Every window of `length` frames, one starting at each frame (a single window of all
    /// frames when there are fewer).
    std::vector<WindowFigures> Windows(int length) const;

private:
    // A cell's last swing: where it started, how far it went, which way, and whether it has
    // counted as a change.
    struct Swing {
        float base = 0, peak = 0;
        float baseShare = 0, peakShare = 0;
        int direction = 0;
        bool counted = false;
        bool started = false;
    };
    // Whether this frame's value ends a change that counts.
    bool Step(Swing& swing, float value, float share, double threshold, bool red) const;

    Limits m_limits;
    size_t m_cells;
    std::vector<Swing> m_general, m_red;
    // By frame: the cells whose change counted there.
    std::vector<std::vector<uint32_t>> m_generalChanges, m_redChanges;
};

/// The window that is worst: failing first, then the larger failing share, then more flashes.
bool Worse(const WindowFigures& a, const WindowFigures& b);

/// One line of a report about a window, its frames given as seconds at `fps`.
std::string Describe(const WindowFigures& window, int fps);

}  // namespace FlashCheck
