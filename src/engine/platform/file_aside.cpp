// Setting damaged files aside without ever overwriting one.
#include "engine/platform/file_aside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

enum class MoveOutcome { Moved, TargetTaken, Failed };

// A hard link fails if the target exists, which makes "never overwrite" hold even against a
// racing process. Where links are not supported we check first and rename.
MoveOutcome moveWithoutReplacing(const std::string& from, const std::string& to, std::string& error) {
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0) return MoveOutcome::Moved;
        error = "could not remove " + from + " after linking it to " + to + ": " + std::strerror(errno);
        return MoveOutcome::Failed;
    }
    const int linkError = errno;
    if (linkError == EEXIST) return MoveOutcome::TargetTaken;
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP && linkError != ENOSYS &&
        linkError != EMLINK) {
        error = "could not link " + from + " to " + to + ": " + std::strerror(linkError);
        return MoveOutcome::Failed;
    }
    if (exists(to)) return MoveOutcome::TargetTaken;
    if (rename(from.c_str(), to.c_str()) == 0) return MoveOutcome::Moved;
    error = "could not rename " + from + " to " + to + ": " + std::strerror(errno);
    return MoveOutcome::Failed;
}

constexpr int kMaxAsideNames = 1000;
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

std::string asideTimestamp(std::time_t when) {
    std::tm parts{};
    if (!gmtime_r(&when, &parts)) return "unknown-time";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts) == 0) return "unknown-time";
    return text;
}

AsideResult moveAside(const std::string& path, const std::string& stamp) {
    AsideResult result;
    if (!exists(path)) {
        result.error = path + " does not exist";
        return result;
    }
    const std::string base = path + ".damaged-" + stamp;
    for (int attempt = 1; attempt <= kMaxAsideNames && !result.moved; ++attempt) {
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // A name whose companion files are taken is skipped too, so a whole set moves together.
        bool taken = exists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || exists(candidate + suffix);
        if (taken) continue;
        const MoveOutcome outcome = moveWithoutReplacing(path, candidate, result.error);
        if (outcome == MoveOutcome::Failed) return result;
        if (outcome == MoveOutcome::Moved) {
            result.moved = true;
            result.asidePath = candidate;
        }
    }
    if (!result.moved) {
        result.error =
            "every aside name from " + base + " to " + base + "-" + std::to_string(kMaxAsideNames) + " is taken";
        return result;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!exists(companion)) continue;
        std::string error;
        const MoveOutcome outcome = moveWithoutReplacing(companion, result.asidePath + suffix, error);
        if (outcome != MoveOutcome::Moved) {
            // The database itself is aside, but its journal would be mistaken for the fresh
            // store's; report it so the caller does not start a fresh store next to it.
            result.moved = false;
            result.error =
                "moved it to " + result.asidePath + ", but " +
                (outcome == MoveOutcome::TargetTaken ? result.asidePath + suffix + " already exists" : error);
            return result;
        }
    }
    return result;
}

}  // namespace engine
