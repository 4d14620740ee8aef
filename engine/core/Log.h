#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Short lower-case name of a level, as printed in front of every line ("info", "error").
std::string_view LogLevelName(LogLevel level);

/// Receives every log line at or above the level it asks for.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// Writes "[level] message" lines to standard error.
class StderrLogSink : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : m_minimum(minimum) {}
    void Write(LogLevel level, std::string_view message) override;

private:
    LogLevel m_minimum;
};

/// Keeps every line it receives, so tests can assert on what was logged.
class CaptureLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;
    const std::vector<Line>& Lines() const { return m_lines; }
    /// Number of captured lines whose text contains `fragment` (at any level if none given).
    int Count(std::string_view fragment) const;
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

/// The engine's log: process-wide, thread-safe, fanned out to the installed sinks.
/// Lines carry diagnostics only; nothing may read them to decide behaviour.
class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
};

/// Installs a capture sink for the lifetime of the scope.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() { return *m_sink; }
    CaptureLogSink* operator->() { return m_sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> m_sink;
};

}  // namespace Engine
