/*
 * Turns a typed promotional code into rewards. OnClickOK cleans the code, checks that a signed-in
 * client exists and sends it; the reply comes back to HandleAnswer, which shows an error or passes
 * each payout through HandleReward to the currency or item path. Those change the player's record,
 * inventory or floor and start the matching effect. Payouts are handled one by one, so a bad entry
 * does not stop the others, and the record is saved once after the last.
 */
#include "game/online/RedeemManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/floor/Animal.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/localize/Localization.h"
#include "game/online/Payout.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/links/Links.h"
#include "platform/remote/RemoteSettings.h"
#ifdef ZOOMIX_DEV_TOOLS
#include "engine/input/Input.h"
#endif

namespace zoomix {
namespace {

void PlayButtonAudio() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::BUTTON);
}

// Free objects of the floor's pool: the most animals one payout may deliver.
std::int32_t FreePoolObjects(const SpawnManager& spawns) {
  // An inactive object counts as free; null entries of the pool are passed over.
  std::int32_t free = 0;
  for (const Animal* animal : spawns.animalsPool) {
    if (animal && !animal->gameObject().activeSelf()) ++free;
  }
  return free;
}

}  // namespace

RedeemManager* RedeemManager::OpenRedeem() {
  RedeemManager* redeem = Instance();
  if (!redeem) redeem = GameObject::Create("RedeemManager")->AddComponent<RedeemManager>();
  redeem->Open();
  return redeem;
}

void RedeemManager::Awake() {
  // A second manager that cannot claim the singleton builds no window, so the first one stays the
  // only one in use.
  if (!ClaimInstance()) return;
  Build();
}

void RedeemManager::OnDestroy() { ReleaseInstance(); }

#ifdef ZOOMIX_DEV_TOOLS
void RedeemManager::Update() {
  // The window itself exists only once opened; the key lives on the scene's RedeemManager object.
  if (Input::GetKeyDown(KeyCode::F3) && !isOpen()) {
    Log::Info("Developer: opening the redeem window (F3)");
    Open();
  }
}
#endif

std::string RedeemManager::NormalizeCode(const std::string& typed) {
  std::string code;
  // The unsigned type matters: isspace and toupper are undefined for negative char values, which
  // bytes above 127 can be. As an example, " ab 12c" becomes "AB12C".
  for (unsigned char c : typed) {
    if (std::isspace(c)) continue;
    code += static_cast<char>(std::toupper(c));
  }
  return code;
}

InputField* RedeemManager::inputText() const { return input_.Get(); }

void RedeemManager::OnClickOK() {
  PlayButtonAudio();
  if (!PlayerManager::Instance()) return;
  const std::string code = NormalizeCode(input_ ? input_->text() : std::string());
  // An empty or all-blank code ends here without a message, and nothing is sent.
  if (code.empty()) return;
  BackendClient* client = BackendClient::Shared();
  if (!client) {
    MessagePanel::Show("Redeem codes need the cloud server, and none is set up.");
    return;
  }
  // The code is not queued for after the sign-in; the player has to press OK again.
  if (!client->IsAuthenticated()) {
    MessagePanel::Show("Sign in to redeem a code.");
    BackendClient::RequestSignIn();
    return;
  }
  // The answer may arrive after this manager is destroyed, so the callback holds a Handle and then
  // drops the answer instead of using a dead pointer.
  client->SendEvent("ActivateRedeem", {{"code", code}}, Durability::Once,
                    [self = Handle<RedeemManager>(this)](const BackendAnswer& answer) {
                      if (RedeemManager* redeem = self.Get()) redeem->HandleAnswer(answer);
                    });
}

void RedeemManager::HandleAnswer(const BackendAnswer& answer) {
  if (answer.HasErrors()) {
    // A network failure shows this message as well as the error popup, where HandleError has only
    // the general text for it.
    if (answer.error == "NETWORK") MessagePanel::Show("The cloud server cannot be reached right now.");
    Log::Info("Redeem refused: " + answer.error + (answer.message.empty() ? "" : " (" + answer.message + ")"));
    HandleError(answer.error);
    return;
  }
  // The key is tested first because reading a missing key of a const json object is undefined. The
  // pointer refers into `answer` and is valid only during this call.
  const nlohmann::json* data = answer.scriptData.is_object() && answer.scriptData.contains("data")
                                   ? &answer.scriptData["data"]
                                   : nullptr;
  if (!data || !data->is_array()) {
    Log::Warning("Redeem: the answer has no list \"data\" of payouts");
    // This name is not among the known ones, so the player sees the general error text.
    HandleError("BADANSWER");
    return;
  }
  for (std::size_t i = 0; i < data->size(); ++i) {
    std::string error;
    const std::optional<Payout> payout = Payout::FromJson((*data)[i], error);
    if (!payout) {
      Log::Warning("Redeem: payout " + std::to_string(i) + " " + error + "; skipped");
      continue;
    }
    HandleReward(*payout);
  }
  // The server pays a code once: what it gave must not be lost to a crash before the next save.
  if (PlayerManager* player = PlayerManager::Instance()) player->SavePlayerDataNow();
}

// Four known names double as localization keys; without a Localization the bare name is shown. Any
// other name gives kAnyError. AnimalUnlocked uses this popup too, so it can appear for one payout
// while others of the same answer are applied.
void RedeemManager::HandleError(const std::string& error) {
  std::string text = kAnyError;
  if (error == "USEDCODE" || error == "EXPIREDCODE" || error == "INVALIDCODE" || error == "NOTUNLOCK") {
    const Localization* texts = Localization::Instance();
    text = texts ? texts->GetText(error) : error;
  }
  if (Text* t = errorText_.Get()) t->SetText(text);
  if (GameObject* popup = errorPopup_.Get()) popup->SetActive(true);
}

// The type stays a plain integer because it comes from the server; a value outside the enum is
// logged and skipped without telling the player.
void RedeemManager::HandleReward(const Payout& payout) {
  if (payout.type == static_cast<std::int32_t>(RedeemPayoutType::Item)) {
    RewardItem(payout);
  } else if (payout.type == static_cast<std::int32_t>(RedeemPayoutType::Currency)) {
    RewardCurrency(payout);
  } else {
    Log::Info("Redeem: a payout of unknown type " + std::to_string(payout.type) + " is ignored");
  }
}

void RedeemManager::RewardCurrency(const Payout& payout) {
  const std::optional<double> amount = Payout::ParseAmount(payout.amount);
  // ParseAmount accepts any finite double, but converting one beyond the float range is undefined:
  // "1e39" parses and is refused here, as float ends near 3.4e38.
  if (!amount || *amount > std::numeric_limits<float>::max()) {
    Log::Warning("Redeem: a currency payout's amount \"" + payout.amount + "\" is not a number above 0; skipped");
    return;
  }
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  const float value = static_cast<float>(*amount);
  if (payout.id == static_cast<std::int32_t>(CurrencyId::Gold)) {
    player->SetGold(player->Gold() + value);
    GoldEffect(value);
  } else if (payout.id == static_cast<std::int32_t>(CurrencyId::Diamond)) {
    player->SetDiamond(player->Diamond() + value);
    DiamondEffect(value);
  } else {
    Log::Info("Redeem: a payout of unknown currency " + std::to_string(payout.id) + " is ignored");
  }
}

// `what` must be a noun phrase such as "item 12", since it is set into the middle of both
// sentences.
void RedeemManager::Refuse(const std::string& what) {
  Log::Warning("Redeem: refused a payout of " + what + ", which this game does not have");
  MessagePanel::Show("This code gives " + what + ", which this version of the game does not have.");
}

void RedeemManager::RewardItem(const Payout& payout) {
  const std::optional<double> amount = Payout::ParseAmount(payout.amount);
  if (!amount) {
    Log::Warning("Redeem: item " + std::to_string(payout.id) + "'s amount \"" + payout.amount +
                 "\" is not a number above 0; skipped");
    return;
  }
  const ItemManager* items = ItemManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (!items || !animals || !player) return;
  const ItemData* item = items->FindItem(payout.id);
  if (!item) return Refuse("item " + std::to_string(payout.id));

  if (item->itemType == static_cast<std::int32_t>(ItemType::Decoration)) {
    // The dress is tied to a species through objId, and both the unlock test and the picture use
    // that species' adult stage.
    const AnimalData* adult = animals->GetAnimalData(item->objId, static_cast<std::int32_t>(AnimalLevel::Adult));
    if (!adult) return Refuse("\"" + item->name + "\" (species " + std::to_string(item->objId) + ")");
    if (!AnimalUnlocked(*adult)) return;
    // Called once whatever the amount says; for a dress the amount only has to be valid.
    player->Inventory().UpdateData(item->id);
    ItemEffect(animals->GetAnimalSprite(*adult, static_cast<DecorType>(item->upgradeType)));
  } else if (item->itemType == static_cast<std::int32_t>(ItemType::Animal)) {
    // For an animal item, itemValue is the level to deliver, and the player must have had that
    // species at that same level.
    const AnimalData* animal = animals->GetAnimalData(item->objId, item->itemValue);
    if (!animal) return Refuse("\"" + item->name + "\" (species " + std::to_string(item->objId) + ")");
    if (!AnimalUnlocked(*animal)) return;
    SpawnManager* spawns = SpawnManager::Instance();
    if (!spawns) return;
    // The cap of 1e9 keeps the later cast inside the 32-bit range, and fractions are dropped. With
    // "12.7" and 5 free objects, wanted is 12 and count is 5, so the warning is logged and 5 are
    // spawned.
    const double wanted = std::floor(std::min(*amount, 1e9));
    const std::int32_t free = FreePoolObjects(*spawns);
    const std::int32_t count = static_cast<std::int32_t>(std::min(wanted, static_cast<double>(free)));
    if (count < wanted) {
      Log::Warning("Redeem: " + payout.amount + " animals asked for, " + std::to_string(count) +
                   " delivered (the free pool objects)");
    }
    // Reached with 0 when the pool is full or the amount is below 1, such as "0.5"; nothing is
    // spawned and no picture is shown.
    if (count <= 0) return;
    spawns->SpawnSpecificAnimalInSpawner(*animal, count);
    ItemEffect(animals->GetAnimalSprite(*animal));
  } else {
    Log::Info("Redeem: item " + std::to_string(item->id) + " is neither a dress nor an animal; ignored");
  }
}

// Not a pure test: on failure it also opens the NOTUNLOCK popup, so callers simply return. Without
// a PlayerManager the animal counts as locked.
bool RedeemManager::AnimalUnlocked(const AnimalData& animal) {
  const PlayerManager* player = PlayerManager::Instance();
  if (player && player->HasAnimal(animal.animalType.id, animal.level)) return true;
  HandleError("NOTUNLOCK");
  return false;
}

void RedeemManager::ItemEffect(SpritePtr sprite) {
  // The picture is only an effect; without a showcase the item has still been given.
  if (ShowCaseManager* showCase = ShowCaseManager::Instance()) showCase->OpenShowCasePopup(std::move(sprite));
}

void RedeemManager::OnClickSocial() {
  PlayButtonAudio();
  const std::string remote = RemoteSettings::GetString(remoteSocialId);
  // Only a web address from the remote setting is opened; anything else falls back to our page.
  if (!remote.empty() && Links::IsWebAddress(remote)) {
    Links::Open(remote);
    return;
  }
  // An empty setting is the normal case and falls back silently; only a filled but unusable one is
  // logged.
  if (!remote.empty()) Log::Warning("Redeem: the remote social link is not an http(s) address; using the game's");
  Links::Open(URL_Social);
}

}  // namespace zoomix
