/*
 * Hands each line to the innermost live capture, if there is one, and to standard error unless
 * that capture is quiet.
 */
#include "engine/platform/log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* gCapture = nullptr;
}

void log(const std::string& line) {
    if (gCapture) {
        gCapture->lines_.push_back(line);
        if (gCapture->quiet_) return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

LogCapture::LogCapture(bool quiet) : previous_(gCapture), quiet_(quiet) { gCapture = this; }

// Captures must end in reverse order of creation, or gCapture could be left pointing at a
// destroyed one.
LogCapture::~LogCapture() { gCapture = previous_; }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
