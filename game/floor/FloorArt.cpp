/*
 * Finds floor pictures by name, preferring baked art and otherwise making a rounded placeholder
 * once and keeping it in an atlas of its own. AnimalPicture asks the AnimalManager first and falls
 * back to Get, while FrameNames lists the numbered frames that are really loaded.
 */
#include "game/floor/FloorArt.h"

#include <algorithm>
#include <vector>

#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"

namespace zoomix::FloorArt {

SpritePtr Get(const std::string& name, float width, float height, Color tint, Vector2 pivot) {
  if (SpritePtr baked = Sprites::Get(name)) return baked;
  const std::string placeholder = "Floor_" + name;
  // The name alone is the key here, so the first request fixes the size, tint and pivot that later
  // requests for that name receive.
  if (SpritePtr kept = Sprites::Get("FloorPlaceholders", placeholder)) return kept;
  SpritePtr made = PlaceholderSprites::RoundedRect(placeholder, width, height, 0.2f * std::min(width, height), tint, pivot);
  if (!Sprites::GetAtlas("FloorPlaceholders")) Sprites::AddAtlas(SpriteAtlas::FromSprites("FloorPlaceholders", {}));
  Sprites::GetAtlas("FloorPlaceholders")->Add(made);
  return made;
}

SpritePtr AnimalPicture(const AnimalData& data) {
  if (AnimalManager* animals = AnimalManager::Instance()) {
    if (SpritePtr baked = animals->GetAnimalSprite(data)) return baked;
  }
  // Level 2 gives 0.7 + 0.5 = 1.2 units of height and 0.96 of width.
  const float size = 0.7f + 0.25f * static_cast<float>(data.level);
  // Spreads ids over 0 to 0.99 so that species differ in tint: id 3 gives 111 % 100 = 11, so 0.11.
  const float hue = static_cast<float>((data.animalType.id * 37) % 100) / 100.0f;
  return Get(data.spriteName.empty() ? "ANIMAL_" + std::to_string(data.animalType.id) : data.spriteName, size * 0.8f,
             size, Color(0.6f + 0.4f * hue, 0.8f - 0.3f * hue, 0.5f + 0.2f * hue));
}

std::vector<std::string> FrameNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string n = prefix + std::to_string(i);
    if (Sprites::Get(n)) names.push_back(std::move(n));
  }
  return names;
}

}  // namespace zoomix::FloorArt
