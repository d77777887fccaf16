/*
 * Decides whether a log line is written, cleans its text and hands it to one replaceable sink.
 * write is the central path: it checks channel and level, replaces folder paths with labels,
 * escapes control characters and calls the sink under a mutex. Arguments were already escaped when
 * the message was built by concat, so write can let line breaks and tabs through. The switches are
 * atomics, so checking them takes no lock.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/core/LogPaths.h"

namespace engine::log {
namespace {

std::atomic<bool> engineOn{true};
std::atomic<bool> developerOn{false};
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Debug)};

std::mutex sinkMutex;  // SDK stand-in threads may log; the sink itself is swapped rarely

spdlog::logger& stderrLogger() {
    // Created once on first use, even with several threads, which matters because spdlog refuses a
    // second logger of the same name.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("quorlith");
        created->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // Lets every level through, since write has already applied minimumLevel.
        created->set_level(spdlog::level::trace);
        return created;
    }();
    return *logger;
}

void defaultSink(const LogRecord& record) {
    const char* channel = record.channel == LogChannel::Developer ? "[dev] " : "";
    switch (record.level) {
        case LogLevel::Debug:
            // The message is passed as an argument, so braces in it are not read as format fields.
            stderrLogger().debug("{}{}", channel, record.message);
            break;
        case LogLevel::Info:
            stderrLogger().info("{}{}", channel, record.message);
            break;
        case LogLevel::Warn:
            stderrLogger().warn("{}{}", channel, record.message);
            break;
        case LogLevel::Error:
            stderrLogger().error("{}{}", channel, record.message);
            break;
    }
}

// Callers must hold sinkMutex, as write and setSink do.
Sink& currentSink() {
    static Sink sink = defaultSink;
    return sink;
}

bool isControl(char c) {
    // Without the cast, bytes of 0x80 and above could be negative and count as control characters,
    // which would escape UTF-8 letters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

void appendEscape(std::string& out, char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\0':
            out += "\\0";
            return;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            // High digit first: 0x1b gives index 1 and then 11, so the text is \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
}

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isControl);
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (isControl(c)) {
            appendEscape(out, c);
        } else {
            out += c;
        }
    }
    return out;
}

namespace detail {
void appendArgument(std::ostream& out, std::string_view text) {
    if (!hasControl(text)) {
        out << text;
    } else {
        out << escapeControls(text);
    }
}
}  // namespace detail

std::ostream& operator<<(std::ostream& out, Outside outside) {
    if (!hasControl(outside.text)) return out << outside.text;
    return out << escapeControls(outside.text);
}

bool enabled(LogChannel channel) {
    return channel == LogChannel::Engine ? engineOn.load() : developerOn.load();
}

void write(LogChannel channel, LogLevel level, std::string_view text) {
    // The channel is checked again for direct callers. The level is checked only here.
    if (!enabled(channel) || static_cast<int>(level) < minimumLevel.load()) return;
    // No line names a folder of this machine: the data, content and config folders by label.
    const std::string shown = withShownFolders(text);
    const std::string_view message = shown;
    // Held during the sink call, so lines arrive one at a time. The mutex is not recursive, so a
    // sink must not log or call setSink.
    const std::lock_guard lock(sinkMutex);
    if (!hasControl(message)) {
        currentSink()(LogRecord{channel, level, message});
        return;
    }
    // The message's own line breaks and tabs stay; its arguments were escaped by concat.
    std::string safe;
    safe.reserve(message.size());
    for (const char c : message) {
        if (isControl(c) && c != '\n' && c != '\t') {
            appendEscape(safe, c);
        } else {
            safe += c;
        }
    }
    currentSink()(LogRecord{channel, level, safe});
}

void setEngineEnabled(bool on) {
    engineOn = on;
}
void setDeveloperEnabled(bool on) {
    developerOn = on;
}
void setMinimumLevel(LogLevel level) {
    minimumLevel = static_cast<int>(level);
}

Sink setSink(Sink sink) {
    const std::lock_guard lock(sinkMutex);
    Sink previous = std::move(currentSink());
    // An empty sink restores the default, so write can call the current one without a check.
    currentSink() = sink ? std::move(sink) : Sink(defaultSink);
    return previous;
}

}  // namespace engine::log
