/*
 * Builds a general settings page by hand, row by row, and checks through simulated taps how the
 * rows and the tab over them behave. Small builders make the widgets first and then add the
 * components that look for them, and the fixture lays the finished page over an invisible profile
 * popup. Taps go from the UI driver to a row and on to a module, a popup, the ads adapter or a web
 * address, and the tests read the result back from the switches, the popups and the list of opened
 * addresses. The ads adapter and the addresses sit in GlobalManager, so they are set before the
 * page is built and cleared afterwards.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/settings/GeneralSettingsTab.h"
#include "screens/settings/StageButton.h"
#include "ui/bet/DornvaleUIUtils.h"
#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/text/LocalizeTexts.h"

#include "core/ads/AdsAdapter.h"
#include "platform/engine/Application.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
namespace Rows = Com::Ombrix::View::Popup::SettingsComponent;
namespace Kit = Com::Ombrix::View::Kit;
using Com::Ombrix::View::EnhancedSwitchButton;
using Com::Ombrix::View::Popup::UserProfile::SettingsTab;

// Opening the editor gives no answer by itself. A test calls Accept or Decline when it wants one,
// so it can look at the switch between the press and the answer.
class EditorAds final : public Com::Ombrix::Ads::AdsAdapter {
public:
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    void EditUserConsent() override { ++edits; }
    // Goes through the base adapter's own notification, the one the ads row reacts to.
    void Accept() { OnConsentAccepted(); }
    void Decline() { OnConsentDeclined(); }
    int edits = 0;
};

// Each address is different, so a row that opened another row's page would be caught.
class Links final : public Com::Ombrix::Config::IMiscConfig {
public:
    std::string FacebookPermissions() const override { return "email"; }
    std::string PrivacyUrl() const override { return "https://dornvale.example/privacy"; }
    std::string FacebookContactUrl() const override { return "https://social.example/dornvale"; }
    std::string TermOfUseUrl() const override { return "https://dornvale.example/terms"; }
    std::string ReportEmail() const override { return "report@dornvale.example"; }
};

// A switch the driver can tap: a track with its knob.
EnhancedSwitchButton* Switch(Engine::Transform* row) {
    Engine::GameObject* track = Kit::Placed("Switch", row, {200, 0}, {120, 48});
    track->AddComponent<Engine::Gui::Image>();
    // The 44 wide knob sits 30 left of the middle, so it spans -52 to -8 and stays inside the
    // track, which reaches from -60 to 60.
    Engine::GameObject* knob = Kit::Placed("Knob", track->GetTransform(), {-30, 0}, {44, 44});
    knob->AddComponent<Engine::Gui::Image>();
    auto* control = track->AddComponent<EnhancedSwitchButton>();
    // The control is told which part is its knob; nothing here makes it search for one.
    control->PanelObject = Kit::RectOf(knob);
    return control;
}

// The switch is made before the row component is added, so the component finds it among its
// children from the start. The other order would let it look too early.
template <class Row> Row* SwitchRow(const std::string& name, Engine::Transform* parent, float y) {
    Engine::GameObject* row = Kit::Placed(name, parent, {0, y}, {700, 50});
    Switch(row->GetTransform());
    return row->AddComponent<Row>();
}

// The rows a scene on the general family would hold, each as its class expects to find its
// widgets, and the tab over them.
Engine::GameObject* BuildGeneralPage(Engine::Transform* parent) {
    Engine::GameObject* page = Kit::Placed("GeneralSettings", parent, {0, 0}, {760, 620});
    Engine::Transform* content = page->GetTransform();
    // The music and sound rows are made first and the component over them last, for the same
    // reason as in SwitchRow. The bind and switch account groups below follow the same order.
    Engine::GameObject* audio = Kit::Placed("Audio", content, {0, 250}, {700, 110});
    SwitchRow<Rows::MusicControlComponent>("Music", audio->GetTransform(), 28);
    SwitchRow<Rows::SoundEffectControlComponent>("Sound", audio->GetTransform(), -28);
    audio->AddComponent<Rows::AudioSettingsComponent>();
    Engine::GameObject* bind = Kit::Placed("BindAccount", content, {0, 170}, {700, 50});
    SwitchRow<Rows::BindFacebookComponent>("BindFacebook", bind->GetTransform(), 0);
    bind->AddComponent<Rows::BindAccountComponent>();
    // Its switch is the scene's to set, before the row first wakes, as a scene load does.
    Engine::GameObject* ads = Kit::Placed("RelevantAds", content, {0, 110}, {700, 50});
    EnhancedSwitchButton* adsSwitch = Switch(ads->GetTransform());
    // Adding the component to an inactive object holds back its waking, which leaves time to set
    // the switch by hand. Switching the object on then wakes the row with its switch in place.
    ads->SetActive(false);
    ads->AddComponent<Rows::RelevantAdsComponent>()->_switchButton = adsSwitch;
    ads->SetActive(true);
    SwitchRow<Rows::NotificationControlComponent>("Notification", content, 50);

    Engine::GameObject* accounts = Kit::Placed("SwitchAccount", content, {0, -10}, {700, 50});
    // The four buttons stand 160 apart and are 140 wide, which leaves gaps of 20, so a tap in the
    // middle of one cannot land on its neighbour.
    Kit::Button("SwitchOmbrix", accounts->GetTransform(), {-240, 0}, {140, 44})
        ->GetGameObject()->AddComponent<Rows::SwitchOmbrixComponent>();
    Kit::Button("SwitchFacebook", accounts->GetTransform(), {-80, 0}, {140, 44})
        ->GetGameObject()->AddComponent<Rows::SwitchFacebookComponent>();
    Kit::Button("SwitchGoogle", accounts->GetTransform(), {80, 0}, {140, 44})
        ->GetGameObject()->AddComponent<Rows::SwitchGoogleComponent>();
    Kit::Button("SwitchGameCenter", accounts->GetTransform(), {240, 0}, {140, 44})
        ->GetGameObject()->AddComponent<Rows::SwitchGameCenterComponent>();
    accounts->AddComponent<Rows::SwitchAccountComponent>();

    // The fan page, privacy and terms rows are their buttons; rules and report hold theirs.
    Kit::Button("Fanpage", content, {-240, -80}, {140, 44})->GetGameObject()->AddComponent<Rows::FanpageComponent>();
    Kit::Button("Privacy", content, {-80, -80}, {140, 44})->GetGameObject()->AddComponent<Rows::PrivacyComponent>();
    Kit::Button("TermOfService", content, {80, -80}, {140, 44})
        ->GetGameObject()->AddComponent<Rows::TermOfServiceComponent>();
    // Unlike the three buttons above, the component sits on a plain parent and the button is its
    // child, so the tests tap "Rules/Button" and "Report/Button".
    Engine::GameObject* rules = Kit::Placed("Rules", content, {-80, -150}, {140, 44});
    Kit::Button("Button", rules->GetTransform(), {0, 0}, {140, 44});
    rules->AddComponent<Rows::RulesComponent>();
    Engine::GameObject* report = Kit::Placed("Report", content, {80, -150}, {140, 44});
    Kit::Button("Button", report->GetTransform(), {0, 0}, {140, 44});
    report->AddComponent<Rows::ReportComponent>();
    // Comes last because the tab looks for its rows when it is enabled; rows added after it would
    // not be found by that search.
    page->AddComponent<SettingsTab>();
    return page;
}

// The controller over the fake REST server, the general page on the screen over the profile
// popup's stand-in, an ads adapter with a counting editor and the configured web addresses.
class GeneralSettingsTest : public ControllerFixture {
protected:
    // The order matters: the adapter, the addresses and the popups are in place before the
    // controller starts, and the page is built only when the start has come to rest.
    GeneralSettingsTest() {
        Translate({{"OPTION_POPUP_LOGOUT", "Sign out?"}});
        ads = Engine::GameObject::Create("AdsAdapter")->AddComponent<EditorAds>();
        GlobalManager::SetAds(ads);
        GlobalManager::SetMiscConfig(std::make_shared<Links>());
        // The login and report popups are needed as targets for the rows that open them.
        for (const PopupName name : {PopupName::Login, PopupName::Report}) {
            TestPopup* popup = AddPopup(name);
            popup->HasShadow = false;
            Popups().AddPopup(popup);
        }
        StartController();
        // An EXPECT, since an ASSERT returns from its function and cannot be used in a
        // constructor.
        EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
        Popups().HideAllLoading();
        Popups().ShowPopup(PopupName::Profile);
        auto* standIn = Popups().RetrieveModule(PopupName::Profile)->GetTransform()->GetChild(0)
                            ->GetGameObject()->GetComponent<Engine::Gui::Image>();
        standIn->SetColor({0, 0, 0, 0});
        standIn->SetRaycastTarget(false);
        page = BuildGeneralPage(CanvasRect());
        tab = page->GetComponent<SettingsTab>();
        // Past the buttons' guard against double taps.
        Run(1);
    }
    ~GeneralSettingsTest() override {
        // The globals outlive the fixture, so this test's adapter and addresses are taken out
        // before the next test runs.
        GlobalManager::SetAds({});
        GlobalManager::SetMiscConfig(nullptr);
    }

    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*page, path); }
    bool SwitchOn(const std::string& row) { return Part(row + "/Switch").GetComponent<EnhancedSwitchButton>()->Value(); }
    // The frames after the tap carry the button past its guard against a second tap and let a
    // popup finish opening. A failed tap leaves this helper only, not the test.
    void Press(const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(path))) << path;
        Frames(40);
    }

    Engine::GameObject* page = nullptr;
    SettingsTab* tab = nullptr;
    EditorAds* ads = nullptr;
};

// The music row is tested before Show, the ads row with Show, since the first listens to its
// module while the second reads a stored value each time the tab is shown.
TEST_F(GeneralSettingsTest, RowsFollowTheirModulesFromTheirFirstEnablingAndShowRereadsThem) {
    // Not shown yet: the music row already follows the module.
    application->UpdateMusic(false);
    EXPECT_FALSE(SwitchOn("Audio/Music"));
    application->UpdateMusic(true);
    EXPECT_TRUE(SwitchOn("Audio/Music"));

    // Saved before Show, which is when the row reads it.
    StorageManager::Save(StorageKey::ConsentAgreement, true);
    tab->Show();
    EXPECT_TRUE(SwitchOn("RelevantAds")) << "the stored answer";
    Press("RelevantAds/Switch");
    EXPECT_EQ(ads->edits, 1);
    EXPECT_TRUE(SwitchOn("RelevantAds")) << "the press only opens the editor";
    // Only the answer moves the switch, in both directions: off on a refusal, on again on consent.
    ads->Decline();
    EXPECT_FALSE(SwitchOn("RelevantAds"));
    ads->Accept();
    EXPECT_TRUE(SwitchOn("RelevantAds"));

    Press("Audio/Sound/Switch");
    // Compared with the module and not with a fixed value, as the test has not set what sound
    // starts from.
    EXPECT_EQ(SwitchOn("Audio/Sound"), application->EnableSound());
    EXPECT_FALSE(SwitchOn("BindAccount/BindFacebook")) << "no linked social account";
    EXPECT_FALSE(UiDriver::IsShown(Part("SwitchAccount/SwitchGameCenter"))) << "the other platform's row never shows";

    tab->Hide();
    // Changed while the tab is hidden, after the last answer had left the switch on. Off can
    // therefore only come from a fresh read.
    StorageManager::Save(StorageKey::ConsentAgreement, false);
    tab->Show();
    EXPECT_FALSE(SwitchOn("RelevantAds"));
}

// Three rows are switched off, yet only the audio and ads fields end up empty. The notification
// row is found even while off, and the bind and switch account rows were left on.
TEST_F(GeneralSettingsTest, TheTabFindsItsAudioLanguageAndAdsRowsOnlyWhileTheyAreOn) {
    Engine::GameObject* second = BuildGeneralPage(CanvasRect());
    // The page goes off first so that switching it on again makes the tab repeat its search. The
    // first search, during the build, had found the rows on.
    second->SetActive(false);
    // The tab looks again as it is enabled, with these rows off.
    for (const char* row : {"Audio", "RelevantAds", "Notification"}) UiDriver::Find(*second, row)->SetActive(false);
    second->SetActive(true);
    auto* other = second->GetComponent<SettingsTab>();
    EXPECT_FALSE(other->_audioComponent);
    EXPECT_FALSE(other->_relevantAdsComponent);
    EXPECT_TRUE(other->_notificationComponent) << "found although off";
    EXPECT_TRUE(other->_bindAccountComponent);
    EXPECT_TRUE(other->_switchAccountComponent);
}

// Covers both paths of the property: one row is given a group before the first call and must hand
// back that one, the two others start without and must get exactly one.
TEST_F(GeneralSettingsTest, TheCanvasGroupPropertyAddsOneOnlyWhenTheRowHasNone) {
    auto* bindRow = page->GetComponentInChildren<Rows::BindAccountComponent>();
    auto* adsRow = page->GetComponentInChildren<Rows::RelevantAdsComponent>();
    auto* accounts = page->GetComponentInChildren<Rows::SwitchAccountComponent>();
    auto* own = accounts->GetGameObject()->AddComponent<Engine::Gui::CanvasGroup>();
    EXPECT_EQ(accounts->CanvasGroup(), own) << "the row's own";
    // Both properties are called while the list is made, so the groups exist by the time they are
    // counted.
    for (Engine::Gui::CanvasGroup* group : {bindRow->CanvasGroup(), adsRow->CanvasGroup()}) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetGameObject()->GetComponents<Engine::Gui::CanvasGroup>().size(), 1u);
    }
    EXPECT_EQ(bindRow->CanvasGroup(), bindRow->GetComponent<Engine::Gui::CanvasGroup>()) << "added once, then kept";
}

// A row leads either to a web address or to a popup. An empty url in a case marks the popup kind,
// and for those the number of opened addresses must not change.
TEST_F(GeneralSettingsTest, LinkRowsOpenTheirPageOrPopup) {
    tab->Show();
    struct Case {
        const char* row;
        std::string url;
        PopupName popup;
    };
    const std::vector<Case> cases{
        {"Fanpage", "https://social.example/dornvale", PopupName::None},
        {"Privacy", "https://dornvale.example/privacy", PopupName::None},
        {"TermOfService", "https://dornvale.example/terms", PopupName::None},
        {"Rules/Button", "", PopupName::Tutorial},
        {"Report/Button", "", PopupName::Report},
    };
    for (const Case& c : cases) {
        // The list of opened addresses keeps growing over the cases, so each case compares with
        // the length before its own press.
        const std::size_t opened = Engine::Application::OpenedURLs().size();
        Press(c.row);
        if (!c.url.empty()) {
            // An ASSERT, because back() on the next line needs a list that is not empty.
            ASSERT_EQ(Engine::Application::OpenedURLs().size(), opened + 1) << c.row;
            EXPECT_EQ(Engine::Application::OpenedURLs().back(), c.url) << c.row;
        } else {
            EXPECT_EQ(Engine::Application::OpenedURLs().size(), opened) << c.row;
            EXPECT_TRUE(Shown(c.popup)) << c.row;
            // Closed again so that it does not lie over the page when the next row is tapped.
            Popups().HidePopup(c.popup, true);
            Frames(2);
        }
    }
}

// Unlike the product's rows, a sign-in leaves the profile popup open.
TEST_F(GeneralSettingsTest, ASwitchAccountRowAsksFirstAndASignInLeavesTheProfileOpen) {
    tab->Show();
    Press("SwitchAccount/SwitchOmbrix");
    ASSERT_TRUE(Shown(PopupName::Confirmation));
    EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "Sign out?");
    // The refusal comes first: it shows that the login opens because of the answer and not because
    // of the press.
    Confirm(false);
    Popups().HidePopup(PopupName::Confirmation, true);
    Frames(2);
    EXPECT_FALSE(Shown(PopupName::Login));

    Press("SwitchAccount/SwitchOmbrix");
    Confirm(true);
    Popups().HidePopup(PopupName::Confirmation, true);
    Frames(30);
    EXPECT_TRUE(Shown(PopupName::Login));
    Popups().HidePopup(PopupName::Login, true);

    // The answers are set up before the sign-in asks for them.
    AnswerSignIns();
    // Signs in straight through the controller. The login popup was only opened to show that the
    // row leads there.
    controller->LoginWithGuest(false);
    ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
    Frames(30);
    EXPECT_TRUE(Shown(PopupName::Profile));
}

// The product's two-state button: the look follows the state, the texts the language.
TEST_F(GeneralSettingsTest, AStageButtonShowsItsStateAndPassesItsClickOn) {
    Translate({{"SETTING_ON", "On"}, {"SETTING_OFF", "Off"}, {"SETTING_CONNECTED", "Linked"},
               {"SETTING_DISCONNECTED", "Unlinked"}});
    // The two sprites are set before the button is made, since it takes its look from them: green
    // for on, rect for off.
    auto* utils = Engine::GameObject::Create("Utils")->AddComponent<Com::Ombrix::View::Common::DornvaleUIUtils>();
    utils->GreenButton120Sprite = std::make_shared<Engine::Gui::Sprite>("green", Engine::Vector2{120, 50});
    utils->RectButton120Sprite = std::make_shared<Engine::Gui::Sprite>("rect", Engine::Vector2{120, 50});
    auto* button = Kit::Button("Stage", CanvasRect(), {0, -260}, {160, 50});
    Engine::GameObject* label = Kit::Placed("Label", button->GetTransform(), {0, 0}, {160, 50});
    label->AddComponent<Engine::Gui::RichTextLabel>();
    label->AddComponent<Com::Ombrix::View::Component::Localize::LocalizeTextComponent>();
    auto* stage = button->GetGameObject()->AddComponent<Com::Ombrix::Dornvale::View::Popup::SettingsComponent::StageButton>();
    int clicks = 0;
    stage->ClickHandler = [&clicks] { ++clicks; };
    // Joins sprite and text, as in "green/On", so that one comparison catches a button whose
    // picture and caption disagree.
    const auto looks = [&] { return UiDriver::SpriteOf(*button->GetGameObject()) + "/" + UiDriver::TextOf(*label).value_or(""); };
    EXPECT_EQ(looks(), "rect/Off");
    stage->SetIsSelected(true);
    EXPECT_EQ(looks(), "green/On");
    // Swaps both keys at once. The caption follows without a change of state, and the new key for
    // off is checked further down.
    stage->ChangeLanguageKeys("SETTING_CONNECTED", "SETTING_DISCONNECTED");
    EXPECT_EQ(looks(), "green/Linked");
    // The text behind the key changes but the key does not, so ChangeLanguage has to look it up
    // again.
    Translate({{"SETTING_CONNECTED", "Lie"}});
    stage->ChangeLanguage();
    EXPECT_EQ(looks(), "green/Lie");
    stage->SetIsSelected(false);
    EXPECT_EQ(looks(), "rect/Unlinked");
    // Gets past the button's guard against double taps, so that the single tap below counts.
    Run(1);
    ASSERT_TRUE(ui.Tap(*button->GetGameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(stage->IsSelected()) << "a click leaves the state to its owner";
}

} // namespace
