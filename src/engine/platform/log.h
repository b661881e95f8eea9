// The diagnostic log: lines go to standard error, and tests can capture them.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes one diagnostic line (never shown to the player).
void log(const std::string& line);

// While alive, every logged line is also kept here (and still written to standard error
// unless `quiet`). Captures nest: the innermost one sees the lines.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;  // any line containing text
    void clear() { lines_.clear(); }

private:
    friend void log(const std::string&);
    std::vector<std::string> lines_;
    LogCapture* previous_;
    bool quiet_;
};

}  // namespace engine
