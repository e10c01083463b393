/*
 * Pins down when a scene calls its components' hooks and when objects come and go. Most tests
 * build a small scene whose probes write into one shared journal, run frames with Step, then
 * compare the order of entries or look for one. Loading wakes the active objects, the first frame
 * starts and updates them, and Destroy and scene changes wait for a frame's end. The journal is
 * declared before the engine because destruction runs in reverse order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace df {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook call into a journal as "<name>.<hook>".
class Probe : public Component {
  public:
    Probe(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // Probes sharing a journal append as they are called, so an entry's position tells its time
    // relative to the others.
    void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
    Journal* journal_;
    std::string name_;
};

// Keeps journal order, so a result shows who came first as well as who was called.
std::vector<std::string> Only(const Journal& journal, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : journal) {
        if (e.ends_with(suffix)) {
            out.push_back(e);
        }
    }
    return out;
}

// Gives the position of the first match, or -1 if the entry was never written.
std::ptrdiff_t IndexOf(const Journal& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
}

TEST(SceneLifecycle, EveryComponentAwakesBeforeAnyStarts) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    t.Load("Two", [&](Scene& s) {
        s.CreateObject("a")->AddComponent<Probe>(&journal, "a");
        s.CreateObject("b")->AddComponent<Probe>(&journal, "b");
    });
    EXPECT_TRUE(Only(journal, ".Start").empty()) << "start waits for the first frame";
    t.Step();
    // The last object's earlier hook is set against the first object's later one: b must be awake
    // before a starts, and started before a updates. Running a through all its hooks before b
    // would fail both checks.
    EXPECT_LT(IndexOf(journal, "b.Awake"), IndexOf(journal, "a.Start"));
    EXPECT_LT(IndexOf(journal, "b.Start"), IndexOf(journal, "a.Update"));
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST(SceneLifecycle, FieldsSetByTheBuilderAreSeenByAwake) {
    struct Reader : Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran can be told from one that saw the default
        // 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    test::TestEngine t;
    Reader* reader = nullptr;
    t.Load("S", [&](Scene& s) {
        reader = s.CreateObject("r")->AddComponent<Reader>();
        // AddComponent has returned but the builder has not, so Awake must still be ahead for it
        // to see the 7.
        reader->value = 7;
    });
    EXPECT_EQ(reader->seenInAwake, 7);
}

TEST(SceneLifecycle, ExecutionOrderDecidesWhoStartsFirst) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    t.Load("S", [&](Scene& s) {
        // Created first on purpose: creation order would give the opposite result, so only the
        // numbers can put -10 ahead of 10.
        s.CreateObject("late")->AddComponent<Probe>(&journal, "late")->SetExecutionOrder(10);
        s.CreateObject("early")->AddComponent<Probe>(&journal, "early")->SetExecutionOrder(-10);
    });
    t.Step();
    EXPECT_EQ(Only(journal, ".Start"), (std::vector<std::string>{"early.Start", "late.Start"}));
}

TEST(SceneLifecycle, ATemplateCopiedInLaterAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    // An empty scene that has already run a frame, so the copy arrives in the middle of play and
    // not during a load.
    t.Load("S", [](Scene&) {});
    t.Step();
    Template recipe([&](Scene& s) {
        GameObject* root = s.CreateObject("copy");
        root->AddComponent<Probe>(&journal, "copy");
        s.CreateObject("child", &root->transform())->AddComponent<Probe>(&journal, "child");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the recipe is still building";
        return root;
    });
    GameObject* copy = t.scene().Instantiate(recipe, {3, 4, 0});
    // No Step lies between, so both Awakes ran inside Instantiate, the parent's before the
    // child's.
    EXPECT_EQ(Only(journal, ".Awake"), (std::vector<std::string>{"copy.Awake", "child.Awake"}));
    EXPECT_EQ(copy->transform().position(), Vector3(3, 4, 0));
    t.Step();
    EXPECT_LT(IndexOf(journal, "copy.Start"), IndexOf(journal, "copy.Update"));
    EXPECT_NE(IndexOf(journal, "child.Update"), -1);
}

TEST(SceneLifecycle, AnObjectThatStartsInactiveWakesWhenFirstActivated) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    GameObject* sleeper = nullptr;
    t.Load("S", [&](Scene& s) {
        GameObject* parent = s.CreateObject("parent");
        sleeper = s.CreateObject("sleeper", &parent->transform());
        sleeper->AddComponent<Probe>(&journal, "sleeper");
        // Only the parent is switched off. The sleeper's own flag is untouched, yet it must not
        // wake while something above it is inactive.
        parent->SetActive(false);
    });
    t.Step(3);
    EXPECT_TRUE(journal.empty());
    sleeper->transform().parent()->gameObject()->SetActive(true);
    // Both hooks come from within SetActive, before the next frame; Start and Update wait for that
    // frame.
    EXPECT_EQ(journal, (Journal{"sleeper.Awake", "sleeper.OnEnable"}));
    t.Step();
    EXPECT_EQ(journal,
              (Journal{"sleeper.Awake", "sleeper.OnEnable", "sleeper.Start", "sleeper.Update"}));
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    EXPECT_EQ(Only(journal, ".Awake").size(), 1u) << "the first step runs once";
}

// Switched off, a component leaves the frame; switched on again, by itself, by its object or
// by moving under an active parent, it comes back in its place, and one that was hidden
// before its first frame starts then.
TEST(SceneLifecycle, SwitchedOffComponentsComeBackInTheirPlace) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    Probe* b = nullptr;
    GameObject* c = nullptr;
    GameObject* d = nullptr;
    GameObject* hidden = nullptr;
    t.Load("S", [&](Scene& s) {
        s.CreateObject("a")->AddComponent<Probe>(&journal, "a");
        b = s.CreateObject("b")->AddComponent<Probe>(&journal, "b");
        c = s.CreateObject("c");
        c->AddComponent<Probe>(&journal, "c");
        d = s.CreateObject("d");
        d->AddComponent<Probe>(&journal, "d");
        hidden = s.CreateObject("hidden");
        // An inactive parent to move objects under, which hides them without touching their own
        // flags.
        hidden->SetActive(false);
    });
    // Its object was active during the load, so d has had its Awake, but it is hidden before the
    // first Step and its Start is still owed.
    d->transform().SetParent(&hidden->transform());  // awake, not yet started
    t.Step();
    // Clearing first limits the result to one frame and also drops entries written by the switches
    // made since the last one.
    auto frame = [&] {
        journal.clear();
        t.Step();
        return journal;
    };
    // Two ways out of the frame: b by its own flag, c by an inactive parent.
    b->SetEnabled(false);
    c->transform().SetParent(&hidden->transform());
    EXPECT_EQ(frame(), (Journal{"a.Update"}));
    EXPECT_EQ(frame(), (Journal{"a.Update"}));
    b->SetEnabled(true);
    c->transform().SetParent(nullptr);
    d->transform().SetParent(nullptr);
    // The owed d.Start comes before all updates, though d updates last. b and c started in the
    // first frame and do not start again, and the updates are back in creation order.
    EXPECT_EQ(frame(), (Journal{"d.Start", "a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST(SceneLifecycle, DestroyWaitsForTheEndOfTheFrame) {
    struct Destroyer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            scene().Destroy(victim);
            // Asked right after Destroy, in the same Update, so it records whether the object can
            // still be found within the frame.
            stillThere = scene().Find("victim") != nullptr;
        }
        bool stillThere = false;
    };
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    Destroyer* destroyer = nullptr;
    t.Load("S", [&](Scene& s) {
        // Created before the victim so that it updates first; the victim's own Update then falls
        // after the call to Destroy.
        destroyer = s.CreateObject("destroyer")->AddComponent<Destroyer>();
        destroyer->victim = s.CreateObject("victim");
        destroyer->victim->AddComponent<Probe>(&journal, "victim");
    });
    t.Step();
    EXPECT_TRUE(destroyer->stillThere);
    EXPECT_EQ(t.scene().Find("victim"), nullptr);
    EXPECT_NE(IndexOf(journal, "victim.Update"), -1) << "the victim still ran its update";
    EXPECT_NE(IndexOf(journal, "victim.OnDestroy"), -1);
    // The object is gone by now, and the coming Update calls Destroy again, so the stale pointer
    // is swapped for null, which that frame must get through.
    destroyer->victim = nullptr;
    t.Step();
}

TEST(SceneLifecycle, DestroyImmediateTakesTheWholeTreeAtOnce) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    t.Load("S", [&](Scene& s) {
        GameObject* root = s.CreateObject("root");
        s.CreateObject("leaf", &root->transform())->AddComponent<Probe>(&journal, "leaf");
    });
    // Called between frames with no Step before the checks, so the leaf has to go with its root
    // inside this call.
    t.scene().DestroyImmediate(t.scene().Find("root"));
    EXPECT_EQ(t.scene().Find("leaf"), nullptr);
    EXPECT_NE(IndexOf(journal, "leaf.OnDestroy"), -1);
    EXPECT_TRUE(t.scene().objects().empty());
    // A frame over the emptied scene must still run after the leaf's component is gone.
    t.Step();
}

TEST(SceneLifecycle, FindSkipsInactiveObjects) {
    test::TestEngine t;
    t.Load("S", [](Scene& s) {
        GameObject* shown = s.CreateObject("Ball");
        shown->SetTag("Target");
        GameObject* parent = s.CreateObject("hidden parent");
        GameObject* hidden = s.CreateObject("Hidden", &parent->transform());
        hidden->SetTag("Target");
        // Makes "Hidden" inactive through its parent alone, so of the two objects tagged "Target"
        // only the ball counts.
        parent->SetActive(false);
    });
    Scene& s = t.scene();
    EXPECT_NE(s.Find("Ball"), nullptr);
    EXPECT_EQ(s.Find("Hidden"), nullptr);
    EXPECT_EQ(s.FindGameObjectsWithTag("Target").size(), 1u);
    s.Find("Ball")->SetActive(false);
    EXPECT_EQ(s.FindWithTag("Target"), nullptr);
}

TEST(SceneLifecycle, ObjectsKeptAcrossLoadsSurviveAndTheRestGo) {
    struct Keeper : Component {
        // Runs while "First" is being loaded, so the object is marked before any change of scene.
        void Awake() override { engine().scenes().DontDestroyOnLoad(gameObject()); }
        void Update() override { ++updates; }
        int updates = 0;
    };
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    Keeper* keeper = nullptr;
    t.engine().scenes().Add("First", [&](Scene& s) {
        keeper = s.CreateObject("keeper")->AddComponent<Keeper>();
        s.CreateObject("local")->AddComponent<Probe>(&journal, "local");
    });
    t.engine().scenes().Add("Second", [](Scene& s) { s.CreateObject("other"); });
    t.engine().scenes().LoadScene("First");
    // Carries out the requested load at once, outside a frame. The load of "Second" below is left
    // for Step to apply.
    t.engine().scenes().ApplyPending();
    t.Step();
    t.engine().scenes().LoadScene("Second");
    EXPECT_EQ(t.scene().name(), "First") << "a load waits for the end of the frame";
    t.Step();
    EXPECT_EQ(t.scene().name(), "Second");
    EXPECT_NE(IndexOf(journal, "local.OnDestroy"), -1);
    EXPECT_EQ(t.scene().Find("local"), nullptr);
    // The same object, not a copy, is found in the new scene.
    EXPECT_EQ(t.scene().Find("keeper"), keeper->gameObject());
    // Read after the change of scene, so it does not matter how many updates ran before; one more
    // Step must add exactly one.
    int before = keeper->updates;
    t.Step();
    EXPECT_EQ(keeper->updates, before + 1) << "a kept object goes on updating";
}

TEST(SceneLifecycle, UnknownScenesAreRefusedWithALogLine) {
    test::TestEngine t;
    // By name or by index, a refused load returns false instead of throwing.
    EXPECT_FALSE(t.engine().scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(t.engine().scenes().LoadScene(42));
    EXPECT_TRUE(t.engine().log().Contains("Scene 'Nowhere' is not in the build list"));
}

TEST(SceneLifecycle, CountsLiveComponentsOfAClass) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    test::TestEngine t;
    t.Load("S", [&](Scene& s) {
        s.CreateObject("a")->AddComponent<Probe>(&journal, "a");
        GameObject* b = s.CreateObject("b");
        b->AddComponent<Probe>(&journal, "b");
        // Switched off before it ever woke, b is still counted, unlike in Find, which skips
        // inactive objects.
        b->SetActive(false);
    });
    EXPECT_EQ(t.scene().CountComponents<Probe>(), 2u);
    t.scene().Destroy(t.scene().Find("a"));
    // Destroy takes effect at the end of a frame, so the count falls to 1 only after this Step.
    t.Step();
    EXPECT_EQ(t.scene().CountComponents<Probe>(), 1u);
}

}  // namespace
}  // namespace df
