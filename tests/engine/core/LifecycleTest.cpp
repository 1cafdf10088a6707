// Creation before start: the order of Awake, OnEnable, Start and Update for scene builds, objects
// made during play, inactive trees and disabled components.
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores only, as gtest demands.
struct LifecycleCase {
  const char* name;
  std::function<void()> run;  // builds and runs frames; the journal is compared afterwards
  Lines expected;
};

// Called outside a frame, so the scene is built and its objects are awake when this returns.
void LoadBuiltScene(SceneManager::Builder builder) {
  SceneManager::RegisterScene(0, "Test", std::move(builder));
  SceneManager::LoadScene(0);
}

// Stops the notes of the per-frame hooks so that a case shows only creation, start and removal.
// The hooks themselves still run, and an onUpdate set on a quiet recorder is still called.
// Returning the pointer lets the call wrap MakeRecorded.
Recorder* Quiet(Recorder* r) {
  r->recordFrameHooks = false;
  return r;
}

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, RunsHooksInOrder) {
  // No frame runs in this body after run() returns, which is what lets the onUpdate functions of
  // the cases hold references to locals of run().
  GetParam().run();
  EXPECT_EQ(TakeJournal(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"SceneBuildAwakesAllThenEnablesThenStartsBeforeUpdate",
     [] {
       LoadBuiltScene([](Scene&) {
         Recorder* a = MakeRecorded("A");
         // Setting onAwake after MakeRecorded works here because nothing wakes until the builder
         // has returned, as the "builder done" line ahead of "Awake:A" shows.
         a->onAwake = [](Recorder&) {
           // Objects made after A in the same builder already exist when A wakes.
           Note(GameObject::Find("B") ? "A sees B" : "A misses B");
         };
         MakeRecorded("B", &a->transform());
         Note("builder done");
       });
       Engine::Frame(0.1f);
     },
     {"builder done", "Awake:A", "A sees B", "Awake:B", "Enable:A", "Enable:B", "Start:A", "Start:B", "Update:A",
      "Update:B", "Late:A", "Late:B"}},

    {"InactiveTreeWakesOnlyWhenActivated",
     [] {
       GameObject* hidden = nullptr;
       LoadBuiltScene([&hidden](Scene&) {
         Recorder* c = Quiet(MakeRecorded("C"));
         hidden = &c->gameObject();
         // Switching the object off inside the builder comes before any Awake, so neither C nor
         // its child D leaves a line in the first frame.
         hidden->SetActive(false);
         Quiet(MakeRecorded("D", &c->transform()));
       });
       Engine::Frame(0.1f);
       Note("activate");
       // The tree wakes in the same way as a scene build. Both objects get Awake before either
       // gets OnEnable, parent before child.
       hidden->SetActive(true);
       Engine::Frame(0.1f);
     },
     {"activate", "Awake:C", "Awake:D", "Enable:C", "Enable:D", "Start:C", "Start:D"}},

    {"ChildUnderInactiveParentWaitsEvenIfItselfActive",
     [] {
       GameObject* parent = GameObject::Create("P");
       parent->SetActive(false);
       // K's own active flag is still set, but its parent is already inactive when it is made, so
       // its Awake is held back until the parent is switched on.
       Quiet(MakeRecorded("K", &parent->transform()));
       Engine::Frame(0.1f);
       Note("activate parent");
       parent->SetActive(true);
       Engine::Frame(0.1f);
       Note("deactivate and reactivate");
       // The second round gives only OnDisable and OnEnable. Awake and Start have already run for
       // K and are not repeated.
       parent->SetActive(false);
       parent->SetActive(true);
       Engine::Frame(0.1f);
     },
     {"activate parent", "Awake:K", "Enable:K", "Start:K", "deactivate and reactivate", "Disable:K", "Enable:K"}},

    {"DisabledComponentAwakesButStartsWhenEnabled",
     [] {
       Recorder* e = nullptr;
       LoadBuiltScene([&e](Scene&) {
         e = MakeRecorded("E");
         // A disabled component on an active object still gets Awake, but OnEnable, Start and the
         // per-frame hooks wait until it is enabled.
         e->SetEnabled(false);
       });
       Engine::Frame(0.1f);
       Note("enable");
       e->SetEnabled(true);
       Engine::Frame(0.1f);
     },
     {"Awake:E", "enable", "Enable:E", "Start:E", "Update:E", "Late:E"}},

    {"ComponentSwitchedOffLeavesTheHooksAndBackOnDuringAPassIsVisitedInItsPlace",
     [] {
       Recorder* a = MakeRecorded("A");
       Recorder* b = MakeRecorded("B");
       Recorder* c = MakeRecorded("C");
       Engine::Frame(0.1f);
       Note("B off");
       b->SetEnabled(false);
       Engine::Frame(0.1f);
       Engine::Frame(0.1f);
       Note("B on from A's Update");
       a->onUpdate = [b](Recorder& self) {
         // B's place in the pass is behind A, so B is still visited in this same pass: "Update:A",
         // "Enable:B", "Update:B". There is no new "Start:B", as B started in the first frame.
         b->SetEnabled(true);
         self.onUpdate = nullptr;
       };
       Engine::Frame(0.1f);
       // Both calls run their hooks at once, which is why "Disable:C" and "Enable:C" stand before
       // the note that follows them.
       c->SetEnabled(false);
       c->SetEnabled(true);
       Note("C off and on");
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Enable:A", "Awake:B", "Enable:B", "Awake:C", "Enable:C", "Start:A", "Start:B", "Start:C",
      "Update:A", "Update:B", "Update:C", "Late:A", "Late:B", "Late:C", "B off", "Disable:B", "Update:A", "Update:C",
      "Late:A", "Late:C", "Update:A", "Update:C", "Late:A", "Late:C", "B on from A's Update", "Update:A", "Enable:B",
      "Update:B", "Update:C", "Late:A", "Late:B", "Late:C", "Disable:C", "Enable:C", "C off and on", "Update:A",
      "Update:B", "Update:C", "Late:A", "Late:B", "Late:C"}},

    {"InstantiateDuringPlayBuildsWholeTreeBeforeAwake",
     [] {
       Recorder* a = Quiet(MakeRecorded("A"));
       bool spawned = false;
       a->onUpdate = [&spawned](Recorder&) {
         // The second frame calls this again, and without the flag it would build a second tree.
         if (spawned) return;
         spawned = true;
         // The function given to Instantiate builds the whole tree before anything wakes, so X
         // finds Y in its Awake. All Awake and OnEnable calls are done when Instantiate returns,
         // before "instantiated". Start waits for the next frame, and so do Update and LateUpdate:
         // X has just one "Late:X" over the two frames.
         GameObject* root = Instantiate([](Transform* parent) {
           Recorder* x = MakeRecorded("X", parent);
           x->onAwake = [](Recorder& self) {
             Note(self.transform().Find("Y") ? "X sees Y" : "X misses Y");
           };
           MakeRecorded("Y", &x->transform());
           return &x->gameObject();
         });
         Note(root ? "instantiated" : "no root");
       };
       Engine::Frame(0.1f);
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Enable:A", "Start:A", "Awake:X", "X sees Y", "Awake:Y", "Enable:X", "Enable:Y", "instantiated",
      "Start:X", "Start:Y", "Update:X", "Update:Y", "Late:X", "Late:Y"}},

    {"ObjectCreatedDuringUpdateStartsNextFrame",
     [] {
       Recorder* a = Quiet(MakeRecorded("A"));
       a->onUpdate = [](Recorder& self) {
         // The child count keeps the second frame from making another N. N wakes and is enabled at
         // once inside A's Update, but its first Start, Update and LateUpdate all come in frame 2.
         if (self.gameObject().transform().childCount() == 0) MakeRecorded("N", &self.transform());
       };
       Engine::Frame(0.1f);
       Note("frame 2");
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Enable:A", "Start:A", "Awake:N", "Enable:N", "frame 2", "Start:N", "Update:N", "Late:N"}},

    {"ComponentAddedDuringAwakeIsHandled",
     [] {
       LoadBuiltScene([](Scene&) {
         Recorder* a = Quiet(MakeRecorded("A"));
         // A2 is added while A is still in its Awake, and it wakes and is enabled right there. A
         // gets its own OnEnable only after the Awake pass, so A2 is enabled first and here also
         // starts first.
         a->onAwake = [](Recorder& self) { Quiet(self.gameObject().AddComponent<Recorder>("A2")); };
       });
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Awake:A2", "Enable:A2", "Enable:A", "Start:A2", "Start:A"}},

    {"InstantiateFromAnAwakeDuringPlayWakesBeforeItReturns",
     [] {
       BuildScope scope;  // so the hook is in place before A wakes, at the end of this block
       Recorder* a = Quiet(MakeRecorded("A"));
       a->onAwake = [](Recorder&) {
         // X does not wait for the batch that A is being woken in. It goes through Awake and
         // OnEnable inside this call, and A is enabled only afterwards.
         Instantiate([](Transform* parent) { return &Quiet(MakeRecorded("X", parent))->gameObject(); });
         Note("returned");
       };
     },
     {"Awake:A", "Awake:X", "Enable:X", "returned", "Enable:A"}},

    {"DestroyedInAwakeRunsNoOtherHookButOnDestroy",
     [] {
       LoadBuiltScene([](Scene&) {
         Recorder* a = MakeRecorded("A");
         // Destroying the object here cancels its OnEnable, Start and per-frame hooks. As it was
         // never enabled there is no OnDisable either, and the second frame shows that nothing
         // follows later.
         a->onAwake = [](Recorder& self) { Destroy(&self.gameObject()); };
       });
       Engine::Frame(0.1f);
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Destroy:A"}},

    // Per-frame hooks visit objects in creation order, however late an object got a component
    // with the hook, and skip none that lost one and got another.
    {"FrameHooksFollowCreationOrderWhenComponentsComeLate",
     [] {
       GameObject* b = nullptr;
       Recorder* c = nullptr;
       LoadBuiltScene([&](Scene&) {
         Recorder* a = MakeRecorded("A");
         // B is created between A and C but has no per-frame hook to run yet. Its place in the
         // order is fixed here, not when it gets its Recorder.
         b = GameObject::Create("B");
         b->AddComponent<Component>();  // nothing to do each frame
         c = MakeRecorded("C");
         a->onUpdate = [&b](Recorder& self) {
           // The Recorder wakes at once, in the middle of A's Update, and starts in the next
           // frame. It is quiet at first, so that frame shows "Start:B" but no "Update:B".
           if (!b->GetComponent<Recorder>()) Quiet(b->AddComponent<Recorder>("B"));
           self.onUpdate = nullptr;
         };
       });
       Engine::Frame(0.1f);
       Note("--");
       Engine::Frame(0.1f);
       Note("--");
       // The object is kept by its own pointer because c is no longer usable once the component
       // has been destroyed.
       GameObject* cObject = &c->gameObject();
       // This removes only the component and leaves its object alive. C is skipped by the passes
       // of the next frame, and its OnDisable and OnDestroy run at the end of that frame.
       Destroy(c);
       Engine::Frame(0.1f);
       Note("--");
       b->GetComponent<Recorder>()->recordFrameHooks = true;
       // C2 sits on the object that C was on and takes over its place. The last frame visits A, B,
       // C2, the order in which the objects were created, although both B and C2 got their
       // Recorder late.
       cObject->AddComponent<Recorder>("C2");
       Engine::Frame(0.1f);
     },
     {"Awake:A", "Awake:C", "Enable:A", "Enable:C", "Start:A", "Start:C", "Update:A", "Awake:B", "Enable:B",
      "Update:C", "Late:A", "Late:C", "--", "Start:B", "Update:A", "Update:C", "Late:A", "Late:C", "--",
      "Update:A", "Late:A", "Disable:C", "Destroy:C", "--", "Awake:C2", "Enable:C2",
      "Start:C2", "Update:A", "Update:B", "Update:C2", "Late:A", "Late:B", "Late:C2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A component whose type overrides no per-frame hook is never visited each frame; an override the
// engine cannot name (private) still runs.
class PrivateUpdate : public Component {
  void Update() override { Note("Update:private"); }
};
class LateOnly : public Component {
 public:
  void LateUpdate() override { Note("Late:only"); }
};

TEST_F(EngineTest, FrameHookMarksComeFromTheComponentsType) {
  GameObject* go = GameObject::Create("Marks");
  // The mark belongs to each component and not to the object, so the four components on this one
  // object each report just their own hooks.
  EXPECT_EQ(go->AddComponent<Component>()->frameHooks(), 0);
  EXPECT_EQ(go->AddComponent<LateOnly>()->frameHooks(), Component::kHookLateUpdate);
  EXPECT_EQ(go->AddComponent<PrivateUpdate>()->frameHooks(), Component::kHookUpdate);
  EXPECT_EQ(go->AddComponent<Recorder>("R")->frameHooks(), Component::kAllFrameHooks);
  TakeJournal();
  // The Recorder keeps its marks and is still visited, since they come from its type. Only its
  // notes stop, which leaves "Start:R" as its one line below.
  go->GetComponent<Recorder>()->recordFrameHooks = false;
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"Start:R", "Update:private", "Late:only"}));
}

// A paused Update leaves the pass with no OnDisable and the other hooks running; resumed by an
// object ahead of it in the pass it runs in that pass, by one behind it in the next frame.
class Pausable : public Recorder {
 public:
  using Recorder::Recorder;
  void Pause() { PauseUpdate(); }
  void Resume() { ResumeUpdate(); }
};

TEST_F(EngineTest, APausedUpdateLeavesThePassAndResumesInItsPlace) {
  using Lines = std::vector<std::string>;
  Recorder* a = MakeRecorded("A");
  auto* b = GameObject::Create("B")->AddComponent<Pausable>("B");
  Recorder* c = MakeRecorded("C");
  Engine::Frame(0.1f);
  TakeJournal();
  b->Pause();
  // While its Update is paused, B is missing from the Update pass but keeps its LateUpdate, and no
  // "Disable:B" appears.
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Lines{"Update:A", "Update:C", "Late:A", "Late:B", "Late:C",  //
                                  "Update:A", "Update:C", "Late:A", "Late:B", "Late:C"}));
  // A is visited before B, so B resumes ahead of its own turn and is updated in this pass.
  a->onUpdate = [b](Recorder& self) {
    b->Resume();
    self.onUpdate = nullptr;
  };
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"Update:A", "Update:B", "Update:C", "Late:A", "Late:B", "Late:C"}));
  b->Pause();
  Engine::Frame(0.1f);
  // C is visited after B, so B's turn has passed when it resumes and its first Update comes one
  // frame later.
  c->onUpdate = [b](Recorder& self) {
    b->Resume();
    self.onUpdate = nullptr;
  };
  Frames(2);
  // The first row is the frame run before C was given its function. The second is the frame in
  // which C resumes B, too late for B's turn, and the third is the first frame with B back.
  EXPECT_EQ(TakeJournal(), (Lines{"Update:A", "Update:C", "Late:A", "Late:B", "Late:C",  //
                                  "Update:A", "Update:C", "Late:A", "Late:B", "Late:C",  //
                                  "Update:A", "Update:B", "Update:C", "Late:A", "Late:B", "Late:C"}));
}

// Singleton managers: the second instance removes itself before any of its other hooks.
class Manager : public Component, public Singleton<Manager> {
 public:
  explicit Manager(std::string label) : label(std::move(label)) {}
  std::string label;
  bool persistent = false;
  // In a duplicate ClaimInstance returns false and its object is destroyed. Returning before
  // DontDestroyOnLoad matters, as the duplicate would otherwise be moved out of the scene it was
  // built in.
  void Awake() override {
    Note("Awake:" + label);
    if (!ClaimInstance()) return;
    if (persistent) DontDestroyOnLoad(&gameObject());
  }
  void OnEnable() override { Note("Enable:" + label); }
  void Start() override { Note("Start:" + label); }
  void Update() override { Note("Update:" + label); }
  // A duplicate comes through here too, and its ReleaseInstance must leave the first instance's
  // claim alone. The tests below check that by comparing Instance() with the first one after
  // "Destroy:M2".
  void OnDestroy() override {
    Note("Destroy:" + label);
    ReleaseInstance();
  }
};

TEST_F(EngineTest, PersistentSingletonSurvivesReloadAndDuplicatesRemoveThemselves) {
  SceneManager::RegisterScene(0, "Game", [](Scene&) {
    // The journal is empty only at the first load, so every later copy is labelled M2, also at the
    // third load, where the loader's lines are already in the journal. Setting persistent after
    // AddComponent is early enough because Awake waits for the builder to return.
    GameObject::Create("Manager")->AddComponent<Manager>(Journal().empty() ? "M1" : "M2")->persistent = true;
  });
  SceneManager::LoadScene(0);
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  Engine::Frame(0.1f);
  EXPECT_EQ(&first->gameObject().scene(), &SceneManager::PersistentScene());

  // A replacing load between frames happens at once; the copy in the new scene is a duplicate and is
  // removed with the load, before the next frame.
  SceneManager::LoadScene(0);
  Engine::Frame(0.1f);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:M1", "Enable:M1", "Start:M1", "Update:M1", "Awake:M2", "Destroy:M2",
                                  "Update:M1"}));

  // Loaded from inside a frame, the duplicate lives until the end of the frame that built it.
  Recorder* loader = MakeRecorded("L");
  loader->recordFrameHooks = false;
  loader->onUpdate = [](Recorder& self) {
    SceneManager::LoadScene(0);
    self.onUpdate = nullptr;
  };
  Engine::Frame(0.1f);
  Engine::Frame(0.1f);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:L", "Enable:L", "Start:L", "Update:M1", "Disable:L", "Destroy:L", "Awake:M2",
                                  "Destroy:M2", "Update:M1"}));
}

TEST_F(EngineTest, SingletonInstanceReadsNoneOnceFreed) {
  GameObject::Create("Manager")->AddComponent<Manager>("M");
  // The instance is there right away, as a component added outside a build wakes inside
  // AddComponent.
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  Handle<GameObject> handle(&m->gameObject());
  Destroy(&m->gameObject());
  EXPECT_FALSE(handle);  // none from the Destroy call on
  EXPECT_EQ(Manager::Instance(), m);  // still readable until freed: other OnDestroy hooks may save through it
  // The end of this frame runs OnDestroy, which gives up the claim, so Instance() reads null from
  // then on.
  Engine::Frame(0.1f);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace zoomix::test
