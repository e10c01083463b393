// Cold start: process start to the first presented frame of the start-up
// scene in a window, against a minimal SDL program that opens a window and
// presents one frame, measured in the same run, taking turns. The moment of the
// first present comes from a small library preloaded into both programs; the
// time to exit is shown beside it (it adds the shutdown).
// Needs a display (Xvfb is fine):   cold_start [RUNS]
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kGoalRatio = 1.3;

int MinimalWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetRenderDrawColor(renderer, 11, 42, 46, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The child's time stamp is subtracted from one taken here, which works because steady_clock on
// Linux counts from the same origin in every process of the machine.
std::int64_t Nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

struct Run {
    double firstFrameMs = 0.0;
    double exitMs = 0.0;
};

// One launch: milliseconds from fork to the first present and to exit.
Run TimeRun(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("cold_start: pipe");
        std::exit(1);
    }
    // Taken before the fork, so both figures include the cost of fork, exec and dynamic loading.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // Set in the child only, after the fork, so the bench's own environment stays as it was.
        setenv("LD_PRELOAD", DISCFALL_FIRST_PRESENT_LIB, 1);
        // The write end's number travels as text. Descriptors from pipe() stay open across execv,
        // so the number is still valid in the new program.
        setenv("DISCFALL_PRESENT_FD", std::to_string(pipeFds[1]).c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        // execv needs a null pointer after the last argument. The other entries point into argv's
        // strings, which outlive the call.
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        // Reached only if execv fails. _exit skips the flushing of stdio buffers copied from the
        // parent, and the non-zero status makes the parent report the run as failed.
        _exit(127);
    }
    // Must come before the read: while the parent holds a write end, a child that dies without
    // presenting gives no end of file and the read would block for good.
    close(pipeFds[1]);
    std::int64_t presented = 0;
    // Blocks until the stamp arrives, or returns 0 once every write end is closed.
    ssize_t got = read(pipeFds[0], &presented, sizeof presented);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    // A missing stamp, death by a signal or a non-zero exit ends the whole bench, so no partial
    // run reaches the medians.
    if (got != static_cast<ssize_t>(sizeof presented) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cold_start: %s failed or never presented a frame\n", argv[0].c_str());
        std::exit(1);
    }
    Run run;
    // Nanoseconds to milliseconds: a stamp 42,000,000 ns after start gives 42.0.
    run.firstFrameMs = static_cast<double>(presented - Nanoseconds(start)) / 1e6;
    run.exitMs = std::chrono::duration<double, std::milli>(end - start).count();
    return run;
}

// Sorts its own copy, so the caller's order is kept. Nine runs give index 4, the true middle; an
// even count gives the upper of the two middle values. The list must not be empty, which main
// ensures with at least three runs.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Checked first, because the bench launches itself with this argument and that child must not
    // start a bench of its own.
    if (argc > 1 && std::string(argv[1]) == "--minimal") {
        return MinimalWindow();
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("cold_start: no display; run it under Xvfb\n");
        return 1;
    }
    int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    // The resolved path of this binary lets execv start it from any working directory, and the
    // game is looked for in the same folder.
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::filesystem::path game = self.parent_path() / "discfall";
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "discfall-cold.db";
    std::vector<double> minimalFirst;
    std::vector<double> minimalExit;
    std::vector<double> gameFirst;
    std::vector<double> gameExit;
    for (int i = 0; i < runs; ++i) {
        Run m = TimeRun({self.string(), "--minimal"});
        Run g = TimeRun({game.string(), "--scene", "Startup", "--frames", "1", "--ads", "none",
                         "--prefs", prefs.string()});
        minimalFirst.push_back(m.firstFrameMs);
        minimalExit.push_back(m.exitMs);
        gameFirst.push_back(g.firstFrameMs);
        gameExit.push_back(g.exitMs);
    }
    double m = Median(minimalFirst);
    double g = Median(gameFirst);
    std::printf("cold_start: median of %d runs each, taking turns\n", runs);
    std::printf("  minimal SDL window         first frame %7.1f ms   exit %7.1f ms\n", m,
                Median(minimalExit));
    std::printf("  discfall start-up scene    first frame %7.1f ms   exit %7.1f ms\n", g,
                Median(gameExit));
    std::printf("  ratio to the first frame %.2fx, to exit %.2fx\n", g / m,
                Median(gameExit) / Median(minimalExit));
    std::printf("verdict: first_frame_ratio %.3f goal <=%.1f %s\n", g / m, kGoalRatio,
                g / m <= kGoalRatio ? "met" : "missed");
    // Failed removals land in ec instead of throwing, so leftovers can't spoil a finished bench.
    // The -wal and -shm names are the side files SQLite keeps in write-ahead mode.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(prefs.string() + suffix, ec);
    }
    return 0;
}
