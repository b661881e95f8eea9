#include "engine/platform/log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
}

void log(const std::string& line) {
    if (g_capture) {
        g_capture->lines_.push_back(line);
        if (g_capture->quiet_) return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

LogCapture::LogCapture(bool quiet) : previous_(g_capture), quiet_(quiet) { g_capture = this; }

LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
