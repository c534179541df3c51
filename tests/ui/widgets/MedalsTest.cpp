/*
 * Drives the league medal and the piggy bank widget through the modules they listen to, without a
 * real server. The fixture installs the global configuration and the web service manager, binds a
 * fake piggy bank service and registers the message popup. A medal test raises the league's event
 * or the loader's event itself, while a piggy bank test sets the fake's bank and asks the module
 * to reload. The results are read from the widgets' objects, texts and image URLs.
 */
#include "ui/picture/DownloadableImage.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/PiggyBankWidget.h"
#include "ui/widgets/WidgetPrefabs.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManagerX.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/popup/PopupScene.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/piggybank/IPiggyBankService.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::View::PopupName;
namespace Image = Com::Ombrix::WebService::Image;
namespace League = Com::Ombrix::WebService::League;
namespace Piggy = Com::Ombrix::WebService::PiggyBank;

// Supplies the fixed hosts that the globals hand out. The expected picture URLs below begin with
// this image host.
class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return "https://img.test"; }
};
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};

// The piggy-bank service answering each load with the bank the test holds, or nothing found.
class PiggyService final : public Piggy::IPiggyBankService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;
    void LoadPiggy(Action callback) override {
        using Com::Ombrix::WebService::ContentType;
        using Com::Ombrix::WebService::Response;
        // Both answers pass the same 200 beside the body, so the code inside the body is what
        // tells a missing bank from a loaded one. The callback runs before LoadPiggy returns,
        // which lets tests check the widget right after a reload.
        if (!bank) {
            callback(Response(R"({"code":404})", ContentType::Of<Piggy::PiggyBank>(), 200, {}));
            return;
        }
        const nlohmann::json body = {{"code", 200}, {"data", *bank}};
        callback(Response(body.dump(), ContentType::Of<Piggy::PiggyBank>(), 200, {}));
    }
    // The callback is dropped, so a purchase started in these tests would get no answer.
    void PurchaseItem(int, const std::string&, Action) override {}
    void LoadBe2billInfo(Action) override {}

    std::optional<nlohmann::json> bank;
};

// Builds the data of one bank. The amount serves as the boosted amount as well, so a test sees the
// same number whichever of the two a widget shows.
nlohmann::json Bank(int amount, const std::string& thumbnail) {
    return {{"id", 4},           {"amount", amount},  {"boostAmount", amount}, {"price", 4.99},
            {"boostRemainTime", 0}, {"packageId", "piggy.1"}, {"link", ""},   {"title", "Piggy"},
            {"description", ""},    {"image", "pig.png"},     {"thumbnail", thumbnail}};
}

// The badge widgets with the league and piggy-bank modules, an image loader whose answers the
// test raises, and the popups of the screens.
class MedalsTest : public Testing::PopupScene {
protected:
    // The order matters: the service must be bound before the container injects the module that
    // needs it, and the module must be injected before the manager initialises it. Begin comes
    // last, when the globals and the popup are ready.
    MedalsTest() {
        GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container.Bind<Piggy::IPiggyBankService>().AsInstance(piggyService);
        container.Inject(piggy);
        ws->InitializeModule({league, piggy});
        GlobalManager::SetWsManager(ws);
        AddPopup(PopupName::Message);
        Begin();
    }
    // The loop goes first, while the modules and globals are still there for whatever it shuts
    // down. The globals outlive the fixture, so they are cleared to keep this test's objects out
    // of the next one.
    ~MedalsTest() override {
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
        GlobalManager::SetAssetConfig(nullptr);
    }

    // Raises the league's event directly, so the test decides when the answer comes and for which
    // account.
    void MedalArrives(int accountId, const std::string& url, int star, int tier) {
        league->MedalLoadedHandler.Raise(league.get(), League::MedalLoadedArgs(accountId, url, star, tier));
    }
    int StarsShown(const LeagueMedal& medal) const {
        int shown = 0;
        for (const auto& star : medal._leagueStar->Stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Announces a finished download with a small texture and a release callback that does nothing.
    // Callers pass the full URL that the image reports, not the short path they gave to the medal.
    void Deliver(const std::string& url) {
        auto picture = std::make_shared<Image::TextureRef>(1, std::make_shared<Engine::Texture>(2, 2), [](int) {});
        loader.DownloadImageHandler.Raise(&loader, Image::DownloadedImageArgs{picture, 0, url});
    }

    Image::LoadImageHelper loader;
    Com::Ombrix::Core::Container container;
    // Held as the concrete type so that a test can change its bank, while the module knows it
    // through the interface.
    std::shared_ptr<PiggyService> piggyService = std::make_shared<PiggyService>();
    std::shared_ptr<League::LeagueManager> league = std::make_shared<League::LeagueManager>();
    std::shared_ptr<Piggy::PiggyBankManager> piggy = std::make_shared<Piggy::PiggyBankManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
};

// One medal goes through all the cases, so each case also proves that the stars of the one before
// are gone. The last case asks for 7 stars in a row of 3 and gets 3.
TEST_F(MedalsTest, TheMedalOfTheAccountShowsItsTierPictureAndItsStars) {
    auto* medal = Prefabs::BuildLeagueMedal(CanvasRect(), {96, 96}, 3);
    const struct {
        int star, tier;
        int shown;
    } cases[] = {{0, 1, 0}, {2, 2, 2}, {3, 4, 3}, {7, 6, 3}};
    for (const auto& c : cases) {
        // Names the account whose medal is awaited and hides the old stars at once, before any
        // answer.
        medal->UpdateData(5);
        EXPECT_EQ(StarsShown(*medal), 0) << "no stars until the league answers";
        const std::string before = medal->_medal->Url();
        // An answer for account 6 must change neither the picture nor the stars, as the medal
        // waits for account 5.
        MedalArrives(6, "medals/other.png", 1, 9);
        EXPECT_EQ(medal->_medal->Url(), before) << "another account's medal";
        const std::string path = "medals/tier" + std::to_string(c.tier) + ".png";
        MedalArrives(5, path, c.star, c.tier);
        EXPECT_EQ(StarsShown(*medal), c.shown) << "tier " << c.tier;
        // The path is completed with the image host and the medal's own size, here 96 by 96.
        EXPECT_EQ(medal->_medal->Url(), "https://img.test/w_96,h_96/" + path);
        EXPECT_EQ(medal->_medal->Token(), c.tier) << "the tier is the download token";
    }
    medal->Reset();
    EXPECT_EQ(StarsShown(*medal), 0);
    EXPECT_EQ(medal->AccountId(), -1);
    EXPECT_EQ(medal->_medal->Url(), "");
}

TEST_F(MedalsTest, TheDefaultMedalStandsInWhileThePictureIsMissingUnlessItIsSwitchedOff) {
    for (const bool showDefault : {true, false}) {
        auto* medal = Prefabs::BuildLeagueMedal(CanvasRect(), {96, 96}, 3);
        // The switch is set while the medal is inactive, so that it already counts when the medal
        // wakes.
        medal->GetGameObject()->SetActive(false);
        medal->SetShowDefautMedal(showDefault);
        medal->GetGameObject()->SetActive(true);
        auto* fallback = medal->_defaultMedal->GetGameObject();
        EXPECT_EQ(fallback->ActiveSelf(), showDefault);

        // The picture path is given directly here, so no league event is needed. Asking for a
        // picture is not enough to hide the default medal, as the texture has to arrive.
        medal->UpdateData(2, "medals/gold.png", 3);
        EXPECT_EQ(fallback->ActiveSelf(), showDefault) << "still loading";
        Deliver(medal->_medal->Url());
        EXPECT_FALSE(fallback->ActiveSelf()) << "the picture is there";
        medal->Reset();
        EXPECT_EQ(fallback->ActiveSelf(), showDefault) << "the picture is gone again";
    }
}

TEST_F(MedalsTest, AMedalShownTenTimesAnswersEachLeagueEventOnce) {
    auto* medal = Prefabs::BuildLeagueMedal(CanvasRect(), {96, 96}, 3);
    int textureChanges = 0;
    // Called when the image sets a texture, so it counts how often the medal reacts. The lambda
    // holds a local variable by reference, so the medal must not call it after this test's body.
    medal->_medal->CompleteSetTextureAct = [&textureChanges](bool) { ++textureChanges; };
    // Each round disables and enables the medal. If disabling did not remove the handlers, they
    // would pile up and one event would be answered many times.
    for (int i = 0; i < 10; ++i) {
        medal->GetGameObject()->SetActive(false);
        medal->GetGameObject()->SetActive(true);
    }
    medal->UpdateData(5);
    // Starts the count afresh, so that calls made while switching or by UpdateData do not blur the
    // result.
    textureChanges = 0;
    MedalArrives(5, "medals/gold.png", 2, 3);
    EXPECT_EQ(textureChanges, 1) << "one download started, once";

    // Hidden, it hears nothing; shown again, it hears the next answer once.
    medal->GetGameObject()->SetActive(false);
    MedalArrives(5, "medals/silver.png", 1, 2);
    EXPECT_EQ(textureChanges, 1);
    medal->GetGameObject()->SetActive(true);
    // The total is 2 and not 3: the answer missed while hidden is not made up for on showing.
    MedalArrives(5, "medals/silver.png", 1, 2);
    EXPECT_EQ(textureChanges, 2);
}

// The same widget goes through every state, so each step relies on the one before: no bank,
// loaded, disabled, loaded again, disposed.
TEST_F(MedalsTest, ThePiggyBankWidgetFollowsTheModuleOpenAndClosed) {
    auto* widget = Prefabs::BuildPiggyBankWidget(CanvasRect(), {120, 120});
    widget->Init();
    EXPECT_FALSE(widget->IsOpen()) << "no bank loaded yet";
    EXPECT_FALSE(widget->_piggyBankButton->IsEnable());
    EXPECT_TRUE(widget->_closeObj->ActiveSelf());

    // Setting the bank changes the service alone. The widget learns of it through the module's
    // reload.
    piggyService->bank = Bank(1500, "pig-small.png");
    piggy->Reload();
    EXPECT_TRUE(widget->IsOpen());
    EXPECT_TRUE(widget->_openObj->ActiveSelf());
    EXPECT_FALSE(widget->_closeObj->ActiveSelf());
    EXPECT_TRUE(widget->_piggyBankButton->IsEnable());
    EXPECT_EQ(widget->_chip->Text(), "1500");
    EXPECT_EQ(widget->_thumbnail->Url(), "https://img.test/w_120,h_120/pig-small.png");

    // The module drops its bank; the next load that brings one opens the widget again.
    piggy->Disabled();
    EXPECT_FALSE(widget->IsOpen());
    EXPECT_FALSE(widget->_piggyBankButton->IsEnable());
    // The service still holds the bank, so this load finds it again.
    piggy->ForceReload();
    EXPECT_TRUE(widget->IsOpen());
    piggy->Dispose();
    EXPECT_FALSE(widget->IsOpen());
}

// The bank is loaded before the widget is built, and the widget is shown and hidden before the
// counter is attached, so the single call comes from the one reload that follows.
TEST_F(MedalsTest, APiggyBankWidgetShownTenTimesAnswersEachLoadOnce) {
    piggyService->bank = Bank(700, "pig-small.png");
    piggy->Reload();
    auto* widget = Prefabs::BuildPiggyBankWidget(CanvasRect(), {120, 120});
    widget->Init();
    for (int i = 0; i < 10; ++i) {
        widget->GetGameObject()->SetActive(false);
        widget->GetGameObject()->SetActive(true);
    }
    int asked = 0;
    widget->_thumbnail->CompleteSetTextureAct = [&asked](bool) { ++asked; };
    piggy->Reload();
    EXPECT_EQ(asked, 1);
}

TEST_F(MedalsTest, ATapWithoutNetworkOpensTheNetworkErrorInsteadOfThePiggyBank) {
    // A bank must be loaded first, because the widget's button is disabled without one and the tap
    // would prove nothing.
    piggyService->bank = Bank(700, "pig-small.png");
    piggy->Reload();
    auto* widget = Prefabs::BuildPiggyBankWidget(CanvasRect(), {120, 120});
    widget->Init();
    Run(1);  // past the button's first debounce
    ASSERT_TRUE(ui.Tap(*widget->_piggyBankButton->GetGameObject()));
    // Gives the popup time to open before both are checked.
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Message));
    EXPECT_FALSE(Popups().IsActive(PopupName::PiggyBank));
}

} // namespace
