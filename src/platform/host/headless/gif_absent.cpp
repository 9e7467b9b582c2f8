// A build without giflib (the Windows and web targets): no recording is made. The headless
// host refuses --record before it runs; a recorder made all the same says why it wrote nothing.
#include "host/headless/gif_recorder.h"

namespace platform::host {

struct GifSink { };

namespace {
constexpr const char* unavailable = "GIF recordings are not available in this build (it has no giflib)";
}

GifRecorder::GifRecorder(std::string path) : path_(std::move(path)) { }
GifRecorder::~GifRecorder() = default;

bool GifRecorder::available() { return false; }

std::optional<std::string> GifRecorder::open() { return path_ + ": " + unavailable; }

void GifRecorder::addTick(const Surface&) { }

std::optional<std::string> GifRecorder::finish() { return path_ + ": " + unavailable; }

} // namespace platform::host
