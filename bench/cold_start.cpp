// Cold start: process start to the first presented frame of the start-up
// scene in a window, against a minimal SDL program that opens a window and
// presents one frame, measured in the same run. Both are timed from launch to
// exit, so both pay the same process start and teardown.
// Needs a display (Xvfb is fine):   cold_start [RUNS]
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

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

// Milliseconds from fork to exit of one run.
double TimeRun(const std::vector<std::string>& argv) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cold_start: %s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--minimal") {
        return MinimalWindow();
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("cold_start: no display; run it under Xvfb\n");
        return 0;
    }
    int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::filesystem::path game = self.parent_path() / "discfall";
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "discfall-cold.db";
    std::vector<double> minimal;
    std::vector<double> startup;
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(TimeRun({self.string(), "--minimal"}));
        startup.push_back(TimeRun({game.string(), "--scene", "Startup", "--frames", "1", "--ads",
                                   "none", "--prefs", prefs.string()}));
    }
    double m = Median(minimal);
    double s = Median(startup);
    std::printf("cold_start: median of %d runs each\n", runs);
    std::printf("  minimal SDL window, one frame   %.1f ms\n", m);
    std::printf("  discfall start-up scene, frame 1 %.1f ms\n", s);
    std::printf("  ratio %.2fx  (goal at most 2x)\n", s / m);
    std::filesystem::remove(prefs);
    return 0;
}
