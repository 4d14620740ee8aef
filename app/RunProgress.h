#pragma once

#include <chrono>

/// The progress of a `--levels` run on standard error: one line rewritten in place on a
/// terminal, or a plain log line every few seconds otherwise.
class RunProgress {
public:
    RunProgress(int attempts, bool terminal);

    /// After each attempt.
    void Update(int done, int wins);
    /// Ends the rewritten line, if any.
    void Finish();

private:
    std::string Text(int done, int wins) const;

    int m_attempts;
    bool m_terminal;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_shown;
    bool m_drawn = false;
};
