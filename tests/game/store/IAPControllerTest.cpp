// The diamond store in the booted game on the sandbox store (set up by a store.json in the data
// folder): a purchase credited and saved exactly once, also when the game is killed after the
// credit and before the store hears it complete (the data folder copied at that moment is booted
// again); cancelled and declined purchases change nothing but send their analytics event; the
// attribution event of a purchase; the pack buttons' price labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/record/Player.h"
#include "game/state/PlayerManager.h"
#include "game/store/IAPButton.h"
#include "game/store/IAPController.h"
#include "game/store/StorePanel.h"
#include "platform/store/PurchaseDialog.h"
#include "platform/store/SandboxStore.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;

std::string Settings(const std::string& purchases, bool pricePile = true) {
  nlohmann::json prices = {{"com.brambleworks.zoomix.500diamonds", 5.49}, {"com.brambleworks.zoomix.1500diamonds", 1234.5}};
  if (pricePile) prices["com.brambleworks.zoomix.50diamonds"] = 1.09;
  return nlohmann::json{{"purchases", purchases}, {"currencyCode", "EUR"}, {"currencySymbol", "€"}, {"prices", prices}}
      .dump();
}

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The purchase events of the attribution log (the log holds the other milestones too).
std::vector<nlohmann::json> Purchases(const std::string& path) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& line : Lines(path)) {
    if (line["parameters"]["token"] == IAPController::kPurchaseToken) out.push_back(line["parameters"]);
  }
  return out;
}

Player SavedRecord(const std::string& dataDir) {
  return Player::ParsePlayer(*Files::ReadAllText(dataDir + "/PlayerData.json"));
}

class IAPControllerTest : public ::testing::Test {
 protected:
  ~IAPControllerTest() override {
    harness.reset();
    for (const std::string& dir : copies) fs::remove_all(dir);
  }
  // A game on `dataDir` (empty: a fresh folder) whose store is ready.
  void Boot(const std::string& settings, const std::string& dataDir = "") {
    harness.reset();
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_FIXTURES_DIR "/scene/content";
    options.dataDir = dataDir;
    harness = std::make_unique<GameHarness>(options);
    if (!settings.empty()) std::ofstream(game().DataFile("store.json")) << settings;
    game().Boot();
    iap = IAPController::Instance();
    ASSERT_NE(iap, nullptr);
    ASSERT_TRUE(game().RunUntil([this] { return iap->IsInitialized(); }, 1.0f));
  }
  // The data folder as it is now, as a kill would leave it.
  std::string CopyDataFolder() {
    const std::string copy = game().dataDir() + "-kill" + std::to_string(copies.size());
    fs::remove_all(copy);
    fs::copy(game().dataDir(), copy, fs::copy_options::recursive);
    copies.push_back(copy);
    return copy;
  }
  float Diamonds() const { return PlayerManager::Instance()->Diamond(); }
  GameHarness& game() { return *harness; }

  std::unique_ptr<GameHarness> harness;
  IAPController* iap = nullptr;
  std::vector<std::string> copies;
};

TEST_F(IAPControllerTest, ApprovedPurchaseIsCreditedSavedAndCompletedOnceWithItsAttribution) {
  Boot(Settings("approve"));
  const float before = Diamonds();
  int credited = 0;
  iap->OnPurchaseCredited.AddListener([&](const Product& p, float diamonds) {
    ++credited;
    EXPECT_EQ(p.definition.id, "500diamonds");
    EXPECT_EQ(diamonds, 500.0f);
  });
  iap->BuyProduct("500diamonds");
  game().Step(0.2f);

  EXPECT_EQ(credited, 1);
  EXPECT_EQ(Diamonds(), before + 500.0f);
  const Player saved = SavedRecord(game().dataDir());
  EXPECT_EQ(saved.diamond, before + 500.0f);
  ASSERT_EQ(saved.CreditedPurchases.size(), 1u);
  EXPECT_TRUE(SandboxStore::ReadUnfinished().empty());

  const auto purchases = Purchases(game().DataFile("attribution.log"));
  ASSERT_EQ(purchases.size(), 1u);
  const nlohmann::json& e = purchases[0];
  EXPECT_EQ(e["revenue"], 4.99);
  EXPECT_EQ(e["currency"], "USD");
  EXPECT_EQ(e["transactionId"], saved.CreditedPurchases[0]);
  EXPECT_EQ(e["callbackParameters"]["InAppPurchase"], "purse");
}

// Killed between the credit and the completion, at either side of the save: the next start pays
// the pack exactly once and the store forgets it.
TEST_F(IAPControllerTest, KilledBetweenCreditAndCompletionThePackIsPaidExactlyOnceAtTheNextStart) {
  Boot(Settings("approve"));
  const float before = Diamonds();
  std::string beforeSave, afterSave;
  PlayerManager::Instance()->OnDiamondChanged.AddListener([&](float) {
    if (beforeSave.empty()) beforeSave = CopyDataFolder();  // credited in memory only
  });
  iap->OnPurchaseCredited.AddListener([&](const Product&, float) { afterSave = CopyDataFolder(); });
  iap->BuyProduct("1500diamonds");
  game().Step(0.2f);
  ASSERT_FALSE(beforeSave.empty());
  ASSERT_FALSE(afterSave.empty());

  for (const std::string& killed : {beforeSave, afterSave}) {
    SCOPED_TRACE(killed);
    Boot(Settings("approve"), killed);
    game().Step(0.2f);
    EXPECT_EQ(Diamonds(), before + 1500.0f);
    EXPECT_EQ(SavedRecord(killed).diamond, before + 1500.0f);
    EXPECT_TRUE(SandboxStore::ReadUnfinished().empty());
    game().Restart();  // and once more: nothing is paid again
    game().Step(0.2f);
    EXPECT_EQ(PlayerManager::Instance()->Diamond(), before + 1500.0f);
  }
}

// Every diamond payout is credited with its own attribution event; other payouts credit nothing,
// and an id outside the six goes without revenue and tier.
TEST_F(IAPControllerTest, EachDiamondPayoutCreditsAndReportsAndOthersCreditNothing) {
  Boot(Settings("approve"));
  const float before = Diamonds();
  const float gold = PlayerManager::Instance()->Gold();
  Product product;
  product.definition = {"bundle", "com.example.bundle", ProductType::Consumable, true,
                        {{PayoutType::Currency, "diamond", 10},
                         {PayoutType::Currency, "gold", 500},
                         {PayoutType::Item, "diamond", 7},
                         {PayoutType::Currency, "diamond", 5}}};
  product.transactionID = "t-bundle";
  EXPECT_EQ(iap->ProcessPurchase(product), PurchaseProcessingResult::Complete);
  EXPECT_EQ(iap->ProcessPurchase(product), PurchaseProcessingResult::Complete);  // delivered again
  EXPECT_EQ(Diamonds(), before + 15.0f);
  EXPECT_EQ(PlayerManager::Instance()->Gold(), gold);
  const auto purchases = Purchases(game().DataFile("attribution.log"));
  ASSERT_EQ(purchases.size(), 2u);
  EXPECT_FALSE(purchases[0].contains("revenue"));
  EXPECT_FALSE(purchases[0].contains("callbackParameters"));
  EXPECT_EQ(purchases[1]["transactionId"], "t-bundle");
}

TEST_F(IAPControllerTest, WithNoRecordLoadedThePurchaseStaysPendingUntilOneExists) {
  Boot(Settings("approve"));
  const float before = Diamonds();
  Destroy(&PlayerManager::Instance()->gameObject());  // saves the record as it goes
  game().Step(0.05f);
  ASSERT_EQ(PlayerManager::Instance(), nullptr);
  iap->BuyProduct("500diamonds");
  game().Step(1.5f);
  EXPECT_EQ(iap->awaitingCount(), 1u);
  EXPECT_EQ(SandboxStore::ReadUnfinished().size(), 1u);

  GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();  // reads the saved record
  game().Step(0.05f);
  EXPECT_EQ(iap->awaitingCount(), 0u);
  EXPECT_EQ(Diamonds(), before + 500.0f);
  EXPECT_EQ(SavedRecord(game().dataDir()).diamond, before + 500.0f);
  EXPECT_TRUE(SandboxStore::ReadUnfinished().empty());
}

TEST_F(IAPControllerTest, CancelledOrDeclinedPurchaseChangesNothingAndSendsTheFailureEvent) {
  struct Case {
    const char* purchases;
    bool pressBuy;
    const char* reason;
  };
  for (const Case& c : {Case{"dialog", false, "UserCancelled"}, Case{"decline", true, "PaymentDeclined"},
                        Case{"cancel", false, "UserCancelled"}}) {
    SCOPED_TRACE(c.purchases);
    Boot(Settings(c.purchases));
    const float before = Diamonds();
    const std::string savedBefore = *Files::ReadAllText(game().DataFile("PlayerData.json"));
    iap->BuyProduct("500diamonds");
    game().Step(0.1f);
    if (std::string(c.purchases) != "cancel") {
      PurchaseDialog* dialog = PurchaseDialog::Current();
      ASSERT_NE(dialog, nullptr);
      c.pressBuy ? dialog->Buy() : dialog->Cancel();
      game().Step(0.1f);
    }
    EXPECT_EQ(PurchaseDialog::Current(), nullptr);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(*Files::ReadAllText(game().DataFile("PlayerData.json")), savedBefore);
    EXPECT_TRUE(SandboxStore::ReadUnfinished().empty());
    EXPECT_TRUE(Purchases(game().DataFile("attribution.log")).empty());
    const auto lines = Lines(game().DataFile("analytics.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "IAP_OnPurchaseFailed");
    EXPECT_EQ(lines[0]["parameters"]["product"], "500diamonds");
    EXPECT_EQ(lines[0]["parameters"]["reason"], c.reason);
  }
}

TEST_F(IAPControllerTest, AStoreThatFailsToStartSendsItsEventAndTheButtonsDoNothing) {
  harness = std::make_unique<GameHarness>(ZOOMIX_FIXTURES_DIR "/scene/content");
  std::ofstream(game().DataFile("store.json")) << R"({"initialize": "fail"})";
  game().Boot();
  game().Step(0.1f);
  iap = IAPController::Instance();
  EXPECT_FALSE(iap->IsInitialized());
  const float before = Diamonds();
  iap->BuyProduct("500diamonds");
  game().Step(0.1f);
  EXPECT_EQ(Diamonds(), before);
  EXPECT_EQ(PurchaseDialog::Current(), nullptr);
  const auto lines = Lines(game().DataFile("analytics.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "IAP_OnInitializeFailed");
  EXPECT_EQ(lines[0]["parameters"]["reason"], "PurchasingUnavailable");
}

TEST_F(IAPControllerTest, ConfirmedInTheDialogThePackIsPaid) {
  Boot(Settings("dialog"));
  const float before = Diamonds();
  iap->BuyProduct("50diamonds");
  game().Step(0.1f);
  ASSERT_NE(PurchaseDialog::Current(), nullptr);
  iap->BuyProduct("500diamonds");  // a second purchase while one is asked: refused
  game().Step(0.1f);
  PurchaseDialog::Current()->Buy();
  game().Step(0.1f);
  EXPECT_EQ(Diamonds(), before + 50.0f);
  const auto lines = Lines(game().DataFile("analytics.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["parameters"]["reason"], "ExistingPurchasePending");
}

TEST_F(IAPControllerTest, PackButtonsShowTheStorePriceOrTheFallback) {
  Boot(Settings("approve", /*pricePile=*/false));
  StorePanel* store = StorePanel::OpenStore();
  game().Step(0.1f);
  ASSERT_TRUE(store->isOpen());
  auto priceOf = [&](const std::string& name) {
    Transform* button = store->panel()->transform().Find("IAPButton_" + name);
    return button ? button->gameObject().GetComponent<IAPButton>()->price->text() : std::string("(none)");
  };
  EXPECT_EQ(priceOf("500diamonds"), "EUR €5.49");
  EXPECT_EQ(priceOf("1500diamonds"), "EUR €1,234.50");
  EXPECT_EQ(priceOf("50diamonds"), "USD 0.99");  // no store price: the pack's own
  // The store does not offer a pack without a price: pressing it does nothing.
  const float before = Diamonds();
  iap->BuyProduct("50diamonds");
  game().Step(0.1f);
  EXPECT_EQ(Diamonds(), before);
}

TEST_F(IAPControllerTest, AnUnreadablePendingFileIsSetAsideAndTheGamePlaysOn) {
  Boot(Settings("approve"));
  const std::string dir = CopyDataFolder();
  std::ofstream(dir + "/store_pending.json") << "{\"unfinished\": [ {\"productId\": 5} ]}";
  Boot(Settings("approve"), dir);
  EXPECT_TRUE(game().LogContains("store_pending.json an entry of \"unfinished\" lacks"));
  EXPECT_FALSE(Files::Exists(dir + "/store_pending.json"));
  iap->BuyProduct("500diamonds");
  game().Step(0.1f);
  EXPECT_EQ(SavedRecord(dir).CreditedPurchases.size(), 1u);
}

}  // namespace
}  // namespace zoomix
