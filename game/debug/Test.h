// Test: the testers' debug panel. Submit runs a fixed hello-world script through the script runner;
// ChangeLanguageTo switches the language and puts the language's loading picture in `image`.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace zoomix {

class Test : public Component {
 public:
  void Submit_OnClick(const std::string& commandText);
  void ChangeLanguageTo(int id);

  // The resource path of the picture shown by the panel's image.
  std::string image;
};

}  // namespace zoomix
