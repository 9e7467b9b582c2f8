// The files a headless run writes (its trace, the recordings): opened at the start of the run,
// never waiting on what is at the path, so that a FIFO nobody reads is an error at once, not a
// run that hangs before its first tick.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform::host {

struct OutputCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, OutputCloser>;

// The file at `path`, created or emptied, for writing; none and the reason when it cannot be.
OutputFile openOutput(const std::string& path, std::string& reason);

// After a write failed: a regular file at `path` holds a part of what was meant and goes; a
// FIFO or a device is left alone.
void discardOutput(const std::string& path);

} // namespace platform::host
