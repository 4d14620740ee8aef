/*
 * Turns frames into cells and finds how often each cell flashes within a sliding window. `CellsOf`
 * reduces a frame to luminance and red figures, `FlashCounter::Add` takes the frames in order and
 * records which cells completed a counted change, and `Windows` totals those records. `Worse` and
 * `Describe` then rank and print the windows.
 */
#include "tools/flashcheck/FlashCount.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace FlashCheck {
namespace {

// The sRGB decoding curve, straight near black and a power above; display 0.5 gives about 0.214 of
// full light.
double Linear(double display) {
    return display <= 0.04045 ? display / 12.92 : std::pow((display + 0.055) / 1.055, 2.4);
}

const std::vector<double>& LinearTable() {
    // Built once, on first use; a channel has only 256 values, so no pixel needs its own `pow`.
    static const std::vector<double> table = [] {
        std::vector<double> values(256);
        for (int i = 0; i < 256; ++i) values[size_t(i)] = Linear(i / 255.0);
        return values;
    }();
    return table;
}

// Flashes per cell over a window, kept as a histogram so a window's figures come at once.
class WindowCounts {
public:
    // Every cell starts in bin 0, and the bins always add up to the number of cells.
    WindowCounts(size_t cells, int most) : m_counts(cells, 0), m_histogram(1, cells), m_most(most) {}

    // Moves each listed cell to another bin. A frame must be added with 1 before it is taken out
    // with -1, or a count would drop below zero and index outside the histogram.
    void Change(const std::vector<uint32_t>& cells, int by) {
        for (uint32_t cell : cells) {
            --m_histogram[size_t(m_counts[cell])];
            m_counts[cell] += by;
            if (size_t(m_counts[cell]) >= m_histogram.size()) m_histogram.resize(m_counts[cell] + 1);
            ++m_histogram[size_t(m_counts[cell])];
        }
    }

    // Two opposing changes make a flash.
    FlashFigures Figures(double area) const {
        FlashFigures figures;
        const double cells = double(m_counts.size());
        double atLeast = 0;  // share of cells with at least `changes` changes, going down
        // Walks from the most changes down, so `atLeast` only grows and the first count to reach
        // `area` is the highest. For four cells with 10, 8, 7 and 0 changes, a limit of 3 and an
        // area of 0.25: `flashes` is 5, `failingShare` 0.5 and `flashingShare` 0.75.
        for (size_t changes = m_histogram.size(); changes-- > 1;) {
            atLeast += m_histogram[changes] / cells;
            const int flashes = int(changes / 2);
            if (flashes > m_most) figures.failingShare = atLeast;
            if (flashes >= 1) figures.flashingShare = atLeast;
            if (figures.flashes == 0 && atLeast >= area) figures.flashes = flashes;
        }
        return figures;
    }

private:
    std::vector<int> m_counts;
    std::vector<size_t> m_histogram;  // cells by their number of changes
    int m_most;
};

}  // namespace

std::vector<Cell> CellsOf(const uint8_t* rgba, int width, int height, int block) {
    const std::vector<double>& linear = LinearTable();
    // Rounds up so that a partial block at the edge gets a cell: width 10 in blocks of 4 makes 3
    // columns, the last 2 pixels wide. Dividing by `count` keeps its average right.
    const int columns = (width + block - 1) / block;
    const int rows = (height + block - 1) / block;
    std::vector<Cell> cells;
    cells.reserve(size_t(columns) * size_t(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            double r = 0, g = 0, b = 0, dr = 0, dg = 0, db = 0;
            int count = 0;
            for (int y = row * block; y < std::min(height, (row + 1) * block); ++y) {
                for (int x = column * block; x < std::min(width, (column + 1) * block); ++x) {
                    const uint8_t* p = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
                    r += linear[p[0]];
                    g += linear[p[1]];
                    b += linear[p[2]];
                    dr += p[0];
                    dg += p[1];
                    db += p[2];
                    ++count;
                }
            }
            Cell cell;
            cell.luminance = float((0.2126 * r + 0.7152 * g + 0.0722 * b) / count);
            const double sum = dr + dg + db;
            // Red in excess of green and blue, from display values rather than linear light: (200,
            // 80, 0) gives 120 / 255 = 0.47.
            cell.red = float(std::max(0.0, dr - dg - db) / (255.0 * count));
            // A black cell has no sum to divide by and gets share 0.
            cell.redShare = sum > 0 ? float(dr / sum) : 0.0f;
            cells.push_back(cell);
        }
    }
    return cells;
}

FlashCounter::FlashCounter(size_t cells, Limits limits)
    : m_limits(limits), m_cells(cells), m_general(cells), m_red(cells) {}

// Follows one cell from turn to turn and returns true on the frame where a change first counts.
// With threshold 0.1, the values 0, 1, 0 count twice, once up and once down, which makes one
// flash.
bool FlashCounter::Step(Swing& swing, float value, float share, double threshold, bool red) const {
    if (!swing.started) {
        swing = {value, value, share, share, 0, false, true};
        return false;
    }
    if (swing.direction == 0) {
        // `base` stays put until the first real change, so slow drift adds up: 0, 0.06, 0.12
        // passes 0.1 on the third frame.
        if (std::abs(value - swing.base) < threshold) return false;
        swing.direction = value > swing.base ? 1 : -1;
        swing.peak = value;
        swing.peakShare = share;
    } else if ((value - swing.peak) * float(swing.direction) >= 0) {
        // Going further the same way extends the current change, so a gradual fade counts once.
        swing.peak = value;
        swing.peakShare = share;
    } else if (std::abs(value - swing.peak) >= threshold) {
        // A turn as large as a change starts the next change from where the last one went.
        swing.base = swing.peak;
        swing.baseShare = swing.peakShare;
        swing.direction = -swing.direction;
        swing.peak = value;
        swing.peakShare = share;
        swing.counted = false;
    } else {
        // A small step back leaves `peak` alone, so a later turn is still measured from the
        // extreme.
        return false;
    }
    if (swing.counted || std::abs(swing.peak - swing.base) < threshold) return false;
    // Red needs one end saturated enough, general the darker end dark enough. A change that fails
    // this stays uncounted and is tried again as it grows: with a limit of 0.8, a fall from 1 to
    // 0.85 does not count, but going on to 0.5 does.
    const bool counts =
        red ? std::max(swing.baseShare, swing.peakShare) >= m_limits.saturatedRed
            : std::min(swing.base, swing.peak) < m_limits.darkerBelow;
    swing.counted = counts;
    return counts;
}

void FlashCounter::Add(const std::vector<Cell>& frame) {
    // Checked before anything is appended, so a refused frame leaves the counter as it was.
    if (frame.size() != m_cells)
        throw std::invalid_argument(
            fmt::format("a frame of {} cells in a sequence of {}", frame.size(), m_cells));
    // Each frame gets a list even when nothing changed, because `Windows` uses the frame number as
    // the index.
    std::vector<uint32_t>& general = m_generalChanges.emplace_back();
    std::vector<uint32_t>& red = m_redChanges.emplace_back();
    for (size_t i = 0; i < m_cells; ++i) {
        const Cell& cell = frame[i];
        if (Step(m_general[i], cell.luminance, 0, m_limits.generalChange, false))
            general.push_back(uint32_t(i));
        if (Step(m_red[i], cell.red, cell.redShare, m_limits.redChange, true))
            red.push_back(uint32_t(i));
    }
}

// Gives one window per possible start, so 120 frames at length 60 make 61, and a shorter sequence
// makes one window of all its frames. `length` must be at least 1.
std::vector<WindowFigures> FlashCounter::Windows(int length) const {
    std::vector<WindowFigures> windows;
    const int64_t frames = Frames();
    if (frames == 0) return windows;
    const int64_t span = std::min<int64_t>(length, frames);
    WindowCounts general(m_cells, m_limits.mostFlashes), red(m_cells, m_limits.mostFlashes);
    // Loads all but the last frame of the first window; each pass below adds its last frame, reads
    // the figures, then drops its first.
    for (int64_t frame = 0; frame < span - 1; ++frame) {
        general.Change(m_generalChanges[size_t(frame)], 1);
        red.Change(m_redChanges[size_t(frame)], 1);
    }
    for (int64_t first = 0; first + span <= frames; ++first) {
        const int64_t last = first + span - 1;
        general.Change(m_generalChanges[size_t(last)], 1);
        red.Change(m_redChanges[size_t(last)], 1);
        WindowFigures window;
        window.firstFrame = first;
        window.lastFrame = last;
        window.general = general.Figures(m_limits.area);
        window.red = red.Figures(m_limits.area);
        // General and red are judged apart, never added together, and a share equal to the area
        // fails.
        window.fails = window.general.failingShare >= m_limits.area ||
                       window.red.failingShare >= m_limits.area;
        windows.push_back(window);
        general.Change(m_generalChanges[size_t(first)], -1);
        red.Change(m_redChanges[size_t(first)], -1);
    }
    return windows;
}

bool Worse(const WindowFigures& a, const WindowFigures& b) {
    const auto key = [](const WindowFigures& w) {
        // Tuples compare from the left, so a failing window outranks a passing one whatever the
        // other figures; equal windows are not worse than each other.
        return std::tuple(w.fails, std::max(w.general.failingShare, w.red.failingShare),
                          std::max(w.general.flashes, w.red.flashes),
                          std::max(w.general.flashingShare, w.red.flashingShare));
    };
    return key(a) > key(b);
}

std::string Describe(const WindowFigures& window, int fps) {
    const auto kind = [](const char* name, const FlashFigures& f) {
        return fmt::format("{} {} flashes over a quarter of the screen, {:.1f} % flashing more "
                           "than 3 times, {:.1f} % at all",
                           name, f.flashes, 100 * f.failingShare, 100 * f.flashingShare);
    };
    // `lastFrame` is inclusive, hence the 1 added for the end time: frames 0-59 at 60 fps print as
    // 0.00-1.00 s.
    return fmt::format("{:.2f}-{:.2f} s (frames {}-{}): {}; {}{}", double(window.firstFrame) / fps,
                       double(window.lastFrame + 1) / fps, window.firstFrame, window.lastFrame,
                       kind("general", window.general), kind("red", window.red),
                       window.fails ? ": fails" : "");
}

}  // namespace FlashCheck
