// Deferred destruction: when hooks run, in what order, what handles read, and the unsafe-looking
// cases (destroying during another's Update, twice, a component alone, a never-awoken tree).
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

// Pins down deferred destruction: Destroy hides its target at once from handles and component
// look-ups, while the disable and destroy hooks run at the end of Engine::Frame. Tests that
// compare hook order first run a frame and drop its journal, so the Awake, Enable and Start lines
// of the setup do not mix with the lines under test.
class DestroyTest : public EngineTest {
 protected:
  // Leaves out the Update and Late lines; onUpdate still runs, which the killer below relies on.
  static Recorder* Quiet(const std::string& label, Transform* parent = nullptr) {
    Recorder* r = MakeRecorded(label, parent);
    r->recordFrameHooks = false;
    return r;
  }
};

TEST_F(DestroyTest, TakesEffectAtEndOfFrameParentFirstDisableThenDestroy) {
  Recorder* parent = Quiet("P");
  Recorder* child = Quiet("C", &parent->transform());
  Quiet("G", &child->transform());
  Engine::AddFrameCallback(FramePhase::Render, [] { Note("Render"); });
  parent->StartCoroutine([]() -> Routine {
    co_await WaitForEndOfFrame{};
    Note("end-of-frame routine");
  }());
  Engine::Frame(0.1f);
  TakeJournal();

  Handle<GameObject> parentHandle(&parent->gameObject());
  Handle<Recorder> childHandle(child);
  Recorder* killer = Quiet("K");
  // Runs once: the raw `parent` pointer must not be used after this frame.
  killer->onUpdate = [parent](Recorder& self) {
    Destroy(&parent->gameObject());
    Destroy(&parent->gameObject());  // twice: harmless
    self.onUpdate = nullptr;
  };
  // The child's handle must read none too, though only its parent was passed to Destroy.
  Engine::AddFrameCallback(FramePhase::AfterLateUpdate, [parentHandle, childHandle] {
    Note(parentHandle || childHandle ? "still readable" : "handles none");
  });
  // Counted with K already made, so the drop of 3 is exactly P, C and G.
  const std::size_t before = SceneManager::GetActiveScene()->objectCount();
  Engine::Frame(0.1f);
  // Handles read none before Render, yet the hooks come after it. The whole tree is disabled,
  // parent first, before any of it is destroyed.
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:K", "Enable:K", "Start:K", "handles none", "Render", "Disable:P",
                                  "Disable:C", "Disable:G", "Destroy:P", "Destroy:C", "Destroy:G"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), before - 3);
}

TEST_F(DestroyTest, DestroyedObjectGetsNoMoreFrameHooks) {
  Recorder* a = MakeRecorded("A");
  Recorder* b = MakeRecorded("B");
  Engine::Frame(0.1f);
  TakeJournal();
  a->onUpdate = [b](Recorder&) { Destroy(&b->gameObject()); };  // B comes later in the same frame
  Engine::Frame(0.1f);
  // B gets neither Update nor Late once destroyed, while A finishes its own frame.
  EXPECT_EQ(TakeJournal(), (Lines{"Update:A", "Late:A", "Disable:B", "Destroy:B"}));
}

TEST_F(DestroyTest, DestroyComponentRemovesJustThatComponent) {
  Recorder* a = MakeRecorded("A");
  auto* second = a->gameObject().AddComponent<Recorder>("A2");
  second->recordFrameHooks = a->recordFrameHooks = false;
  Engine::Frame(0.1f);
  TakeJournal();
  // Passed as a component, so the object and its first Recorder stay.
  Destroy(static_cast<Component*>(second));
  EXPECT_EQ(a->gameObject().GetComponents<Recorder>().size(), 1u);  // hidden at once
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"Disable:A2", "Destroy:A2"}));
  // The one left is Recorder A; the Transform is not counted in this list.
  EXPECT_EQ(a->gameObject().components().size(), 1u);
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(DestroyTest, NeverAwokenTreeIsFreedWithoutHooks) {
  GameObject* hidden = GameObject::Create("H");
  // Must come before the child is added: X then never wakes under an inactive parent. The journal
  // is not emptied first, so an Awake line would fail the test as well.
  hidden->SetActive(false);
  MakeRecorded("X", &hidden->transform());
  Destroy(hidden);
  Engine::Frame(0.1f);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(DestroyTest, HooksThatDestroyOrCreateMoreAreHandledTheSameFrame) {
  Recorder* a = MakeRecorded("A");
  Recorder* b = MakeRecorded("B");
  a->recordFrameHooks = b->recordFrameHooks = false;
  // Queues B while the end-of-frame destruction is already running.
  a->onDestroy = [b](Recorder&) { Destroy(&b->gameObject()); };
  Engine::Frame(0.1f);
  TakeJournal();
  Destroy(&a->gameObject());
  Engine::Frame(0.1f);
  // B is a separate request, so its pair follows A's complete pair instead of being grouped by
  // hook as in a tree.
  EXPECT_EQ(TakeJournal(), (Lines{"Disable:A", "Destroy:A", "Disable:B", "Destroy:B"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  Destroy(child);
  EXPECT_EQ(parent->transform().childCount(), 1);  // still there until the end of the frame
  Engine::Frame(0.1f);
  // Unlike a handle, the parent's child list changes only when the destruction is carried out.
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_EQ(parent->transform().Find("C"), nullptr);
}

}  // namespace
}  // namespace zoomix::test
