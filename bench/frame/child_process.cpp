/*
 * Starts a program with its stderr on a pipe and its stdout discarded, stamps each line as it is
 * read, and reaps the child once the pipe ends. Lines and arrival times go into two parallel
 * vectors, which the search at the end walks by one shared index.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace bench {

ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // Names are compared up to the '=': with "A=2" in env, an inherited "A=1" is left out, so
        // the child never sees both.
        for (const std::string& mine : env)
            if (entry.compare(0, entry.find('='), mine, 0, mine.find('=')) == 0) replaced = true;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    // These pointers borrow the strings' own buffers, so argv and environment must stay unchanged
    // until the spawn.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, read would never report the end of the pipe.
    close(pipeFds[1]);
    // posix_spawn returns the error number itself, hence strerror(spawned) rather than errno.
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
    }
    std::string pending;
    char buffer[4096];
    ssize_t got = 0;
    // Draining comes before wait4, since a child blocked on a full pipe would never exit.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pending.append(buffer, static_cast<std::size_t>(got));
        // Reads ignore line borders: "a\nb" records "a" and keeps "b" for the next read. Lines
        // completed by one read share its time.
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            run.lines.push_back(pending.substr(0, nl));
            run.lineSeconds.push_back(at);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A child ended by a signal has no exit code and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

double secondsUntil(const ChildRun& run, const std::string& text) {
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].find(text) != std::string::npos) return run.lineSeconds[i];
    return -1;
}

}  // namespace bench
