/*
 * Checks that a Runner delivers input on the right frames, that a recorded session replays
 * identically and that quitting ends a run. Play loads a scene holding one PressLog, lets the
 * caller attach sources, a script or a recorder, runs a number of frames and returns the logged
 * lines. Comparing two such logs compares both the input and the random stream behind it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Notes every press it sees with the frame and the random draw of that frame,
// so two sessions can be compared event by event.
class PressLog : public Component {
  public:
    std::vector<std::string> seen;
    void Update() override {
        Input& in = engine().input();
        // Drawn on every frame, press or not, so the number depends on how many frames have run as
        // well as on the seed.
        int draw = engine().random().Range(0, 1000000);
        if (in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0) || !in.inputString().empty()) {
            std::ostringstream line;
            line << engine().time().frameCount() << " " << in.mousePosition().x << ","
                 << in.mousePosition().y << " " << in.GetMouseButtonDown(0)
                 << in.GetMouseButtonUp(0) << " '" << in.inputString() << "' " << draw;
            seen.push_back(line.str());
        }
    }
};

// The lines are returned as a copy, so they outlive the engine that holds the log. The Runner,
// with all that setup gave it, is gone by the time the caller goes on.
std::vector<std::string> Play(test::TestEngine& t, const std::function<void(Runner&)>& setup,
                              int frames) {
    PressLog* log = nullptr;
    t.Load("S", [&](Scene& s) { log = s.CreateObject("log")->AddComponent<PressLog>(); });
    Runner runner(t.engine());
    setup(runner);
    runner.Run(frames);
    return log->seen;
}

TEST(RunnerScripts, EventsArriveOnTheFrameTheScriptNames) {
    std::string error;
    auto script = InputScript::Parse("2 down 10 20\n5 up 30 40\n", error);
    ASSERT_TRUE(script) << error;
    test::TestEngine t;
    auto seen = Play(
        t, [&](Runner& r) { r.PlayScript(std::move(*script)); }, 8);
    ASSERT_EQ(seen.size(), 2u);
    // Frame 2, position 10,20, then 1 for down and 0 for up; the rest of the line holds the random
    // draw, which the script does not decide.
    EXPECT_TRUE(seen[0].starts_with("2 10,20 10")) << seen[0];
    EXPECT_TRUE(seen[1].starts_with("5 30,40 01")) << seen[1];
}

TEST(RunnerScripts, RecordingThenReplayingWithTheSameSeedReproducesTheSession) {
    test::TempDir dir;
    auto recording = dir.path() / "session.txt";
    std::vector<std::string> live;
    {
        test::TestEngine t;
        // A live source standing in for a window: events that only exist now.
        live = Play(
            t,
            [&](Runner& r) {
                r.AddSource([](std::int64_t frame, Input& in) {
                    if (frame % 7 == 3) {
                        // The fraction in x, 4.5 on frame 3, and the quote mark in the text below
                        // match on replay only if the recording keeps them exactly.
                        in.Push({InputEvent::Kind::PointerDown,
                                 {static_cast<float>(frame) * 1.5f, 900.25f},
                                 0,
                                 ""});
                    }
                    if (frame % 7 == 5) {
                        in.Push({InputEvent::Kind::PointerUp, {1, 2}, 0, ""});
                        in.Push({InputEvent::Kind::Text, {}, 0, "a\"b"});
                    }
                });
                r.Record(std::make_unique<InputRecorder>(recording));
            },
            40);
    }
    // Two empty logs would be equal as well and prove nothing.
    ASSERT_FALSE(live.empty());
    std::string error;
    auto script = InputScript::Load(recording, error);
    ASSERT_TRUE(script) << error;
    test::TestEngine replay;
    auto replayed = Play(
        replay, [&](Runner& r) { r.PlayScript(std::move(*script)); }, 40);
    EXPECT_EQ(replayed, live);
}

TEST(RunnerScripts, StopsWhenTheGameQuits) {
    test::TestEngine t;
    t.Load("S", [](Scene&) {});
    Runner runner(t.engine());
    runner.AddAfterFrame([](Engine& e) {
        if (e.time().frameCount() == 10) {
            e.Quit();
        }
    });
    // With no frame limit given, only the Quit above ends the run.
    EXPECT_EQ(runner.Run(std::nullopt), 10);
}

}  // namespace
}  // namespace df
