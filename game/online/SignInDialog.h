// SignInDialog: the social login's dialog: an account name and a password, "Sign in" or "Create
// account", and a close button (no access token for the caller). A refused sign-in leaves the
// dialog open with the reason on its message line.
#pragma once
#include "engine/core/Component.h"
#include "platform/social/SocialLogin.h"

namespace zoomix {

class InputField;
class Text;

class SignInDialog : public Component {
 public:
  static SignInDialog* Open(SocialLogin* social, SocialLogin::Callback callback);

  void SignIn(bool createAccount);
  void Cancel();
  InputField* nameField() const { return name_; }
  InputField* passwordField() const { return password_; }
  Text* message() const { return message_; }

 private:
  void Finish(const SocialLoginResult& result);

  SocialLogin* social_ = nullptr;
  SocialLogin::Callback callback_;
  bool busy_ = false;
  InputField* name_ = nullptr;
  InputField* password_ = nullptr;
  Text* message_ = nullptr;
};

}  // namespace zoomix
