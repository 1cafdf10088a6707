// Ease: the easing curves of tweens, each a map of linear progress 0..1 to eased progress (0 -> 0,
// 1 -> 1; back and elastic overshoot in between). OutQuad is the default of every tween.
#pragma once

namespace zoomix {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace zoomix
