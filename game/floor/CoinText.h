// CoinText: one coin label of the floor: a coin icon and the amount on the floor's label canvas,
// placed over the world spot that paid. It rises for a moment, fades out and goes back to its pool
// (inactive).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;

class CoinText : public Component {
 public:
  RectTransform* rectTransform = nullptr;
  Text* text = nullptr;
  Image* coin = nullptr;

  // Places the label over the world point with the amount, rises 0.3 world units in `rise`
  // seconds, and after `fadeDelay` fades in `fade` seconds; then back to the pool.
  void Show(Vector2 worldPos, float amount, float rise, float fadeDelay, float fade);
  void Reset();

  // A label under `parent`, a child of a Canvas.
  static CoinText* Create(Transform* parent);
};

}  // namespace zoomix
