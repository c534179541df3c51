/*
 * Checks the challenge popup from the moment it is shown: it asks the server for the challenge,
 * fills its widgets from the answer and opens the challenge's link when the button is tapped. The
 * fixture runs the real challenge module against the fake REST server, while pictures arrive only
 * when a test announces them. Answers must be routed before the popup is shown, because showing it
 * sends the request. Results are read from the widgets, the recorded requests and the list of
 * opened links. A second fixture repeats the setup without the module.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/competition/ChallengePopup.h"
#include "screens/competition/CompetitionPrefabs.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Texture.h"
#include "ui/picture/DownloadableImage.h"
#include "webservice/challenge/ChallengeManager.h"
#include "webservice/challenge/ChallengeService.h"
#include "webservice/image/LoadImageHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using json = nlohmann::json;
namespace WS = Com::Ombrix::WebService;
namespace Image = Com::Ombrix::WebService::Image;

constexpr const char* Link = "https://play.test/challenge/12";

class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return "https://img.test"; }
};

// Builds the server's answer. A status of 0 is an open offer, 1 an accepted challenge and 2 a
// rewarded one; the tests vary just this and the amount.
json Offered(int amount, int status) {
    return json{{"amount", amount}, {"link", Link}, {"image", "challenge/12.png"}, {"title", "Win three in a row"},
                {"status", status}};
}

// The challenge popup from its prefab over the challenge module against the fake REST server, with
// an image loader whose pictures the test announces. The module is not in the product's list: it is
// registered here only (or not at all, to see the popup without it).
class ChallengePopupTest : public ShopScene {
protected:
    // The flag decides whether the challenge service and module exist at all. It has to be a
    // constructor argument because the setup, Begin included, is done before a test body runs.
    explicit ChallengePopupTest(bool registered = true) {
        Translate({{"CHALLENGE_ACCEPT", "Accept"}, {"CHALLENGE_PLAY", "Play"},
                   {"CHALLENGE_NOT_AVAILABLE", "No challenge right now"}});
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        // Before the popup is built: its picture listens to the loader from its creation.
        images = std::make_unique<Image::LoadImageHelper>();
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        Engine::Object::Instantiate(Engine::Prefabs::Get("ChallengePopup"), popupCanvas->GetTransform());
        if (registered) {
            container->Bind<WS::Challenge::IChallengeService>().AsSingle<WS::Challenge::ChallengeService>();
            Modules({challenge});
        } else {
            Modules({});
        }
        // Nothing is requested up to here: the popup asks when it is shown. Tests can therefore
        // take the first challenge request as their own.
        Begin();
    }
    // Runs ahead of the destruction of members and base. The loop is reset first, then the image
    // loader goes while the asset configuration is still in place.
    ~ChallengePopupTest() override {
        Engine::Loop::Reset();
        images.reset();
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(nullptr);
    }

    bool Idle() const { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }
    bool Open(PopupName name) { return Popups().IsActive(name); }
    // Opens the popup and waits for the challenge to answer, then for the opening to end.
    void OpenPopup() {
        // Counted before showing, because tests open the popup several times. Waiting for any
        // request at all would end at once on the second opening, so the wait is for one more than
        // before.
        const std::size_t asked = RequestsTo("GET", "challenge").size();
        Popups().ShowPopup(PopupName::Challenge);
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "challenge").size() > asked && Idle(); }));
        Run(1);
    }
    Engine::GameObject* Part(const std::string& path) {
        Engine::GameObject* part = UiDriver::Find(*popupCanvas, "ChallengePopup/Content/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::string Text(const std::string& path) {
        Engine::GameObject* part = Part(path);
        return part ? UiDriver::TextOf(*part).value_or("?") : "";
    }
    bool Shown(const std::string& path) {
        Engine::GameObject* part = Part(path);
        return part && UiDriver::IsShown(*part);
    }
    bool AcceptEnabled() { return Part("AcceptButton")->GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable(); }
    // The loader announces the picture the popup asked for.
    void PictureArrives() {
        // The announcement must carry the token and address that the view holds at this moment, so
        // call this only after the popup has received its challenge and asked for the picture.
        auto* view = Part("ChallengeContent/DownloadableImage")
                         ->GetComponent<Com::Ombrix::View::Component::Control::DownloadableImage>();
        auto texture = std::make_shared<Engine::Texture>(8, 8);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) texture->SetPixel(x, y, {0.85f, 0.2f, 0.2f, 1});
        // The release callback does nothing: the texture belongs to the shared pointer and there
        // is no cache to tell.
        images->DownloadImageHandler.Raise(
            images.get(), Image::DownloadedImageArgs{std::make_shared<Image::TextureRef>(1, texture, [](int) {}),
                                                     view->Token(), view->Url()});
    }
    // The list is kept by the application class and not by the fixture, so tests compare with a
    // count taken beforehand and do not expect it to start at zero.
    std::size_t LinksOpened() const { return Engine::Application::OpenedURLs().size(); }
    std::string MessageShown() {
        const Base::Table* data = DataOf(PopupName::Message);
        return Open(PopupName::Message) && data ? data->GetString("content") : "";
    }

    std::shared_ptr<WS::Challenge::ChallengeManager> challenge = std::make_shared<WS::Challenge::ChallengeManager>();
    // Left empty here and filled in the constructor, where it can be created at the right point
    // between the asset configuration and the popup.
    std::unique_ptr<Image::LoadImageHelper> images;
};

TEST_F(ChallengePopupTest, AcceptingMarksTheChallengeAndOpensItsLinkThenASecondTapOnlyOpensIt) {
    Engine::Screen::SetResolution(1280, 720, false);
    for (Engine::GameObject* box : {screen, holder})
        static_cast<Engine::Gui::RectTransform*>(box->GetTransform())->SetSizeDelta({1280, 720});
    Answer("GET", "challenge", 200, Offered(5000, 0));
    Answer("PUT", "challenge/accept", 200);
    // Shown directly and not through OpenPopup, which would wait for the answer and so miss the
    // state before it.
    Popups().ShowPopup(PopupName::Challenge);
    // A tap before the challenge has answered would have nothing to accept.
    EXPECT_FALSE(AcceptEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("GET", "challenge").empty() && Idle(); }));
    Run(1);
    ASSERT_TRUE(Open(PopupName::Challenge));
    EXPECT_EQ(AnalyticsCount("challenge_open"), 1);
    EXPECT_EQ(Text("TitleLabel"), "Win three in a row");
    EXPECT_EQ(Text("Reward/RewardChips/RewardAmount"), "5000");
    EXPECT_EQ(Text("AcceptButton/Label"), "Accept");
    EXPECT_TRUE(AcceptEnabled());
    EXPECT_EQ(Part("ChallengeContent/DownloadableImage")
                  ->GetComponent<Com::Ombrix::View::Component::Control::DownloadableImage>()
                  ->Url(),
              "https://img.test/w_600,h_250/challenge/12.png");
    // The picture has not come yet: its frame waits, the button works.
    EXPECT_FALSE(Shown("ChallengeContent"));
    EXPECT_FALSE(Shown("Raylight"));

    const std::size_t opened = LinksOpened();
    ASSERT_TRUE(ui.Tap(*Part("AcceptButton")));
    EXPECT_EQ(AnalyticsCount("challenge_accept"), 1);
    // The loading popup is up as soon as the tap returns, so the wait below cannot end before the
    // server has answered.
    EXPECT_TRUE(Open(PopupName::Loading));
    ASSERT_TRUE(PumpUntil([this] { return !Open(PopupName::Loading) && Idle(); }));
    EXPECT_EQ(RequestsTo("PUT", "challenge/accept").size(), 1u);
    // ASSERT guards the next line: taking the last element of an empty list would be undefined.
    ASSERT_EQ(LinksOpened(), opened + 1);
    EXPECT_EQ(Engine::Application::OpenedURLs().back(), Link);
    EXPECT_EQ(Text("AcceptButton/Label"), "Play");

    Run(1);
    ASSERT_TRUE(ui.Tap(*Part("AcceptButton")));
    Run(0.2);
    // One link from the accept and one from this tap. The second tap goes straight to the link,
    // without the loading popup.
    EXPECT_EQ(LinksOpened(), opened + 2);
    EXPECT_FALSE(Open(PopupName::Loading));
    EXPECT_EQ(RequestsTo("PUT", "challenge/accept").size(), 1u) << "accepted already: no new request";

    // The picture comes long after the button was first used, which shows that neither waits for
    // the other. The frame and the light behind it appear within the call, before any time runs.
    PictureArrives();
    EXPECT_TRUE(Shown("ChallengeContent"));
    EXPECT_TRUE(Shown("Raylight"));
    Run(0.2);
    EXPECT_FALSE(ui.Screenshot("challenge").empty());
    const Engine::Color button = ui.PixelAt(UiDriver::ScreenCenterOf(*Part("AcceptButton")) + Engine::Vector2{-120, 0});
    EXPECT_GT(button.b, 0.7f);
    EXPECT_LT(button.r, 0.4f);
    // The announced texture is filled with red 0.85 and green 0.2, so these bounds can only be met
    // if that very picture is drawn at the centre.
    const Engine::Color picture = ui.PixelAt(UiDriver::ScreenCenterOf(*Part("ChallengeContent")));
    EXPECT_GT(picture.r, 0.7f);
    EXPECT_LT(picture.g, 0.4f);
    // High red and green with low blue is yellow. The sample lies 130 left of the centre, away
    // from the middle of the box.
    const Engine::Color chips = ui.PixelAt(UiDriver::ScreenCenterOf(*Part("Reward/RewardChips")) + Engine::Vector2{-130, 0});
    EXPECT_GT(chips.r, 0.9f);
    EXPECT_GT(chips.g, 0.7f);
    EXPECT_LT(chips.b, 0.5f);

    // Closing lets the picture go.
    Popups().HidePopup(PopupName::Challenge, true, true);
    // An empty address shows that the view has given up its picture and does not keep it for the
    // next opening.
    EXPECT_TRUE(Part("ChallengeContent/DownloadableImage")
                    ->GetComponent<Com::Ombrix::View::Component::Control::DownloadableImage>()
                    ->Url()
                    .empty());
}

TEST_F(ChallengePopupTest, TheRewardShowsTheAmountOrNAAndTheCompleteMarkOnceRewarded) {
    // The amount decides only the text: 0 and below give N/A. The status decides the rest: 0
    // leaves Accept on the button, 1 and 2 turn it into Play, and 2 also swaps the chips for the
    // complete mark. In the last case the text 3000 is still set, although its box is hidden.
    const struct {
        int amount;
        int status;
        std::string amountText;
        bool complete;
        std::string button;
    } cases[] = {
        {5000, 0, "5000", false, "Accept"},
        {0, 0, "N/A", false, "Accept"},
        {-20, 1, "N/A", false, "Play"},
        {3000, 2, "3000", true, "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Replaces the answer of the previous round. This works because each opening asks the
        // server again.
        Answer("GET", "challenge", 200, Offered(c.amount, c.status));
        OpenPopup();
        EXPECT_EQ(Text("Reward/RewardChips/RewardAmount"), c.amountText);
        EXPECT_EQ(Shown("Reward/Complete"), c.complete);
        EXPECT_EQ(Shown("Reward/RewardChips"), !c.complete);
        EXPECT_EQ(Text("AcceptButton/Label"), c.button);
        Popups().HidePopup(PopupName::Challenge, true, true);
    }
}

TEST_F(ChallengePopupTest, AnAcceptedOrRewardedChallengeOpensItsLinkWithoutARequest) {
    for (int status : {1, 2}) {
        SCOPED_TRACE(status);
        Answer("GET", "challenge", 200, Offered(100, status));
        OpenPopup();
        const std::size_t opened = LinksOpened();
        ASSERT_TRUE(ui.Tap(*Part("AcceptButton")));
        Run(0.6);
        EXPECT_EQ(LinksOpened(), opened + 1);
        EXPECT_FALSE(Open(PopupName::Loading));
        Popups().HidePopup(PopupName::Challenge, true, true);
    }
    // No answer is routed for the accept in this test; the check after the loop shows that neither
    // status led to one being requested.
    EXPECT_TRUE(RequestsTo("PUT", "challenge/accept").empty());
}

TEST_F(ChallengePopupTest, ARefusedAcceptDropsTheLoadingAndOpensNoLink) {
    Answer("GET", "challenge", 200, Offered(5000, 0));
    // The accept is sent and turned down. Unlike the arena retire popup, this one stays open after
    // a refusal.
    Answer("PUT", "challenge/accept", 652);
    OpenPopup();
    const std::size_t opened = LinksOpened();
    ASSERT_TRUE(ui.Tap(*Part("AcceptButton")));
    ASSERT_TRUE(PumpUntil([this] { return !Open(PopupName::Loading) && Idle(); }));
    EXPECT_EQ(RequestsTo("PUT", "challenge/accept").size(), 1u);
    EXPECT_EQ(LinksOpened(), opened);
    EXPECT_TRUE(Open(PopupName::Challenge));
    // The module holds the challenge as accepted: the widget shows what the answer carried.
    EXPECT_EQ(Text("AcceptButton/Label"), "Play");
    EXPECT_EQ(Text("Reward/RewardChips/RewardAmount"), "5000");
}

TEST_F(ChallengePopupTest, WithoutAChallengeThePopupClosesWithTheNotice) {
    // No challenge on offer and a refused request must look the same to the player: the popup
    // closes by itself and the notice appears.
    const struct {
        const char* name;
        FakeRestServer::Reply reply;
    } cases[] = {
        {"none offered", FakeRestServer::Envelope(404)},
        {"refused", FakeRestServer::Envelope(661)},
    };
    const std::size_t opened = LinksOpened();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the notice of the first case could still be open and make the second one pass.
        Popups().HidePopup(PopupName::Message, true, true);
        // Route takes the full path with its version prefix and a ready reply, where the Answer
        // helper is given the short path and a code.
        server.Route("GET", "/v1/challenge", c.reply);
        OpenPopup();
        EXPECT_FALSE(Open(PopupName::Challenge));
        EXPECT_EQ(MessageShown(), "No challenge right now");
    }
    EXPECT_EQ(LinksOpened(), opened);
}

// The test framework creates fixtures through their default constructor, so the flag is passed by
// a subclass.
class ChallengePopupWithoutModuleTest : public ChallengePopupTest {
protected:
    ChallengePopupWithoutModuleTest() : ChallengePopupTest(false) {}
};

TEST_F(ChallengePopupWithoutModuleTest, ThePopupClosesWithTheNoticeOnceOpened) {
    // OpenPopup cannot be used here: it waits for a challenge request, and without the module none
    // is sent.
    Popups().ShowPopup(PopupName::Challenge);
    Run(1);
    EXPECT_FALSE(Open(PopupName::Challenge));
    EXPECT_EQ(MessageShown(), "No challenge right now");
    // Counts requests of every kind since the fixture was built, so it also shows that the setup
    // itself asks the server for nothing.
    EXPECT_EQ(server.RequestCount(), 0u);
}

} // namespace
