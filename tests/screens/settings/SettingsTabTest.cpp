/*
 * Runs the settings page made by its own builder against a fake REST server and checks it from the
 * outside, with taps, pixels and recorded requests. A press goes to a module, and the switch or
 * tick moves when the module reports back, so the tests compare the control, the stored value and
 * the request sent. The fixture starts the controller, clears the loading left by the start and
 * shows the page over a see-through profile popup. The language tests add routes of their own for
 * the texts, and these must be in place before a language is tapped.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/settings/SettingsPrefabs.h"
#include "screens/settings/SettingsTab.h"
#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/controls/EnhancedToggle.h"

#include "core/ads/AdsAdapter.h"
#include "core/notification/LocalNotificationHelper.h"
#include "platform/gui/Image.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale::SettingsTab;
namespace Settings = Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale;

// An ads adapter whose consent editor only counts its openings.
class EditorAds final : public Com::Ombrix::Ads::AdsAdapter {
public:
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    // Leaves the consent as it was, so a test can see that the press alone does not move the
    // switch.
    void EditUserConsent() override { ++edits; }
    // The editor's answer, as the service gives it.
    void Accept() { OnConsentAccepted(); }
    int edits = 0;
};

// The controller over the fake REST server, the settings page built from its builder on the screen
// as the profile popup's open tab, an ads adapter with a counting editor, played through the UI
// driver.
class SettingsTabTest : public ControllerFixture {
protected:
    // The texts, the ads adapter and the login popup come before the start, the page after it,
    // when the modules it reads are running.
    SettingsTabTest() {
        Translate({{"SETTING_MUSIC", "Music"}, {"SETTING_SOUND", "Sound effects"}, {"SETTING_LANGUAGE", "Language"},
                   {"LANGUAGE_FRENCH", "Francais"}, {"LANGUAGE_ENGLISH", "English"}, {"SETTING_FANPAGE", "Fan page"},
                   {"SETTING_FACEBOOK", "Social account"}, {"SETTING_RELEVANT_ADS", "Relevant ads"},
                   {"SETTING_NOTIFICATION", "Notifications"}, {"SETTING_SWITCH_ACCOUNT", "Switch account"},
                   {"SETTING_SWITCH_EMAIL", "E-mail"}, {"SETTING_SWITCH_FACEBOOK", "Social"},
                   {"SETTING_SWITCH_GOOGLE", "Games"}, {"SETTING_RULES", "Rules"}, {"SETTING_REPORT", "Report"},
                   {"SETTING_PRIVACY", "Privacy"}, {"SETTING_TERMS", "Terms of use"}});
        auto* adsObject = Engine::GameObject::Create("AdsAdapter");
        ads = adsObject->AddComponent<EditorAds>();
        GlobalManager::SetAds(ads);
        login = AddPopup(PopupName::Login);
        login->HasShadow = false;
        Popups().AddPopup(login);

        StartController();
        EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
        // The guest sign-in of the start is left unanswered; its spinner is no part of these tests.
        Popups().HideAllLoading();
        // Language and switch changes are sent to the server. With these two answers such requests
        // finish and Idle() can become true again.
        Answer("PUT", "account/locale", 200);
        Answer("PUT", "setting", 200);

        // The profile popup's stand-in is open, as when its settings tab shows, but lets taps through.
        Popups().ShowPopup(PopupName::Profile);
        auto* standIn = Popups().RetrieveModule(PopupName::Profile)->GetTransform()->GetChild(0)
                            ->GetGameObject()->GetComponent<Engine::Gui::Image>();
        standIn->SetColor({0, 0, 0, 0});
        standIn->SetRaycastTarget(false);
        Engine::GameObject* page = Settings::BuildSettingsTab(CanvasRect());
        tab = page->GetComponent<SettingsTab>();
        tab->Show();
        // Lets the page's buttons get past their guard, so that the first tap of a test is not
        // refused.
        Run(1);
    }
    // The adapter is held globally, so it is taken out before the next test.
    ~SettingsTabTest() override { GlobalManager::SetAds({}); }

    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*tab->GetGameObject(), path); }
    template <class T> T* Control(const std::string& path) { return Part(path).GetComponent<T>(); }
    // Reads the control's own value rather than its picture, so an animation under way does not
    // matter.
    bool SwitchOn(const std::string& row) {
        return Control<Com::Ombrix::View::EnhancedSwitchButton>(row + "/Switch")->Value();
    }
    // The toggles are named after their locale, so "fr_FR" leads to "Language/Locale_fr_FR".
    bool Selected(const std::string& locale) {
        return Control<Com::Ombrix::View::EnhancedToggle>("Language/Locale_" + locale)->IsSelected();
    }
    // A press, then the half second a button refuses a second press in.
    void Press(const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(path))) << path;
        Frames(40);
    }
    // The answer holds a single text, enough to see on the music row that the new language has
    // been applied. The inner braces make "list" an array with one object in it.
    static nlohmann::json Texts(const std::string& locale, int revision) {
        return {{"revision", revision}, {"locale", locale}, {"list", {{{"name", "SETTING_MUSIC"}, {"content", "Musique"}}}}};
    }

    SettingsTab* tab = nullptr;
    EditorAds* ads = nullptr;
    TestPopup* login = nullptr;
};

// Looks at the drawn picture, which the other tests do not: colours at chosen points and the texts
// in sight.
TEST_F(SettingsTabTest, ThePageIsDrawnWithItsRowsSwitchesAndButtons) {
    const std::string path = ui.Screenshot("settings-tab");
    EXPECT_FALSE(path.empty());
    const auto& music = Part("Audio/Music/Switch");
    // Taken 6 units inside the left edge at mid height, to hit the track. Green must beat red by a
    // margin, so a grey track would fail.
    const Engine::Color on = ui.PixelAt(UiDriver::ScreenRectOf(music).x + 6, UiDriver::ScreenCenterOf(music).y);
    EXPECT_GT(on.g, on.r + 0.2f) << "music is on by default: a green track";
    const Engine::Color button = ui.PixelAt(UiDriver::ScreenRectOf(Part("Contact/Fanpage")).x + 4,
                                            UiDriver::ScreenCenterOf(Part("Contact/Fanpage")).y);
    EXPECT_GT(button.b, button.r + 0.3f) << "a blue button";
    const auto texts = UiDriver::VisibleTexts(*tab->GetGameObject());
    // A superset check, so the page may show further texts without breaking the test.
    EXPECT_THAT(texts, testing::IsSupersetOf({"Music", "Sound effects", "Language", "Francais", "English", "Fan page"}));
    EXPECT_FALSE(UiDriver::IsShown(Part("SwitchAccount/SwitchGameCenter"))) << "the other platform's row never shows";
}

// Each switch is driven by its module: music by a change from elsewhere, sound and notifications
// by a press that goes through the module, the ads row by the editor's answer.
TEST_F(SettingsTabTest, SwitchesFollowTheirModulesNotThePress) {
    EXPECT_TRUE(SwitchOn("Audio/Music"));
    // Changed elsewhere, as by the server settings at sign-in.
    application->UpdateMusic(false);
    EXPECT_FALSE(SwitchOn("Audio/Music"));

    // Gives sound a known start, so that one press has to turn it off.
    StorageManager::Save(StorageKey::Sound, true);
    Press("Audio/Sound/Switch");
    EXPECT_FALSE(SwitchOn("Audio/Sound")) << "the module's event moved it";
    // The fallback is true, so a false result can only come from a value that was really stored.
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::Sound, true));
    // The request leaves some time after the press, so it is awaited before its content is read.
    ASSERT_TRUE(PumpUntil([this] { return Requested("PUT", "setting") && Idle(); }));
    EXPECT_EQ(Field(RequestsTo("PUT", "setting").back(), "sound"), "0");

    // The start value is not set by the test, so it is remembered and the press must give its
    // opposite.
    const bool notifications = Com::Ombrix::Helper::LocalNotificationHelper::Active();
    Press("Notification/Switch");
    EXPECT_EQ(Com::Ombrix::Helper::LocalNotificationHelper::Active(), !notifications);
    EXPECT_EQ(SwitchOn("Notification"), !notifications);

    EXPECT_FALSE(SwitchOn("RelevantAds")) << "no answer stored yet";
    Press("RelevantAds/Switch");
    EXPECT_EQ(ads->edits, 1);
    EXPECT_FALSE(SwitchOn("RelevantAds"));
    ads->Accept();
    EXPECT_TRUE(SwitchOn("RelevantAds"));

    // Hidden and shown again: every value is read afresh.
    tab->Hide();
    // Goes against the consent just given, so the switch can only be off if Show reads the stored
    // value again.
    StorageManager::Save(StorageKey::ConsentAgreement, false);
    tab->Show();
    EXPECT_FALSE(SwitchOn("RelevantAds"));
    EXPECT_TRUE(SwitchOn("Audio/Sound") == application->EnableSound());
}

TEST_F(SettingsTabTest, ALanguageNeverStoredShowsLoadingUntilItsTextsArriveAndTheOneInUseNever) {
    EXPECT_TRUE(Selected("en_US"));
    // A revision of -1 stands for a language with no stored texts. That is the case in which the
    // page has to wait.
    EXPECT_EQ(language->GetLanguageRevision("fr_FR"), -1);
    FakeRestServer::Reply slow = FakeRestServer::Envelope(200, Texts("fr_FR", 3));
    // Without the delay the answer could be there before the test had looked at the loading state.
    slow.delaySeconds = 1;
    server.Route("GET", "/v1/translation/text/fr_FR", slow);

    // One frame only: the fixture's frames would wait for the slow reply.
    ASSERT_TRUE(ui.Tap(Part("Language/Locale_fr_FR")));
    loop.RunFrames(1);
    EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), 1) << "while the texts are on their way";
    // The loading must be gone as soon as the locale has changed, so the count is checked without
    // further frames.
    ASSERT_TRUE(PumpUntil([this] { return language->CurrentLocale() == "fr_FR"; }));
    EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), 0);
    EXPECT_TRUE(Selected("fr_FR"));
    EXPECT_FALSE(Selected("en_US"));
    EXPECT_EQ(UiDriver::TextOf(Part("Audio/Music/Caption")).value_or(""), "Musique");
    // Exactly one request, since a second one for the same choice would be a fault. The list keeps
    // growing, so the repeated press below brings it to two.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("PUT", "account/locale").size() == 1 && Idle(); }));
    EXPECT_EQ(Field(RequestsTo("PUT", "account/locale").back(), "locale"), "fr_FR");

    // The language in use: nothing waits, and the account is still told.
    Press("Language/Locale_fr_FR");
    EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), 0);
    EXPECT_FALSE(Shown(PopupName::Loading));
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("PUT", "account/locale").size() == 2 && Idle(); }));
    EXPECT_TRUE(Selected("fr_FR"));
}

// A server without the language's texts, or one whose answer cannot be read: the wait ends, the
// tick stays on the language in use, and the next start keeps that language.
TEST_F(SettingsTabTest, ALanguageWhoseTextsNeverArriveEndsTheWaitAndIsNotKept) {
    FakeRestServer::Reply unreadable;
    unreadable.body = "<html>not the texts</html>";
    const std::pair<const char*, FakeRestServer::Reply> cases[] = {
        {"not found", FakeRestServer::Envelope(404)},
        {"unreadable", unreadable},
    };
    for (const auto& [name, reply] : cases) {
        // Set anew in each round, so the same address answers differently from one case to the
        // next.
        server.Route("GET", "/v1/translation/text/fr_FR", reply);
        // Requests from the earlier round stay in the list, so the wait is for one more than
        // before this press.
        const std::size_t asked = RequestsTo("GET", "translation/text/fr_FR").size();
        Press("Language/Locale_fr_FR");
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "translation/text/fr_FR").size() > asked && Idle(); }))
            << name;
        Frames(2);
        EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), 0) << name;
        EXPECT_FALSE(Shown(PopupName::Loading)) << name;
        EXPECT_TRUE(Selected("en_US")) << name;
        EXPECT_FALSE(Selected("fr_FR")) << name;
        EXPECT_EQ(language->CurrentLocale(), "en_US") << name;
        // The fallback is empty, so the check also holds when no locale was ever stored.
        EXPECT_NE(StorageManager::Load(StorageKey::Locale, ""), "fr_FR") << name;
    }
}

// The first press is refused and must lead nowhere, the second is confirmed and opens the login.
TEST_F(SettingsTabTest, ASwitchAccountRowAsksFirstAndAnySuccessfulSignInClosesTheProfile) {
    Press("SwitchAccount/SwitchOmbrix");
    ASSERT_TRUE(Shown(PopupName::Confirmation));
    // The message is the bare key, because this fixture gives no translation for it.
    EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "OPTION_POPUP_LOGOUT");
    Confirm(false);
    Popups().HidePopup(PopupName::Confirmation, true);
    Frames(2);
    EXPECT_FALSE(Shown(PopupName::Login));

    Press("SwitchAccount/SwitchOmbrix");
    Confirm(true);
    Popups().HidePopup(PopupName::Confirmation, true);
    Frames(30);
    EXPECT_TRUE(Shown(PopupName::Login));
    EXPECT_TRUE(Shown(PopupName::Profile)) << "the login opens over the settings";

    AnswerSignIns();
    // A guest sign-in made past the login popup, so the profile closes because of the sign-in
    // itself and not because of the row that was pressed.
    controller->LoginWithGuest(false);
    ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
    Frames(30);
    EXPECT_FALSE(Shown(PopupName::Profile));
}

} // namespace
