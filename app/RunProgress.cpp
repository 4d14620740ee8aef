/*
 * Turns counts of finished and won attempts into a status text with rate and time left. Update
 * spaces the texts by the time since the last one, at first since construction, and Finish closes
 * the line left open.
 */
#include "RunProgress.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

// How often the progress is shown at most: on a terminal, and in plain lines.
constexpr std::chrono::milliseconds kTerminalEvery{100};
constexpr std::chrono::seconds kPlainEvery{5};

// Rounds before choosing the form, so 59.6 gives "1:00", not "60 s".
std::string Duration(double seconds) {
    const auto whole = static_cast<long>(seconds + 0.5);
    return whole < 60 ? fmt::format("{} s", whole)
                      : fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace

RunProgress::RunProgress(int attempts, bool terminal)
    : m_attempts(attempts),
      m_terminal(terminal),
      m_start(std::chrono::steady_clock::now()),
      m_shown(m_start) {}

std::string RunProgress::Text(int done, int wins) const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    std::string text = fmt::format("{}/{} attempts, {} won ({:.0f} %), {:.0f} attempts/s", done,
                                   m_attempts, wins, done ? 100.0 * wins / done : 0.0, rate);
    // A zero rate would divide by zero; 50 of 200 done in 10 s is 5 a second, so "30 s left".
    if (rate > 0 && done < m_attempts)
        text += fmt::format(", {} left", Duration((m_attempts - done) / rate));
    return text;
}

void RunProgress::Update(int done, int wins) {
    const auto now = std::chrono::steady_clock::now();
    // The last attempt skips the wait, so the final count is shown.
    const bool last = done == m_attempts;
    if (m_terminal) {
        if (!last && now - m_shown < kTerminalEvery) return;
        // Clears to the line's end, or a shorter text would leave the tail of a longer one.
        std::fprintf(stderr, "\r%s\033[K", Text(done, wins).c_str());
        std::fflush(stderr);
        m_drawn = true;
    } else {
        if (!last && now - m_shown < kPlainEvery) return;
        Engine::Log::Info("Progress: " + Text(done, wins));
    }
    m_shown = now;
}

void RunProgress::Finish() {
    if (!m_drawn) return;
    std::fputc('\n', stderr);
    m_drawn = false;
}
