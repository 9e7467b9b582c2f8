// The per-tick trace. The host writes one record per timer message; whoever owns other state
// (the system's show, the audio service) adds its own fields through a trace source,
// without knowing which host runs.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One JSON object, its fields in the order they were first set. Setting a key again
// replaces its value in place.
class TraceRecord {
public:
    void set(std::string_view key, long value);
    void set(std::string_view key, std::string_view value); // UTF-8 text
    void setNull(std::string_view key);
    void setArray(std::string_view key, std::span<const long> values);

    bool has(std::string_view key) const;
    // The object on one line, without a line break.
    std::string json() const;

private:
    void put(std::string_view key, std::string encoded);

    std::vector<std::pair<std::string, std::string>> fields_;
};

// Called by the host for every timer message, after the message was handled and before the
// line is written. Only the last source set is called; null removes it.
using TraceSource = void (*)(TraceRecord&);
void setTraceSource(TraceSource source);
TraceSource traceSource();

// Adds the source's fields to the record, when a source is set.
void fillFromTraceSource(TraceRecord& record);

} // namespace platform
