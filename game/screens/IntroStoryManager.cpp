/*
 * Plays a story as a queue of text lines. Start fills the queue and launches a routine that shows
 * the first slide; from then on DisplayNextSentence takes one line at a time and either types it,
 * turns the slide, waits or ends the story. Both the button and the typing routine's delay lead
 * back to it, with isDone telling whether the current line is fully shown.
 */
#include "game/screens/IntroStoryManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/screens/SwitchSceneManager.h"

namespace zoomix {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The lengths are compared first because std::equal reads as many characters from b as a has.
  // The casts keep bytes above 127 from reaching tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Byte length of the first `letters` UTF-8 letters.
std::size_t PrefixBytes(const std::string& text, std::size_t letters) {
  // Each step takes one byte plus the continuation bytes (10xxxxxx) after it, so no letter is cut
  // in half. Letters of 1, 2 and 1 bytes give 3 for the first two.
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < letters; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

void IntroStoryManager::Start() {
  if (buttonNextDialog) buttonNextDialog->onClick().AddListener([this] { Button_NextDialog(); });
  LoadDialog();
  StartCoroutine(WaitForDialog());
}

void IntroStoryManager::LoadDialog() {
  sentences.clear();
  const Localization* texts = Localization::Instance();
  for (std::int32_t k = 1; k <= numberOfDialog; ++k) {
    const std::string id = TextID + std::to_string(k);
    sentences.push_back(texts ? texts->GetText(id) : std::string());
  }
  loadingDialog = true;
}

Routine IntroStoryManager::WaitForDialog() {
  co_await WaitUntil{[this] { return loadingDialog; }};
  NextSlide();
}

void IntroStoryManager::NextSlide() {
  ++currentImageIndex;
  // With more slide turns than pictures, the last picture stays and the text still goes on.
  if (currentImageIndex >= 0 && static_cast<std::size_t>(currentImageIndex) < bgSpriteList.size() && MainBackground)
    MainBackground->SetSprite(bgSpriteList[static_cast<std::size_t>(currentImageIndex)]);
  DisplayNextSentence();
}

void IntroStoryManager::DisplayNextSentence() {
  // Also cancels a finished line's pending delay; otherwise a button press during it would be
  // followed by a second, unwanted advance.
  StopTyping();
  if (dialogueBox) dialogueBox->SetActive(true);
  if (sentences.empty()) {
    EndStory();
    return;
  }
  currentSentence = sentences.front();
  sentences.pop_front();
  if (currentSentence.empty()) {
    // Nothing more to show: the box waits for the button.
    isDone = true;
    if (dialogueText) dialogueText->SetText("");
    SetCaption(textContinue);
    return;
  }
  if (SameIgnoringCase(currentSentence, switchPage)) {
    if (dialogueBox) dialogueBox->SetActive(false);
    // Goes on to the following line at once, and that call shows the box again if there is text.
    NextSlide();
    return;
  }
  typing_ = StartCoroutine(TypeSentence(currentSentence));
}

// The sentence is taken by value so that the routine keeps its own copy across frames.
Routine IntroStoryManager::TypeSentence(std::string sentence) {
  isDone = false;
  SetCaption(textSkip);
  if (dialogueText) dialogueText->SetText("");
  // Runs until the previous step already covered the whole text: "ab" shows "a", then "ab", and
  // stops at letters = 3.
  for (std::size_t letters = 1; PrefixBytes(sentence, letters - 1) < sentence.size(); ++letters) {
    if (dialogueText) dialogueText->SetText(sentence.substr(0, PrefixBytes(sentence, letters)));
    co_await NextFrame{};
  }
  isDone = true;
  SetCaption(textContinue);
  co_await WaitForSeconds{delayTime};
  DisplayNextSentence();
}

void IntroStoryManager::StopTyping() {
  if (typing_ != RoutineHandle{}) StopCoroutine(typing_);
  typing_ = RoutineHandle{};
}

void IntroStoryManager::Button_NextDialog() {
  if (ended_) return;
  if (isDone) {
    DisplayNextSentence();
    return;
  }
  StopTyping();
  if (dialogueText) dialogueText->SetText(currentSentence);
  isDone = true;
  SetCaption(textContinue);
}

void IntroStoryManager::SetCaption(const std::string& caption) {
  if (buttonNextDialogText) buttonNextDialogText->SetText(caption);
}

void IntroStoryManager::EndStory() {
  // Keeps the end event and the scene switch to a single run.
  if (ended_) return;
  ended_ = true;
  if (buttonNextDialog) buttonNextDialog->gameObject().SetActive(false);
  if (dialogueBox) dialogueBox->SetActive(false);
  OnStoryEnd.Invoke();
  // Every switch between full scenes goes through the loading scene.
  SwitchSceneManager::SetNextSceneBuildIndex(SceneIndex::Gameplay);
  StartCoroutine(SwitchSceneManager::LoadScene(SceneIndex::LoadingScene, LoadSceneMode::Single));
}

}  // namespace zoomix
