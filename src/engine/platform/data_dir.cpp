// Finding and creating the player's data folder, following the XDG base directory rules.
#include "engine/platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"

namespace engine {

namespace {

// An unset variable and an empty one both come back as an empty string, so callers treat them
// alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // No $HOME (started by a service manager, say): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so found must be checked. pw_dir
    // points into buffer; the returned string copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

// The name becomes one path component, so separators and dot names, which would lead to another
// folder, are refused, as is a NUL, which would cut the path short.
bool isPlainName(const std::string& app) {
    return !app.empty() && app != "." && app != ".." && app.find('/') == std::string::npos &&
           app.find('\0') == std::string::npos;
}

}  // namespace

namespace {

// Tries the program's own variable, then the XDG one, then the home folder. The own variable names
// the folder itself; the others get the application name added: "demo" with home /home/player
// gives /home/player/.local/share/demo for data. Returns an empty string, after logging, when no
// folder can be had.
std::string userDir(const std::string& app, const char* what, const char* own, const char* xdgName,
                    const char* underHome) {
    if (!isPlainName(app)) {
        log(std::string(what) + ": the application name " + quotedForLog(app) + " is not a plain folder name");
        return std::string();
    }
    std::string folder = environment(own);
    if (folder.empty()) {
        const std::string xdg = environment(xdgName);
        // The XDG rules say a relative path in these variables is invalid and to be ignored.
        if (!xdg.empty() && xdg.front() == '/') {
            folder = xdg + "/" + app;
        } else {
            const std::string home = homeFolder();
            if (home.empty()) {
                log(std::string(what) + ": neither " + own + ", " + xdgName + " nor a home folder is known");
                return std::string();
            }
            folder = home + underHome + app;
        }
    }
    std::error_code error;
    // The result is ignored because it is false for a folder that already exists too; the error
    // code and the is_directory check decide instead.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        log(std::string(what) + ": could not create " + quotedForLog(folder) + ": " +
            (error ? error.message() : std::string("a file of that name is in the way")));
        return std::string();
    }
    return folder;
}

}  // namespace

std::string userDataDir(const std::string& app) {
    return userDir(app, "data folder", "MOONSHIFT_DATA_HOME", "XDG_DATA_HOME", "/.local/share/");
}

std::string userCacheDir(const std::string& app) {
    return userDir(app, "cache folder", "MOONSHIFT_CACHE_HOME", "XDG_CACHE_HOME", "/.cache/");
}

}  // namespace engine
