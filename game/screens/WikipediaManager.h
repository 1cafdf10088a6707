// WikipediaManager and AnimalWikiCell: the encyclopedia of species, a horizontally swiped list with
// one page per species on the recycling list view (only the pages in view exist as objects, so the
// catalogue can grow). A page shows the baby, teen and adult pictures and the species' name and
// description ("TYPEANIMALID_" / "DESANIMALID_" + the species name without spaces). A level the
// player has never owned shows the species' silhouette (its picture in grey, darkened); without
// the baby the name and description read " ??? " and " ?????? ". The arrows and a swipe move one
// page; a drag that ends where it started settles on the nearest page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BaseController.h"
#include "game/screens/MenuPanel.h"

namespace zoomix {

class Image;
class RectTransform;
class Text;

// One species as the encyclopedia shows it.
struct AnimalWikiData {
  std::int32_t animalTypeID = 0;
  SpritePtr babySprite, teenSprite, heroSprite;
  std::string typeLocalizeID, desLocalizeID;
};

class AnimalWikiCell : public BaseCell<AnimalWikiData> {
 public:
  static constexpr const char* LsTypeID = "TYPEANIMALID_";
  static constexpr const char* LsDesID = "DESANIMALID_";

  Image* Baby = nullptr;
  Image* Teen = nullptr;
  Image* Hero = nullptr;
  Text* TypeText = nullptr;
  Text* DesText = nullptr;
  std::int32_t animalTypeID = 0;

  void UpdateContent(const AnimalWikiData& item) override;
  void EnableText(bool value);
  bool textsEnabled() const { return textsEnabled_; }

 private:
  void ShowLevel(Image* image, const SpritePtr& sprite, std::int32_t level);
  std::string typeLocalizeID_, desLocalizeID_;
  bool textsEnabled_ = false;
};

class WikipediaManager : public MenuPanel, public Singleton<WikipediaManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  std::int32_t NumberOfSpecies = 0;  // from the catalogue
  std::int32_t currentIndex = 0;     // the page shown

  void LeftButtonAction();
  void RightButtonAction();
  // Moves the list to page `index` in 0.2 s.
  void CenterItem(std::int32_t index);
  // The species pages in catalogue order (rebuilt each time the panel opens).
  const std::vector<AnimalWikiData>& pages() const;
  // The live page objects (recycled).
  BaseController<AnimalWikiData>* list() const { return list_; }

  // "TYPEANIMALID_" / "DESANIMALID_" + name with its spaces removed.
  static AnimalWikiData MakeData(std::int32_t animalTypeID, const std::string& typeName);

 protected:
  const char* PanelName() const override { return "WikipediaPanel"; }
  const char* TitleId() const override { return "ENCYCLOPEDIA"; }
  void Build(RectTransform& content) override;
  void OnOpened() override;
  void OnLanguageChanged() override;

 private:
  std::vector<AnimalWikiData> CollectPages() const;
  float PageWidth() const;

  BaseController<AnimalWikiData>* list_ = nullptr;
  RectTransform* view_ = nullptr;
};

}  // namespace zoomix
