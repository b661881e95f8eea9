/*
 * Turns the expected hashes of golden replays into text and back, and replaces one recording's
 * entry in their file. An update locks the folder, reads the whole file into a map, changes one
 * entry, writes the map to a second file and renames that over the first. The lock must be held
 * from the read to the rename, or two writers could start from the same old text and the later one
 * would drop the other's entry.
 */
#include "expectations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "frame_text.h"

namespace golden {

namespace {

constexpr const char* kHeader =
    "# Golden replays: the hashes each recording of this folder must end with (see README.md).\n"
    "# Rewritten by: MOONSHIFT_GOLDEN_UPDATE=1 ctest --preset debug -R GoldenReplay\n"
    "# <recording> frame <last frame> records <saved records> checkpoints <a frame each second>...\n";

// Takes exactly sixteen digits, with a to f in lower case only. Each digit shifts the earlier ones
// up by four bits: a token ending in "12" after zeros gives 1, then 1 * 16 + 2 = 18. On false,
// `out` may hold a partial value.
bool parseHash(const std::string& token, std::uint64_t& out) {
    if (token.size() != 16) return false;
    out = 0;
    for (const char ch : token) {
        int digit = 0;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else return false;
        out = out << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// Holds an exclusive lock on a folder while alive.
class FolderLock {
public:
    // Waits until any other holder lets go. Each lock opens the folder itself, so threads of one
    // process exclude each other too. The folder is locked and not the file, because the rename
    // puts a new file in the old one's place.
    explicit FolderLock(const std::string& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) throw std::runtime_error(folder + ": cannot lock the folder");
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);  // closing drops the lock
    }
    // A copy would close the same descriptor twice.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

Expectations parseExpectations(const std::string& text, const std::string& fileName) {
    Expectations out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto bad = [&](const std::string& what) {
            return std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + what);
        };
        std::istringstream ls(line);
        std::string recording, word, hash;
        Expectation e;
        ls >> recording;
        if (!(ls >> word) || word != "frame" || !(ls >> hash) || !parseHash(hash, e.lastFrame))
            throw bad("expected \"frame\" and a hash of sixteen hex digits after the recording's name");
        if (!(ls >> word) || word != "records" || !(ls >> hash) || !parseHash(hash, e.records))
            throw bad("expected \"records\" and a hash of sixteen hex digits");
        if (!(ls >> word) || word != "checkpoints") throw bad("expected \"checkpoints\" after the records' hash");
        // Reads to the end of the line; having no checkpoints is allowed.
        while (ls >> hash) {
            std::uint64_t h = 0;
            if (!parseHash(hash, h)) throw bad("checkpoint \"" + hash + "\" is not sixteen hex digits");
            e.checkpoints.push_back(h);
        }
        // emplace leaves an existing entry alone and returns false, so a repeated name is an error
        // and not a silent replacement.
        if (!out.emplace(recording, std::move(e)).second) throw bad("a second line for " + recording);
    }
    return out;
}

// The map keeps its keys sorted, so equal contents give equal text whatever the order of updates.
// Comments other than the header are not kept.
std::string expectationsText(const Expectations& expectations) {
    std::string out = kHeader;
    for (const auto& [recording, e] : expectations) {
        out += recording + " frame " + hex64(e.lastFrame) + " records " + hex64(e.records) + " checkpoints";
        for (const std::uint64_t h : e.checkpoints) out += " " + hex64(h);
        out += '\n';
    }
    return out;
}

Expectations readExpectations(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseExpectations(text, path);
}

void updateExpectation(const std::string& path, const std::string& recording, const Expectation& expectation) {
    const std::filesystem::path file(path);
    // The path must name a folder: a bare file name has an empty parent, which cannot be opened.
    const FolderLock lock(file.parent_path().string());
    // A damaged file throws here, before anything is written.
    Expectations all = readExpectations(path);
    all[recording] = expectation;
    // Written aside and renamed, so that a reader never sees half a file.
    const std::string aside = path + ".new";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << expectationsText(all);
        if (!out.flush()) throw std::runtime_error(aside + ": cannot write the expectations");
    }
    std::filesystem::rename(aside, path);
}

}  // namespace golden
