#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/Version.h"

int main(int argc, char** argv) {
    // A write past a file size limit then fails with an error the game reports, instead of
    // the signal ending the process mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    df::Options options;
    std::string error;
    if (!df::CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "discfall: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(df::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("discfall %s\n", df::kVersion);
        return 0;
    }
    if (options.listScenes) {
        std::fputs(df::GameApp::SceneNames().c_str(), stdout);
        return 0;
    }
    return df::GameApp::Run(options);
}
