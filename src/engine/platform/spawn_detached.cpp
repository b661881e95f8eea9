// posix_spawnp plus a reaper, so a launched helper never blocks the game nor stays a zombie.
#include "engine/platform/spawn_detached.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/log.h"

extern char** environ;

namespace engine {

namespace {

// Children whose reaper thread could not be started; reaped without blocking on the next spawn.
std::mutex unreapedMutex;
std::vector<int> unreaped;

void reapFinishedLeftovers() {
    std::lock_guard<std::mutex> lock(unreapedMutex);
    std::vector<int> stillRunning;
    for (int pid : unreaped) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == 0) stillRunning.push_back(pid);
    }
    unreaped = std::move(stillRunning);
}

int waitForExit(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;  // ECHILD: someone reaped it already, or SIGCHLD is ignored
    }
    return status;
}

struct SpawnSettings {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t fileActions;
    bool ready = false;

    SpawnSettings() {
        if (posix_spawnattr_init(&attributes) != 0) return;
        if (posix_spawn_file_actions_init(&fileActions) != 0) {
            posix_spawnattr_destroy(&attributes);
            return;
        }
        ready = true;
        sigset_t none;
        sigemptyset(&none);
        // Ignored signals survive exec; the helper should start with every signal at default.
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // Its own process group: a Ctrl-C meant for the game does not close the browser.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        posix_spawn_file_actions_addopen(&fileActions, 0, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnSettings() {
        if (!ready) return;
        posix_spawn_file_actions_destroy(&fileActions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
};

}  // namespace

SpawnResult spawnDetached(const std::vector<std::string>& argv, std::function<void(int status)> onExit) {
    reapFinishedLeftovers();
    SpawnResult result;
    if (argv.empty() || argv.front().empty()) {
        result.error = "no program was named";
        return result;
    }
    SpawnSettings settings;
    if (!settings.ready) {
        result.error = "could not prepare the spawn attributes";
        return result;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t pid = -1;
    const int error =
        posix_spawnp(&pid, arguments[0], &settings.fileActions, &settings.attributes, arguments.data(), environ);
    if (error != 0) {
        result.error = std::strerror(error);
        return result;
    }
    result.pid = pid;
    try {
        std::thread([pid, exitHandler = std::move(onExit)] {
            const int status = waitForExit(pid);
            if (exitHandler) exitHandler(status);
        }).detach();
    } catch (const std::system_error& failure) {
        log(std::string("spawn: no thread to reap process ") + std::to_string(pid) + " (" + failure.what() +
            "); it is reaped on a later start");
        std::lock_guard<std::mutex> lock(unreapedMutex);
        unreaped.push_back(pid);
    }
    return result;
}

}  // namespace engine
