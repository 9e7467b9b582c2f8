// The per-tick trace. The layer makes one record per timer message and hands it to the host,
// which may write it; whoever owns other state (the system's show, the audio service) adds
// its own fields through a trace source, without knowing which host runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One JSON object, its fields in the order they were first set. Setting a key again
// replaces its value in place. Numbers are 64-bit on every target, so that a clock or digest
// of 32 unsigned bits reads the same everywhere.
class TraceRecord {
public:
    void set(std::string_view key, std::int64_t value);
    void set(std::string_view key, std::string_view value); // UTF-8 text
    void setNull(std::string_view key);
    void setArray(std::string_view key, std::span<const std::int64_t> values);
    // Sets every field of OTHER, in its order.
    void setAll(const TraceRecord& other);
    void setBool(std::string_view key, bool value);
    // A list of objects, each a record of its own.
    void setRecords(std::string_view key, std::span<const TraceRecord> records);

    bool has(std::string_view key) const;
    // The object on one line, without a line break.
    std::string json() const;

private:
    void put(std::string_view key, std::string encoded);

    std::vector<std::pair<std::string, std::string>> fields_;
};

// Called for every timer message, after the message was handled. Only the last source set is
// called; null removes it.
using TraceSource = void (*)(TraceRecord&);
void setTraceSource(TraceSource source);
TraceSource traceSource();

// Adds the source's fields to the record, when a source is set.
void fillFromTraceSource(TraceRecord& record);

// The record of the timer message just handled: the branch and sound ("state" null and
// "sound" -1 unless the source says otherwise), the source's fields and the drawing objects alive.
TraceRecord tickTraceRecord();

} // namespace platform
