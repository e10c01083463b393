/*
 * Checks when coroutines and delayed calls run, down to the frame. The fixture loads one object
 * with a Sequencer and runs frame 0, so a test body begins at frame 1 with the clock at 1/60 s.
 * Starting a coroutine runs it up to its first wait at once, and later steps resume it. Each note
 * carries its frame number, so the log shows both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace df {
namespace {

// Runs sequences on demand and notes the frame at which each step ran.
class Sequencer : public Component {
  public:
    std::vector<std::string> log;

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }

    // The text is taken by value because the coroutine outlives the call: a reference to a
    // temporary would dangle after the first wait.
    Routine WaitThenNote(float seconds, std::string what) {
        Note("begin");
        co_await WaitForSeconds{seconds};
        Note(what);
    }

    Routine FrameByFrame() {
        Note("a");
        co_await NextFrame{};
        Note("b");
        co_await NextFrame{};
        Note("c");
    }

    Routine Inner() {
        co_await WaitForSeconds{0.5f};
        Note("inner");
    }

    Routine Outer() {
        Note("outer-begin");
        co_await Inner();
        Note("outer-end");
    }

    Routine DeactivateSelf() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        // Still runs, because deactivating the object does not cut off a step under way; the wait
        // that follows is the one that does not return.
        Note("after-deactivate");
        co_await NextFrame{};
        Note("never");
    }

    void Awake() override {
        // Invoke finds its target by this name, so it has to be registered before a test asks for
        // it.
        RegisterOperation("Ping", [this] { Note("ping"); });
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.Load("S", [this](Scene& s) { seq = s.CreateObject("seq")->AddComponent<Sequencer>(); });
        t.Step();  // frame 0: start
    }
    test::TestEngine t;
    Sequencer* seq = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameItsTimeComes) {
    seq->StartCoroutine(seq->WaitThenNote(1.0f, "done"));  // started at frame 1, time 1/60
    // Runs frames 1 to 60. The wait is due at 1/60 + 1 = 61/60 s, which is frame 61, so nothing
    // may happen yet.
    t.Step(60);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin@1"}));
    t.Step();
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin@1", "done@61"}));
    EXPECT_EQ(seq->RunningCoroutines(), 0u);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    seq->StartCoroutine(seq->FrameByFrame());
    t.Step(3);
    // The start happens before frame 1 is stepped, so the first wait ends within that same frame
    // number and the second in frame 2.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"a@1", "b@1", "c@2"}));
}

TEST_F(RoutineTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    seq->StartCoroutine(seq->Outer());
    t.Step(40);
    // The inner wait starts at 1/60 s and ends 30 frames later, at frame 31. The outer goes on in
    // that frame with no extra one lost.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"outer-begin@1", "inner@31", "outer-end@31"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsSequences) {
    seq->StartCoroutine(seq->WaitThenNote(0.1f, "never"));
    seq->gameObject()->SetActive(false);
    t.Step(20);
    // Activating the object again must not revive the stopped wait, though its time has long
    // passed.
    seq->gameObject()->SetActive(true);
    t.Step(20);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin@1"}));
}

TEST_F(RoutineTest, ASequenceThatDeactivatesItsOwnObjectFinishesThatStepOnly) {
    seq->StartCoroutine(seq->DeactivateSelf());
    t.Step(5);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"after-deactivate@1"}));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsSequences) {
    std::vector<std::string>* log = &seq->log;
    seq->StartCoroutine(seq->WaitThenNote(0.1f, "never"));
    // The log lives inside the component, so it is copied before the object is destroyed.
    std::vector<std::string> before = *log;
    t.scene().Destroy(seq->gameObject());
    t.Step(20);
    EXPECT_EQ(before, (std::vector<std::string>{"begin@1"}));
}

TEST_F(RoutineTest, ASequenceNeverStartsOnAnInactiveObject) {
    seq->gameObject()->SetActive(false);
    seq->StartCoroutine(seq->WaitThenNote(0.1f, "never"));
    EXPECT_TRUE(seq->log.empty());
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaits) {
    seq->StartCoroutine(seq->WaitThenNote(0.5f, "done"));
    t.engine().time().SetTimeScale(0.0f);
    t.Step(120);
    EXPECT_EQ(seq->log.size(), 1u);
    t.engine().time().SetTimeScale(1.0f);
    // Half a second is 30 frames, and the 120 frames at scale zero count for nothing. If they did,
    // the note would already be there before this step.
    t.Step(31);
    EXPECT_EQ(seq->log.size(), 2u);
}

TEST_F(RoutineTest, DelayedCallByNameRunsOnceAtItsTime) {
    seq->Invoke("Ping", 0.5f);  // frame 1: due at 1/60 + 0.5
    // Runs frames 1 to 30, one short of the due time of 31/60 s.
    t.Step(30);
    EXPECT_TRUE(seq->log.empty());
    t.Step(1);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"ping@31"}));
    t.Step(120);
    EXPECT_EQ(seq->log.size(), 1u);
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownNameDoesNothing) {
    seq->Invoke("Nothing", 0.0f);
    t.Step(2);
    EXPECT_TRUE(seq->log.empty());
    EXPECT_FALSE(seq->IsInvoking());
}

}  // namespace
}  // namespace df
