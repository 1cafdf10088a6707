/*
 * Plays a story one node at a time. Start executes the graph's root, GoToNextNode either completes
 * the line being typed or steps to the following node, and Execute shows that node or ends the
 * story when there is none. Update reveals the line by raising typed_, a fractional letter count
 * that ShowTyped turns into a byte prefix of fullText_. textTyping_ decides what a tap means, and
 * ended_ lets the end happen once. Gallery cells reached without a PlayerManager wait in a
 * process-wide list until StoryGallery::ApplyPending runs.
 */
#include "game/screens/StoryCanvasController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/localize/Localization.h"
#include "game/screens/InterfaceKit.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// A function-local static outlives the scenes, so a cell noted in one scene is still listed in a
// later one.
std::vector<std::int32_t>& PendingGallery() {
  static std::vector<std::int32_t> pending;
  return pending;
}

// An index outside the record's cells is dropped, as the vector is not grown here. Marking a cell
// twice leaves it true.
void MarkInRecord(std::int32_t galleryIndex) {
  PlayerManager* player = PlayerManager::Instance();
  if (!player || galleryIndex < 0) return;
  std::vector<bool>& cells = player->galleryStatus();
  if (static_cast<std::size_t>(galleryIndex) < cells.size()) cells[static_cast<std::size_t>(galleryIndex)] = true;
}

// Byte length of the first `letters` UTF-8 letters of `text`.
std::size_t PrefixBytes(const std::string& text, std::size_t letters) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < letters; ++n) {
    // Takes the lead byte, then its continuation bytes (10xxxxxx), so a cut cannot split a
    // character. For "é!", three bytes long, one letter gives 2; asking for more letters than
    // there are gives the whole size.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Counts the bytes that are not continuation bytes, which agrees with the steps of PrefixBytes on
// well-formed UTF-8. ShowTyped(Letters(text)) therefore shows the complete line.
std::size_t Letters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void StoryGallery::MarkReached(std::int32_t galleryIndex) {
  if (galleryIndex < 0) return;
  if (PlayerManager::Instance()) MarkInRecord(galleryIndex);
  else PendingGallery().push_back(galleryIndex);
}

// Call it once the PlayerManager exists: the list is emptied either way, and MarkInRecord writes
// nothing without one.
void StoryGallery::ApplyPending() {
  for (std::int32_t index : PendingGallery()) MarkInRecord(index);
  PendingGallery().clear();
}

void StoryCanvasController::Awake() {
  if (!landscape) return;
  Screen::SetAutorotate(ScreenOrientation::Portrait, false);
  Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
  Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
  Screen::SetAutorotate(ScreenOrientation::LandscapeRight, true);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

// Sets fixed portrait values rather than restoring what was in force before Awake. The `landscape`
// setting must not change in between, or only one half of the pair runs.
void StoryCanvasController::OnDestroy() {
  if (!landscape) return;
  Screen::SetAutorotate(ScreenOrientation::Portrait, true);
  Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, true);
  Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, false);
  Screen::SetAutorotate(ScreenOrientation::LandscapeRight, false);
  Screen::SetOrientation(ScreenOrientation::Portrait);
}

void StoryCanvasController::Start() {
  // The skip label in the language's own font, as the dialogue line (a CJK word needs its font).
  if (skipLabel) {
    if (const Localization* texts = Localization::Instance()) {
      skipLabel->SetText(texts->GetText("STORY_SKIP"));
      skipLabel->SetFont(texts->GetFont(false));
    }
  }
  // The cell counts as reached when the story begins, so skipping the story still unlocks it. The
  // default of -1 is ignored.
  StoryGallery::MarkReached(galleryIndex);
  curNode = graph.GetRoot();
  // Raised before the first node is shown, so its listeners run ahead of the first OnTrigger.
  OnStoryStart.Invoke();
  Execute(curNode);
}

void StoryCanvasController::Update() {
  if (!textTyping_) return;
  // Fractions are kept between frames: a frame of 0.005 s adds 0.35 letters, so a new letter
  // appears on about every third such frame.
  typed_ += Time::deltaTime() * kLettersPerSecond;
  const std::size_t total = Letters(fullText_);
  const auto letters = static_cast<std::size_t>(typed_);
  // An empty line has a total of 0 and so finishes on its first Update, which brings up the arrow.
  if (letters >= total) {
    ShowTyped(total);
    textTyping_ = false;
    if (arrow) arrow->gameObject().SetActive(true);
    return;
  }
  ShowTyped(letters);
}

void StoryCanvasController::ShowTyped(std::size_t letters) {
  if (dialogText) dialogText->SetText(fullText_.substr(0, PrefixBytes(fullText_, letters)));
}

void StoryCanvasController::Execute(const BaseNode* node) {
  // Null means that the path has run out; a null root would end the story in the same way.
  if (!node) {
    EndStory();
    return;
  }
  if (!node->IsStoryNode()) return;  // a plain step shows nothing; the next tap moves on
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::INTROTAP);
  SetNode(*node);
}

// Text, portrait and picture are in place before Animate and OnTrigger run, so a listener that
// animates the scene finds the new node already shown.
void StoryCanvasController::SetNode(const BaseNode& node) {
  if (!node.GetTrackName().empty())
    if (AudioManager* audio = AudioManager::Instance()) audio->TransitionToMusic(node.GetTrackName(), 2.0f);
  SetText(GetDialog(node), true);
  if (LChar_Avatar) {
    const Character* speaker = node.GetLeftCharacterAvatar();
    SpritePtr avatar = speaker ? InterfaceKit::Sprite(speaker->avatar) : nullptr;
    LChar_Avatar->gameObject().SetActive(speaker != nullptr);
    if (speaker) {
      // Without baked art the portrait is a plain badge, so the speaker still shows.
      LChar_Avatar->SetColor(avatar ? Color::white() : Color(0.95f, 0.8f, 0.55f, 1.0f));
      // The move comes last because the colour above still has to test `avatar`.
      LChar_Avatar->SetSprite(std::move(avatar));
    }
  }
  // Nodes that share a picture keep it without a new lookup or fade. shownBackground_ starts
  // empty, so a first node with an empty background name does not count as a new picture.
  const bool newPicture = node.GetBackground() != shownBackground_;
  if (background && newPicture) {
    SpritePtr picture = InterfaceKit::Sprite(node.GetBackground());
    background->SetColor(picture ? Color::white() : Color(0.45f, 0.62f, 0.78f, 1.0f));
    background->SetSprite(std::move(picture));
    shownBackground_ = node.GetBackground();
  }
  Animate(node, newPicture);
  OnTrigger.Invoke(StoryTriggerName(node.GetTrigger()));
}

// The scene's own animations: a new picture fades in; the storm and the broken cages shake it.
void StoryCanvasController::Animate(const BaseNode& node, bool newPicture) {
  if (!background) return;
  if (newPicture) {
    // A quick tap can bring the next picture before the 0.45 s fade is over. The running fade is
    // ended first, or it would go on changing the colour that is reset here.
    Tweens::Kill(background);
    Color c = background->color();
    c.a = 0.35f;
    background->SetColor(c);
    Tweens::Fade(*background, 1.0f, 0.45f);
  }
  const StoryAnimatorTriggerEnum t = node.GetTrigger();
  if (t == StoryAnimatorTriggerEnum::INTRO_7 || t == StoryAnimatorTriggerEnum::INTRO_22) {
    Tweens::PunchScale(background->transform(), Vector3{0.04f, 0.04f, 0.0f}, 0.6f, 8, 0.6f);
    if (t == StoryAnimatorTriggerEnum::INTRO_7) PlayFireDown(); else PlayFireUp();
  }
}

void StoryCanvasController::SetText(const std::string& text, bool animate) {
  if (dialogText) {
    if (const Localization* texts = Localization::Instance()) dialogText->SetFont(texts->GetFont(false));
    // A node without words hides the whole dialogue box, not just the text inside it.
    if (Transform* box = dialogText->transform().parent()) box->gameObject().SetActive(!text.empty());
  }
  textTyping_ = false;
  fullText_ = text;
  if (!animate) {
    ShowTyped(Letters(text));
    if (arrow) arrow->gameObject().SetActive(true);
    return;
  }
  if (arrow) arrow->gameObject().SetActive(false);
  // Restarts the count, or the new line would begin with as many letters as the last one had
  // reached.
  typed_ = 0.0f;
  ShowTyped(0);
  textTyping_ = true;
}

// The lock blocks the tap entirely, including the one that would complete a line being typed.
void StoryCanvasController::GoToNextNode() {
  if (graph.lockInteraction || ended_) return;
  if (textTyping_) {
    textTyping_ = false;
    ShowTyped(Letters(fullText_));
    if (arrow) arrow->gameObject().SetActive(true);
    return;
  }
  if (!curNode) return;
  curNode = graph.GetNextNode(curNode);
  Execute(curNode);
}

void StoryCanvasController::EndStory() {
  if (ended_) return;
  // Set before the event is raised, so a listener that calls EndStory or GoToNextNode again
  // returns at once.
  ended_ = true;
  curNode = nullptr;
  textTyping_ = false;
  OnStoryEnd.Invoke();
}

void StoryCanvasController::PlayFireUp() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::INTRO_FIRE_UP);
}

void StoryCanvasController::PlayFireDown() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::INTRO_FIRE_DOWN);
}

// Without a Localization the dialog id itself is returned and shown.
std::string StoryCanvasController::GetDialog(const BaseNode& node) {
  if (node.dialog.empty()) return std::string();
  const Localization* texts = Localization::Instance();
  return texts ? texts->GetText(node.dialog) : node.dialog;
}

}  // namespace zoomix
