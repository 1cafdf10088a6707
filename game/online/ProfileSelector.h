// ProfileSelector: the profile choice between the device copy and a downloaded cloud copy. It shows
// both sides (play time, coins per second, last upload), preselects the side with the longer play
// time (the cloud on a tie) and acts on the confirmed side:
//   device: the device copy is uploaded over the cloud ("AC13" +1), the dialog closes;
//   cloud:  the cloud record and achievements become the current ones, "lastsync" takes the copy's,
//           and the game restarts (the record reaches the save file when the scene ends).
// Closing without a choice signs out of the social login and the backend. It lives in the scene it
// was opened in; when that scene ends while the choice is still open and the copy's "lastsync"
// differs from the stored one, it signs out as well, so no automatic upload can overwrite a cloud
// copy that the player never chose against.
#pragma once
#include "engine/core/Component.h"
#include "game/online/BackendCloudRecord.h"

namespace zoomix {

class Button;
class Text;

class ProfileSelector : public Component {
 public:
  enum class Side { Device, Cloud };

  // Opens the dialog (a new object in the current scene) with this copy.
  static ProfileSelector* Open(const DownloadedCopy& copy);

  void SetCloudCopy(const DownloadedCopy& copy);
  Side selected() const { return selected_; }
  void Select(Side side);
  void Confirm();
  void Close();
  bool decided() const { return decided_; }
  const DownloadedCopy& copy() const { return copy_; }

  void OnDestroy() override;

 private:
  void Refresh();
  void Dismiss();

  DownloadedCopy copy_;
  bool hasCopy_ = false;
  bool decided_ = false;
  Side selected_ = Side::Cloud;
  Text* deviceText_ = nullptr;
  Text* cloudText_ = nullptr;
  Button* deviceButton_ = nullptr;
  Button* cloudButton_ = nullptr;
};

// Signs out of both the social login and the backend (the settings screen's logout).
void SignOutEverywhere();

}  // namespace zoomix
