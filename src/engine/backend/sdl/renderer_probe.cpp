/*
 * Gets the name of the display's OpenGL renderer from a file or from a forked child. The
 * constructor takes a fresh kept answer for the same display, or else starts the child, which
 * writes one line into a pipe. answer() reads that line against a deadline, reaps the child and
 * has keep() store the result. If nobody asks, the destructor kills and reaps the child.
 */
#include "engine/backend/sdl/renderer_probe.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::sdl {

namespace {

// First line of the kept file, followed by the display and the answer. A file that starts with
// anything else is passed over and the child is asked again.
constexpr const char* kHeader = "moonshift-renderer 1";
// An answer older than this is asked again: the machine may have a new graphics driver by then.
constexpr auto kKeptFor = std::chrono::hours(24 * 7);
constexpr int kWaitMilliseconds = 5000;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// In the child: SDL on its own, an accelerated renderer, its OpenGL name down the pipe.
[[noreturn]] void probeInChild(int out) {
    // Stays "none" unless a renderer is made; one that is not OpenGL leaves it empty.
    std::string answer = "none";
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
            if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
                SDL_RendererInfo info{};
                answer.clear();
                if (SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
                    using GetString = const unsigned char* (*)(unsigned);
                    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                    constexpr unsigned kGlRenderer = 0x1F01;
                    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
                    if (s) answer = reinterpret_cast<const char*>(s);
                }
            }
        }
    }
    // The newline marks a complete answer, so a lone newline means "" and is different from a
    // child that died silently.
    answer += '\n';
    const ssize_t written = write(out, answer.data(), answer.size());
    // _exit skips the exit handlers and stdio buffers inherited from the game, which must run only
    // in the parent.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
}

}  // namespace

std::string RendererProbe::verdictPath(const std::string& cacheFolder) {
    return cacheFolder.empty() ? std::string() : cacheFolder + "/renderer.txt";
}

std::string RendererProbe::displayName() {
    return env("SDL_VIDEODRIVER") + "|" + env("DISPLAY") + "|" + env("WAYLAND_DISPLAY");
}

RendererProbe::RendererProbe(const std::string& cacheFolder, bool wanted) : path_(verdictPath(cacheFolder)) {
    if (!wanted || env("SDL_VIDEODRIVER") == "dummy") return;
    if (!path_.empty()) {
        std::error_code e;
        const auto age = std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(path_, e);
        std::ifstream in(path_);
        std::string header, display, value;
        if (!e && age < kKeptFor && std::getline(in, header) && header == kHeader && std::getline(in, display) &&
            display == displayName() && std::getline(in, value)) {
            // With child_ still -1, answer() returns this at once and the destructor has nothing
            // to reap.
            answer_ = value;
            fromCache_ = true;
            return;
        }
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        probeInChild(fds[1]);
    }
    // The parent has to drop its write end: otherwise read() would never see the end of the pipe
    // when the child dies without answering.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    child_ = pid;
    pipe_ = fds[0];
}

RendererProbe::~RendererProbe() {
    if (child_ > 0 && !waited_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (pipe_ >= 0) close(pipe_);
}

std::optional<std::string> RendererProbe::answer() {
    if (child_ < 0 || waited_) return answer_;
    // Set before the wait, so that a second call returns the stored answer and the destructor
    // leaves the reaped pid alone.
    waited_ = true;
    std::string got;
    pollfd p{pipe_, POLLIN, 0};
    // One fixed deadline for all rounds: if 2000 ms have gone by, the next poll gets at most 3000,
    // however often signals or partial reads interrupt.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    while (got.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = got.find('\n');
    int status = 0;
    if (end == std::string::npos) kill(child_, SIGKILL);  // stuck: the game finds out by itself
    waitpid(child_, &status, 0);
    if (end == std::string::npos) return answer_;
    answer_ = got.substr(0, end);
    keep(*answer_);
    return answer_;
}

void RendererProbe::keep(const std::string& value) const {
    if (path_.empty()) return;
    std::error_code e;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), e);
    // The pid keeps two running games from writing the same scratch file. The rename puts a
    // finished file in place in one step, so a reader never meets half an answer.
    const std::string scratch = path_ + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(scratch, std::ios::trunc);
        out << kHeader << '\n' << displayName() << '\n' << value << '\n';
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(scratch, e);
            return;
        }
    }
    std::filesystem::rename(scratch, path_, e);
    if (e) std::filesystem::remove(scratch, e);
}

}  // namespace engine::sdl
