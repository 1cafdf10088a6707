// GalleryManager and GalleryCell: the gallery of stories, opened from the main screen's menu. One
// cell per story: 0 the intro, 1 to 3 the cut scenes of the three zones. A cell is locked (grey,
// not tappable) until its story has been reached:
//   - the intro is always open;
//   - cut scene k (1..3) opens once zone k-1 is complete: the record's galleryStatus[k] says it
//     was played, or the zone after it is open, or a golden animal of zone k-1 is owned (the last
//     zone has no zone after it, so its golden animal is what opens the third cut scene);
//   - every cell opens once the player owns every entry of the catalogue.
// A tap on an open cell raises OnPlayStory(index); the stories themselves subscribe to it, so the
// gallery knows nothing of how a story is played. A newly reached story carries a mark on its
// cell and on the menu's gallery entry until the gallery is next seen.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/screens/MenuPanel.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class Text;

class GalleryCell : public Component {
 public:
  void OnDisable() override;

  std::int32_t zoneIndex = 0;  // the story number
  GameObject* exclamationImage = nullptr;
  Image* picture = nullptr;
  Button* button = nullptr;
  Text* zoneText = nullptr;
  GameObject* lockedMark = nullptr;  // shown over a locked story

  // Draws the cell locked or open, with its caption in the current language.
  void Refresh();
  bool unlocked() const { return unlocked_; }

 private:
  bool unlocked_ = false;
};

class GalleryManager : public MenuPanel, public Singleton<GalleryManager> {
 public:
  static constexpr std::int32_t kStoryCount = 4;

  void Awake() override;
  void OnDestroy() override;

  std::vector<GalleryCell*> cell;  // index = story number
  Image* exclamationMark = nullptr;  // the menu's gallery mark

  // Whether story `index` can be watched from the gallery (the rule above).
  static bool IsUnlocked(std::int32_t index);

  // A zone's animals were all collected: the story is recorded as reached, played, and marked.
  void ShowCutSceneAndToggleNotification(std::int32_t zoneIndex);
  // Plays a story: its mark goes off and OnPlayStory is raised (indices 0..3 only).
  void LoadScene(std::int32_t index);
  void ToggleExclamationMarks(std::int32_t zoneIndex);
  void ToggleExclamationMarks(bool isOn);
  void OpenEncyclopedia();

  // Raised with the story number when a story is to be played.
  static Event<std::int32_t>& OnPlayStory();

 protected:
  const char* PanelName() const override { return "GalleryPanel"; }
  const char* TitleId() const override { return "GALLERY"; }
  void Build(RectTransform& content) override;
  void OnOpened() override;
  void OnClosed() override;
  void OnLanguageChanged() override;
};

}  // namespace zoomix
