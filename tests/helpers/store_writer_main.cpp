// Child program of the settings store crash test: opens the store named on the command
// line and writes keys until it is killed. After SetInt of "k<i>" returns it prints i,
// so every printed index is a write the store has acknowledged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "StoreWriterText.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer_main STORE FIRST-INDEX\n");
        return 2;
    }
    df::Log log;
    log.SetEcho(false);
    df::SettingsStore store(argv[1], &log);
    // The crash test never damages the file, so any log line is a fault worth seeing.
    for (const auto& line : log.Lines()) {
        std::fprintf(stderr, "store_writer_main: %s\n", line.c_str());
    }
    if (!log.Lines().empty() || !store.IsPersistent()) {
        return 3;
    }
    for (long i = std::atol(argv[2]);; ++i) {
        if (df::test::StoreWriterWritesText(i) &&
            !store.SetString("s" + std::to_string(i), df::test::StoreWriterText(i))) {
            return 1;
        }
        if (!store.SetInt("k" + std::to_string(i), static_cast<std::int32_t>(i)) ||
            !store.SetInt("last", static_cast<std::int32_t>(i))) {
            return 1;
        }
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
}
