// Trace records as JSON objects, the one source that adds the system's fields to them, and
// the record of each tick.
#include "platform/trace.h"

#include "core/objects.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Builds trace records as ordered lists of keys with values already encoded as JSON. The setters
// encode and store through put, so json only has to join the fields. One installed source,
// possibly null, adds its own fields when a record is passed to fillFromTraceSource.
TraceSource currentSource = nullptr;

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (auto byte = static_cast<unsigned char>(c); byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

void TraceRecord::put(std::string_view key, std::string encoded)
{
    // A key set again keeps its first place and takes the new value, so keys stay unique and their
    // order stable.
    auto found = std::find_if(fields_.begin(), fields_.end(), [&](const auto& field) { return field.first == key; });
    if (found != fields_.end())
        found->second = std::move(encoded);
    else
        fields_.emplace_back(std::string(key), std::move(encoded));
}

void TraceRecord::setAll(const TraceRecord& other)
{
    // Values are copied as encoded, without quoting them twice; on a shared key the other record
    // wins.
    for (const auto& [key, encoded] : other.fields_)
        put(key, encoded);
}

void TraceRecord::set(std::string_view key, std::int64_t value) { put(key, std::to_string(value)); }

void TraceRecord::set(std::string_view key, std::string_view value) { put(key, quoted(value)); }

void TraceRecord::setNull(std::string_view key) { put(key, "null"); }

void TraceRecord::setArray(std::string_view key, std::span<const std::int64_t> values)
{
    std::string encoded = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            encoded += ',';
        encoded += std::to_string(values[i]);
    }
    put(key, encoded + "]");
}

void TraceRecord::setBool(std::string_view key, bool value) { put(key, value ? "true" : "false"); }

void TraceRecord::setRecords(std::string_view key, std::span<const TraceRecord> records)
{
    std::string encoded = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            encoded += ", ";
        encoded += records[i].json();
    }
    put(key, encoded + "]");
}

bool TraceRecord::has(std::string_view key) const
{
    return std::any_of(fields_.begin(), fields_.end(), [&](const auto& field) { return field.first == key; });
}

std::string TraceRecord::json() const
{
    std::string out = "{";
    for (const auto& [key, encoded] : fields_) {
        // The opening brace is one character, so a longer string means a field has already been
        // written.
        if (out.size() > 1)
            out += ", ";
        out += quoted(key) + ": " + encoded;
    }
    return out + "}";
}

void setTraceSource(TraceSource source) { currentSource = source; }

TraceSource traceSource() { return currentSource; }

void fillFromTraceSource(TraceRecord& record)
{
    if (currentSource)
        currentSource(record);
}

TraceRecord tickTraceRecord()
{
    TraceRecord record;
    // These defaults come before the source, which can replace them without moving them; objects
    // comes after it, so the live count wins over a value the source gave.
    record.setNull("state");
    record.set("sound", -1);
    fillFromTraceSource(record);
    record.set("objects", liveDrawingObjects());
    return record;
}

} // namespace platform
