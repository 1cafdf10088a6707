// Drawing order: sorting groups first, then each renderer's order inside its group, then depth and
// creation order; culling by layer; unchanged frames are skipped.
#include <functional>

#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

class SortingTest : public PresentationTest {
 protected:
  // A renderer with a picture of its own, so the draw order can be read from the textures.
  SpriteRenderer* Picture(const std::string& name, int order, Transform* parent = nullptr, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    auto* r = go->AddComponent<SpriteRenderer>(PlaceholderSprites::Circle(name, 0.5f, Color::white()));
    r->SetSortingOrder(order);
    return r;
  }
  std::vector<std::string> DrawOrder() {
    device.textures.clear();
    RenderPipeline::RenderNow();
    std::vector<std::string> names;
    for (const Texture* t : device.textures) {
      for (SpriteRenderer* r : made) {
        if (r->sprite()->texture.get() == t) names.push_back(r->gameObject().name());
      }
    }
    return names;
  }
  std::vector<SpriteRenderer*> made;
};

TEST_F(SortingTest, GroupOrderLiftsAWholeAnimalWhileItsPicturesKeepTheirOrder) {
  MakeCamera();
  // Two animals: a picture with the smoke one order above it; B stands lower on the screen.
  GameObject* a = GameObject::Create("A");
  SortingGroup* groupA = a->AddComponent<SortingGroup>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<SortingGroup>();
  made = {Picture("A.render", 100, &a->transform()), Picture("A.smoke", 101, &a->transform()),
          Picture("B.render", 200, &b->transform()), Picture("B.smoke", 201, &b->transform())};
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"A.render", "A.smoke", "B.render", "B.smoke"}));

  // Lifting A by its group puts both of its pictures over B without mixing them.
  groupA->SetSortingOrder(10);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"B.render", "B.smoke", "A.render", "A.smoke"}));

  // Without its group A's pictures sort by their own orders against B's group order (0).
  groupA->SetEnabled(false);
  groupA->gameObject().transform().GetChild(1)->gameObject().GetComponent<SpriteRenderer>()->SetSortingOrder(-1);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"A.smoke", "B.render", "B.smoke", "A.render"}));
}

TEST_F(SortingTest, EqualOrdersFallBackToDepthThenCreationOrder) {
  MakeCamera();
  made = {Picture("first", 0), Picture("second", 0), Picture("far", 0, nullptr, Vector3(0, 0, 3)),
          Picture("low", -1)};
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"low", "far", "first", "second"}));
}

TEST_F(SortingTest, CullsByLayerMaskActivityAndView) {
  Camera* cam = MakeCamera();
  made = {Picture("shown", 0), Picture("otherWorld", 0), Picture("hidden", 0), Picture("offscreen", 0)};
  made[1]->gameObject().SetLayer(9);
  made[2]->gameObject().SetActive(false);
  made[3]->transform().SetPosition(Vector3(40, 0, 0));
  cam->SetCullingMask(1 << 0);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
  cam->SetCullingMask((1 << 0) | (1 << 9));
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown", "otherWorld"}));
}

TEST_F(SortingTest, UnchangedFramesAreNotDrawnAgain) {
  MakeCamera();
  made = {Picture("one", 0)};
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());
  Engine::Frame(1 / 60.0f);
  EXPECT_FALSE(RenderPipeline::drewLastFrame());
  made[0]->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());
  made[0]->SetColor(Color(1, 1, 1, 0.5f));
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());
  made[0]->SetEnabled(false);
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());

  // A pass that cannot tell whether it changed is drawn every frame; one that can is not.
  bool changed = false;
  const int quiet = RenderPipeline::AddPass(RenderPassOrder::Ui, [](RenderDevice&) {}, [&] { return changed; });
  Engine::Frame(1 / 60.0f);
  Engine::Frame(1 / 60.0f);
  EXPECT_FALSE(RenderPipeline::drewLastFrame());
  changed = true;
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());
  RenderPipeline::RemovePass(quiet);
  const int always = RenderPipeline::AddPass(RenderPassOrder::Ui, [](RenderDevice&) {});
  Engine::Frame(1 / 60.0f);
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(RenderPipeline::drewLastFrame());
  RenderPipeline::RemovePass(always);
}

// A frame after a quiet one reuses the last sorted list only while nothing it depends on changed:
// after each change the frame drawn shows what a fresh collection shows.
TEST_F(SortingTest, AFrameAfterAnIdleOneSeesEveryChange) {
  Camera* cam = MakeCamera();
  GameObject* groupObject = GameObject::Create("group");
  auto* group = groupObject->AddComponent<SortingGroup>();
  made = {Picture("grouped", 0, &groupObject->transform()), Picture("loose", 1), Picture("other", 2)};
  auto framePicture = [&] {
    device.textures.clear();
    Engine::Frame(1 / 60.0f);
    std::vector<const Texture*> drawn = device.textures;
    return drawn;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"culling mask of layer 0 only", [&] { cam->SetCullingMask(1 << 0); }},
      {"layer hidden from the camera", [&] { made[1]->gameObject().SetLayer(9); }},
      {"culling mask shows it again", [&] { cam->SetCullingMask((1 << 0) | (1 << 9)); }},
      {"group order above the rest", [&] { group->SetSortingOrder(5); }},
      {"layer of a tree hidden from the camera", [&] { groupObject->SetLayerRecursively(4); }},
      {"object marked for destruction", [&] { Destroy(&made[2]->gameObject()); }},
  };
  framePicture();
  for (const Change& c : changes) {
    EXPECT_TRUE(framePicture().empty()) << "idle before: " << c.what;
    c.apply();
    const std::vector<const Texture*> drawn = framePicture();
    EXPECT_TRUE(RenderPipeline::drewLastFrame()) << c.what;
    device.textures.clear();
    RenderPipeline::RenderNow();
    EXPECT_EQ(drawn, device.textures) << c.what;
  }
}

TEST_F(SortingTest, MirroredObjectAndFlipXMirrorThePictureAboutItsPivot) {
  MakeCamera();
  auto sprite = PlaceholderSprites::RoundedRect("wide", 2.0f, 1.0f, 0.1f, Color::white(), Vector2(0.25f, 0));
  GameObject* go = GameObject::Create("wide");
  auto* r = go->AddComponent<SpriteRenderer>(sprite);
  EXPECT_NEAR(r->bounds().min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(r->bounds().max().x, 1.5f, 1e-4f);
  r->SetFlipX(true);
  EXPECT_NEAR(r->bounds().min().x, -1.5f, 1e-4f);
  r->SetFlipX(false);
  go->transform().SetLocalEulerAngles(Vector3(0, 180, 0));
  EXPECT_NEAR(r->bounds().min().x, -1.5f, 1e-4f);
  EXPECT_NEAR(r->bounds().max().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace zoomix::test
