// The sandbox store's purchase dialog drawn by the headless software renderer, compared with a
// stored picture; its buttons end it once with the player's answer. Set
// ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/ImageCompare.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "platform/store/PurchaseDialog.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

using PurchaseDialogTest = UiTest;

// Opens the dialog through PurchaseDialog::Open and checks first its looks, then its answers. The
// picture case runs one frame, renders once by request and compares the pixels with a file. The
// other case invokes the buttons' click events and records what the callbacks receive.
TEST_F(PurchaseDialogTest, ConfirmationMatchesTheStoredPicture) {
  std::string error;
  auto device = SdlRenderDevice::CreateHeadless(540, 960, &error);
  ASSERT_TRUE(device) << error;
  RenderDevice::SetCurrent(device.get());
  // Drawing is switched off around the frame, so the picture read back comes from the explicit
  // RenderNow call.
  RenderPipeline::SetDrawingEnabled(false);
  ASSERT_NE(PurchaseDialog::Open({"Purse of 500 Diamonds", "€5.49", {}}), nullptr);
  Engine::Frame(1.0f / 60.0f);

  RenderPipeline::RenderNow();
  SDL_Surface* pixels = device->ReadPixels();
  ASSERT_NE(pixels, nullptr);
  const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/platform/purchase_dialog.png";
  // Written before the load below, so an update run compares the picture with itself.
  if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
  SDL_Surface* expected = IMG_Load(stored.c_str());
  ASSERT_NE(expected, nullptr) << "missing " << stored;
  const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
  EXPECT_TRUE(diff.match) << diff.message;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(pixels);
  RenderPipeline::SetDrawingEnabled(true);
}

TEST_F(PurchaseDialogTest, EachButtonEndsItOnceAndOnlyOneIsOpenAtATime) {
  std::vector<bool> answers;
  PurchaseDialog* dialog = PurchaseDialog::Open({"a", "$1.00", [&](bool bought) { answers.push_back(bought); }});
  ASSERT_NE(dialog, nullptr);
  // Refused while the first dialog is open. Its callback would add an extra true, so the final
  // list also proves that it never ran.
  EXPECT_EQ(PurchaseDialog::Open({"b", "$2.00", [&](bool) { answers.push_back(true); }}), nullptr);
  dialog->buyButton()->onClick().Invoke();
  // The dialog is gone within the click itself, which lets the next Open succeed without a frame
  // between.
  EXPECT_EQ(PurchaseDialog::Current(), nullptr);
  dialog = PurchaseDialog::Open({"c", "$3.00", [&](bool bought) { answers.push_back(bought); }});
  ASSERT_NE(dialog, nullptr);
  dialog->cancelButton()->onClick().Invoke();
  // Must add no second false to the answers.
  dialog->Cancel();  // already ended
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace zoomix::test
