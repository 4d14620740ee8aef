/*
 * Fans each log line out to a process-wide list of shared sinks, guarded by one mutex. Log::Write,
 * AddSink and RemoveSink all take that lock; level filtering is left to the sink. ScopedLogCapture
 * adds a capturing sink on construction and removes it on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct SinkList {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Process-wide: lines logged before an engine exists, or from other threads, need sinks too.
SinkList& Sinks() {
    // Built on first use, so logging during static initialisation finds a ready list.
    static SinkList list;
    return list;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    if (level < m_minimum) return;
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                 message.data());
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    m_lines.push_back({level, std::string(message)});
}

int CaptureLogSink::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        // Counts lines, not occurrences; an empty fragment matches every line.
        return l.message.find(fragment) != std::string::npos;
    }));
}

int CaptureLogSink::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.level == level && l.message.find(fragment) != std::string::npos;
    }));
}

void Log::Write(LogLevel level, std::string_view message) {
    SinkList& list = Sinks();
    // Held while the sinks write, which keeps lines from different threads apart. A sink must not
    // log from its own Write, since this mutex is not recursive.
    std::lock_guard lock(list.mutex);
    for (const auto& sink : list.sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    SinkList& list = Sinks();
    std::lock_guard lock(list.mutex);
    list.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    SinkList& list = Sinks();
    std::lock_guard lock(list.mutex);
    std::erase(list.sinks, sink);
}

ScopedLogCapture::ScopedLogCapture() : m_sink(std::make_shared<CaptureLogSink>()) {
    Log::AddSink(m_sink);
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(m_sink); }

}  // namespace Engine
