/*
 * Runs a single account dialog and reports its outcome to one callback. Open builds the dialog or
 * reuses the one on screen, and its buttons lead to SignIn or Cancel; SignIn passes the fields to
 * the SocialLogin, whose result comes back to Finish. A refusal keeps both dialog and callback for
 * another try, while success or Cancel takes the callback out, destroys the dialog and then calls
 * it.
 */
#include "game/online/SignInDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineUi.h"

namespace zoomix {

SignInDialog* SignInDialog::Open(SocialLogin* social, SocialLogin::Callback callback) {
  // An open dialog is found by its object name, so the name must match the one given to MakeCanvas
  // below. The new callback takes the place of the earlier one.
  if (GameObject* open = GameObject::Find("SignInDialog")) {
    if (SignInDialog* d = open->GetComponent<SignInDialog>()) {
      d->callback_ = std::move(callback);
      return d;
    }
  }
  Canvas* canvas = online_ui::MakeCanvas("SignInDialog", 64);
  SignInDialog* d = canvas->gameObject().AddComponent<SignInDialog>();
  d->social_ = social;
  d->callback_ = std::move(callback);
  Transform* panel = online_ui::MakePopup(&canvas->transform(), {900, 1000});
  online_ui::MakeLabel("SignInTitle", panel, {0, 400}, {800, 120}, 64)->SetText("Cloud save");
  d->name_ = online_ui::MakeField("SignInName", panel, {0, 220}, "Account name", false);
  d->password_ = online_ui::MakeField("SignInPassword", panel, {0, 80}, "Password", true);
  d->message_ = online_ui::MakeLabel("SignInMessage", panel, {0, -40}, {820, 100}, 38);
  Handle<SignInDialog> self(d);
  online_ui::MakeButton("SignInButton", panel, {0, -180}, {560, 140}, "Sign in", "BUTTON_PRIMARY", [self] {
    if (SignInDialog* s = self.Get()) s->SignIn(false);
  });
  online_ui::MakeButton("CreateAccountButton", panel, {0, -340}, {560, 130}, "Create account", "BUTTON_SECONDARY",
                        [self] {
                          if (SignInDialog* s = self.Get()) s->SignIn(true);
                        });
  online_ui::MakeButton("SignInClose", panel, {380, 430}, {120, 120}, "", "BUTTON_CLOSE", [self] {
    if (SignInDialog* s = self.Get()) s->Cancel();
  });
  return d;
}

void SignInDialog::SignIn(bool createAccount) {
  // Blocks a second press while a request is running; only Finish clears the flag, for success and
  // refusal alike.
  if (busy_ || !social_) return;
  busy_ = true;
  if (message_) message_->SetText(createAccount ? "Creating the account..." : "Signing in...");
  Handle<SignInDialog> self(this);
  // The player can close the dialog while the request runs, so the result goes through a handle
  // and is dropped when the dialog is gone.
  auto done = [self](const SocialLoginResult& result) {
    if (SignInDialog* s = self.Get()) s->Finish(result);
  };
  const std::string name = name_ ? name_->text() : "";
  const std::string password = password_ ? password_->text() : "";
  if (createAccount) {
    social_->Register(name, password, done);
  } else {
    social_->Login(name, password, done);
  }
}

void SignInDialog::Finish(const SocialLoginResult& result) {
  busy_ = false;
  if (!result.Succeeded()) {
    if (message_) message_->SetText(result.message);
    return;
  }
  // The callback is moved to a local because the member goes away with this object.
  SocialLogin::Callback callback = std::move(callback_);
  Destroy(&gameObject());
  if (callback) callback(result);
}

// Does not look at busy_, so the player can leave during a running request. The default result
// carries no access token.
void SignInDialog::Cancel() {
  SocialLogin::Callback callback = std::move(callback_);
  Destroy(&gameObject());
  if (callback) callback({});
}

}  // namespace zoomix
