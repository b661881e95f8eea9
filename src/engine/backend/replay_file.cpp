/*
 * Writes recorded frames out as lines of text and reads them back one at a time. The ReplayReader
 * constructor runs through the file once on a stream of its own, counting frames with read(), then
 * opens the file again and skips the header. next() goes through the same read() on that second
 * stream until the count is reached, so checking and playing follow one set of rules.
 * loadRecording() is a loop over such a reader.
 */
#include "engine/backend/replay_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* kHeader = "moonshift-replay 1";

// Key names may hold spaces ("AC Back", "Left Shift"); in a replay file they are written with
// spaces (and the escape character itself) as %XX, so each name stays one word.
std::string encodeKey(const std::string& name) {
    // The space in "AC Back" is byte 0x20, so its two halves give the digits 2 and 0 and the
    // result "AC%20Back". The escape character has to be escaped too: a key named "%41" would
    // otherwise be read back as "A". Comparing as unsigned char keeps bytes from 0x80 up, as in
    // UTF-8 names, from counting as control characters.
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
            static const char* const kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stands for itself.
std::string decodeKey(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Both digits must lie inside the word, so "100%" keeps its last character as it is. After
        // a match the two digits are skipped here and the "%" by the loop itself.
        if (word[i] == '%' && i + 2 < word.size() && hexDigit(word[i + 1]) >= 0 && hexDigit(word[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(word[i + 1]) * 16 + hexDigit(word[i + 2]));
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, one at a time (a stream per line would cost more than the frame itself).
class Words {
public:
    // Only a reference is kept, so the line must outlive the Words object and stay unchanged while
    // words are taken from it.
    explicit Words(const std::string& line) : line_(line) {}
    bool next(std::string& word) {
        while (at_ < line_.size() && isSpace(line_[at_])) ++at_;
        if (at_ >= line_.size()) return false;
        const std::size_t start = at_;
        while (at_ < line_.size() && !isSpace(line_[at_])) ++at_;
        word.assign(line_, start, at_ - start);
        return true;
    }

private:
    const std::string& line_;
    std::size_t at_ = 0;
};

// The whole word as a finite float, else false.
bool finiteNumber(const std::string& word, float& out) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // refuse a good number. The tests below turn away a word with no number, trailing text as in
    // "0.5x", overflow as in "1e99", and "nan" or "inf", which strtof accepts. `out` is written
    // only on success.
    errno = 0;
    const float value = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool saveRecording(const std::string& path, const std::vector<RecordedFrame>& frames) {
    std::ofstream out(path);
    if (!out) return false;
    out << kHeader << '\n';
    // Nine significant digits are enough to bring a float back to exactly the same value, so a
    // replay steps with the recorded times and positions.
    out.precision(9);
    for (const auto& f : frames) {
        out << f.dt;
        for (const auto& e : f.pointer) {
            const char k = e.kind == PointerEvent::Kind::Down ? 'd' : e.kind == PointerEvent::Kind::Up ? 'u' : 'm';
            out << ' ' << k << ' ' << e.position.x << ' ' << e.position.y;
        }
        for (const auto& k : f.keys) out << " k " << encodeKey(k);
        out << '\n';
    }
    return static_cast<bool>(out);
}

ReplayReader::ReplayReader(const std::string& path, std::size_t mostFrames) : path_(path) {
    {
        std::ifstream check(path);
        if (!check) throw std::runtime_error(path + ": cannot open the replay file");
        std::string line;
        if (!std::getline(check, line) || line != kHeader)
            throw std::runtime_error(path + ": line 1: not a replay file (expected \"moonshift-replay 1\")");
        int lineNo = 1;
        // The count is tested before read() is called, so a faulty line past `mostFrames` is not
        // parsed and cannot throw.
        RecordedFrame frame;
        while (frames_ < mostFrames && read(check, lineNo, frame)) ++frames_;
    }
    in_.open(path);
    std::string header;
    if (!in_ || !std::getline(in_, header)) throw std::runtime_error(path + ": cannot open the replay file");
}

bool ReplayReader::next(RecordedFrame& frame) {
    // The count from the constructor ends the replay, even where `mostFrames` left further lines
    // in the file.
    if (played_ >= frames_ || !read(in_, lineNo_, frame)) return false;
    ++played_;
    return true;
}

bool ReplayReader::read(std::ifstream& in, int& lineNo, RecordedFrame& f) const {
    std::string line;
    // Blank lines are skipped but still counted, so the number in a message is the line's place in
    // the file.
    do {
        if (!std::getline(in, line)) return false;
        ++lineNo;
    } while (line.empty());
    const auto bad = [&](const std::string& what) {
        return std::runtime_error(path_ + ": line " + std::to_string(lineNo) + ": " + what);
    };
    // Callers pass the same frame again and again; without clearing, the events of earlier frames
    // would pile up in it.
    f.pointer.clear();
    f.keys.clear();
    Words words(line);
    std::string word;
    if (!words.next(word) || !finiteNumber(word, f.dt) || !(f.dt >= 0 && f.dt <= 1))
        throw bad("expected a frame time between 0 and 1");
    // The line "0.016 d 120 300 k A" gives a frame of 0.016 with one Down at (120, 300) and the
    // key "A". Entries may be mixed in a line, but order is kept only within the pointer events
    // and within the keys.
    while (words.next(word)) {
        if (word == "k") {
            if (!words.next(word)) throw bad("a key without a name");
            f.keys.push_back(decodeKey(word));
        } else if (word == "d" || word == "m" || word == "u") {
            PointerEvent e;
            e.kind = word == "d"   ? PointerEvent::Kind::Down
                     : word == "u" ? PointerEvent::Kind::Up
                                   : PointerEvent::Kind::Move;
            std::string x, y;
            if (!words.next(x) || !words.next(y) || !finiteNumber(x, e.position.x) || !finiteNumber(y, e.position.y))
                throw bad("a pointer event needs its position as two finite numbers (x y)");
            f.pointer.push_back(e);
        } else {
            throw bad("unknown entry \"" + word + "\"");
        }
    }
    return true;
}

std::vector<RecordedFrame> loadRecording(const std::string& path) {
    ReplayReader reader(path);
    // The constructor has already counted the frames, so the vector gets its final size at once
    // and each next() fills one element.
    std::vector<RecordedFrame> frames(reader.frames());
    for (RecordedFrame& frame : frames) reader.next(frame);
    return frames;
}

}  // namespace engine
