/*
 * Starts a program with its stderr on a pipe, then waits in one loop for log output or the next
 * sampling moment, whichever comes first. Output is cut into lines stamped with their arrival; at
 * a sampling moment the child's usage so far is read from /proc. The end of the pipe ends the
 * loop, and reaping the child then gives its exit code and total CPU time. Lines and samples count
 * from one steady clock reading taken just before the spawn, so their times can be compared.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

// From /proc: the process's CPU time (all its threads, in the system's clock ticks) and resident
// memory.
ChildSample sample(pid_t pid, double at) {
    ChildSample out{at};
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // The last ')' counts, as the name may hold one itself. When the file cannot be read,
    // cpuSeconds stays at -1.
    if (std::getline(stat, line) && line.rfind(')') != std::string::npos) {
        // The fields after the program's name in parentheses (which may hold spaces): utime and
        // stime are the 12th and 13th of them.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 1; i <= 13 && rest >> field; ++i) {
            if (i == 12) utime = std::stod(field);
            if (i == 13) stime = std::stod(field);
        }
        // At 100 ticks a second, 250 user and 50 system ticks make 3 s.
        out.cpuSeconds = (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The figure is in kB: 46080 gives 45 MiB.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) out.residentMiB = std::stod(line.substr(6)) / 1024;
    return out;
}

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::vector<double>& sampleAt) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // Only the names before '=' are compared, so HOME=/a gives way to HOME=/b and the child
        // never gets both.
        for (const std::string& mine : env)
            if (entry.compare(0, entry.find('='), mine, 0, mine.find('=')) == 0) replaced = true;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    // These pointers lead into argv and environment, so neither may change before the spawn.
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
    // While the parent held this end open, read would never report the end of the output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        // posix_spawn returns its error number, so that is used here instead of errno.
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
    }
    std::string pending;
    char buffer[4096];
    const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::size_t nextSample = 0;
    for (;;) {
        int timeout = -1;
        if (nextSample < sampleAt.size()) {
            const double wait = sampleAt[nextSample] - since();
            if (wait <= 0) {
                run.samples.push_back(sample(pid, since()));
                ++nextSample;
                continue;
            }
            // Rounded up: with 0.4 ms left, a timeout of 0 would make the loop spin until the
            // sample is due.
            timeout = static_cast<int>(wait * 1000) + 1;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        const int ready = poll(&fd, 1, timeout);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;  // a sample is due, or a signal came
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        const double at = since();
        pending.append(buffer, static_cast<std::size_t>(got));
        // An unfinished line waits in pending for the next read; lines completed by one read share
        // its time.
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            run.lines.push_back(pending.substr(0, nl));
            run.lineSeconds.push_back(at);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Reaping only now keeps the pid the child's own while samples are read.
    wait4(pid, &status, 0, &usage);
    // A child ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

double secondsUntil(const ChildRun& run, const std::string& text) {
    // Lines are stored as they arrive, so the first match is the earliest.
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].find(text) != std::string::npos) return run.lineSeconds[i];
    return -1;
}

}  // namespace bench
