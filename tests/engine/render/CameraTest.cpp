// Camera conversions between screen, viewport and world, with a letterboxed pixel rect.
#include "engine/render/SceneSetup.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

// The numbers in these tests rest on a 540 by 960 screen and a camera at z -10 that shows 5 world
// units above and below its centre.
class CameraTest : public PresentationTest {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, ConvertsBetweenScreenViewportAndWorld) {
  Camera* cam = MakeCamera(5.0f);
  cam->transform().SetPosition(Vector3(1, 2, -10));
  // Half the visible width is half the height times the aspect: 5 * 540 / 960 = 2.8125.
  const float halfW = 5.0f * 540.0f / 960.0f;
  // The z of a screen point is the distance in front of the camera: 0 stays at z -10, and 10
  // reaches z 0.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(270, 480, 0)), Vector3(1, 2, -10));
  ExpectNear(cam->ScreenToWorldPoint(Vector3(0, 0, 10)), Vector3(1 - halfW, -3, 0));  // bottom-left at depth 10
  ExpectNear(cam->ScreenToWorldPoint(Vector3(540, 960, 10)), Vector3(1 + halfW, 7, 0));
  ExpectNear(cam->WorldToViewportPoint(Vector3(1 + halfW, 7, 0)), Vector3(1, 1, 10));
  ExpectNear(cam->WorldToViewportPoint(Vector3(1, 2, 0)), Vector3(0.5f, 0.5f, 10));
  // The screen point keeps its depth of 10 in z, which the way back needs to land on z 0 again.
  const Vector3 screen = cam->WorldToScreenPoint(Vector3(2.5f, -1, 0));
  ExpectNear(cam->ScreenToWorldPoint(screen), Vector3(2.5f, -1, 0));
}

TEST_F(CameraTest, PixelRectLetterboxesAndFollowsResize) {
  Camera* cam = MakeCamera(5.0f);
  cam->SetPixelRect(Rect{0, 120, 540, 720});  // a centred band
  EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
  // The 5 units now span the band, from y 120 to 120 + 720 = 840, and not the whole screen.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(270, 120, 10)), Vector3(0, -5, 0));  // bottom of the band
  ExpectNear(cam->ScreenToWorldPoint(Vector3(270, 840, 10)), Vector3(0, 5, 0));
  Screen::SetSize(1080, 1920);  // the rect stays the same part of the screen
  // The band began at 120 / 960 = 0.125 of the height, so at 1920 it begins at 240.
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 240, 1080, 1440}));
}

TEST_F(CameraTest, LetterboxKeepsNineBySixteenCentred) {
  EXPECT_EQ(SceneSetup::LetterboxRect(Rect{0, 0, 1080, 1920}), (Rect{0, 0, 1080, 1920}));
  // Width is the limit: 1080 * 16 / 9 = 1920, and the 480 left over is split into 240 on each
  // side.
  EXPECT_EQ(SceneSetup::LetterboxRect(Rect{0, 0, 1080, 2400}), (Rect{0, 240, 1080, 1920}));  // tall phone
  // Height is the limit: 1080 * 9 / 16 = 607.5, leaving (1920 - 607.5) / 2 = 656.25 at the left.
  EXPECT_EQ(SceneSetup::LetterboxRect(Rect{0, 0, 1920, 1080}), (Rect{656.25f, 0, 607.5f, 1080}));  // desktop
  EXPECT_EQ(SceneSetup::LetterboxRect(Rect{0, 100, 1080, 2200}), (Rect{0, 240, 1080, 1920}));  // safe area
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  GameObject* other = GameObject::Create("Other");
  Camera* untagged = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), untagged);
  Camera* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), untagged);
  // The answer is remembered, and follows every change that can alter it.
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::main(), tagged);
  // The tags change places here, while the variables keep the names of their first roles.
  tagged->gameObject().SetTag("Untagged");
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), tagged);
  // Switched on again first, so that it is the destruction that changes the answer.
  other->SetActive(true);
  Destroy(other);
  EXPECT_EQ(Camera::main(), tagged);
  GameObject* late = GameObject::Create("Late");
  late->SetTag("MainCamera");
  Camera* newest = late->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), newest);
}

}  // namespace
}  // namespace zoomix::test
