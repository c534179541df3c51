/*
 * Plays the rating, feedback and minigames popups through taps and typing, then checks what they
 * leave behind: stored settings, opened pages, requests to the fake server, toasts, message popups
 * and analytics counts. The fixture swaps in its own ad network and adds the mail module before it
 * signs in, so a test starts from a signed-in controller. A test first sets the stored values, the
 * server's answer or the ad state, then opens a popup, presses its parts and lets frames run
 * before it looks. Requests, opened pages and analytics add up during a test, so checks inside a
 * loop compare with a count taken just before the step.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/social/feedback/FeedbackPopup.h"
#include "screens/social/feedback/MinigamesPopup.h"
#include "screens/social/feedback/RatingPopup.h"
#include "screens/social/inbox/SocialPrefabs.h"
#include "core/ads/AdsAdapter.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/ErrorMessage.h"
#include "webservice/mail/MailManager.h"
#include "webservice/mail/MailService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::BasePopup;
using json = nlohmann::json;

// An ad network whose interstitial is ready when the test says, shown until the test closes it.
class TestAds final : public Com::Ombrix::Ads::AdsAdapter {
public:
    using AdsAdapter::ShowInterstitial;
    // A test may flip the flag directly, which makes an ad appear or vanish without any event;
    // Load is the way that also tells the listeners.
    bool IsInterstitialReady() override { return ready; }
    bool IsRewardedVideoReady() override { return false; }
    // Counts the call and leaves ready alone, so no ad arrives until the test brings one.
    void FetchInterstitial() override { ++fetches; }
    // Nothing ends the ad here. It stays on until Close, which gives a test time to check what
    // must not happen yet.
    void ShowInterstitial() override { ++shows; }
    // The flag is set before the event, so a listener that asks for readiness from its handler
    // already gets true.
    void Load() {
        ready = true;
        OnInterstitialLoaded();
    }
    // The ad is no longer ready by the time either event goes out, and the completion is reported
    // before the closing. A listener that refreshes a button in its handler therefore sees no ad
    // waiting.
    void Close() {
        ready = false;
        OnComplete();
        OnInterstitialClosed();
    }

    bool ready = false;
    int fetches = 0;
    int shows = 0;
};

// The controller over the fake REST server with the mail module, an ad network of the test's, and
// the rating, feedback and minigames popups built from their registered prefabs, played through
// the UI driver; the slot popup is a stand-in.
class FeedbackPopupsTest : public ControllerFixture {
protected:
    FeedbackPopupsTest() {
        Translate({{"RATING_POPUP_TITLE", "Enjoying the game?"}, {"RATING_POPUP_CONTENT", "Tell the store"},
                   {"RATING_POPUP_RATE", "Rate"}, {"RATING_POPUP_NO_THANKS", "No thanks"},
                   {"FEEDBACK_POPUP_TITLE", "Write to us"}, {"FEEDBACK_POPUP_EMAIL", "Your address"},
                   {"FEEDBACK_POPUP_DESCRIPTION", "Your message"}, {"FEEDBACK_POPUP_SEND", "Send"},
                   {"FEEDBACK_POPUP_CANCEL", "Cancel"}, {"FORM_VALIDATION_MIN_LENGTH", "{0} needs more than {1}"},
                   {"FORM_VALIDATION_FIELD_MESSAGE", "The message"}, {"FORM_VALIDATION_EMAIL", "Check the address"},
                   {"FEEDBACK_THANKS_POPUP_TITLE", "Thanks"}, {"FEEDBACK_THANKS_POPUP_CONTENT", "We read it all"},
                   {"MESSAGE_POPUP_SERVICE_ERROR_CONTENT", "Try later"}, {"MINIGAMES_POPUP_TITLE", "Mini-games"},
                   {"MINIGAMES_SLOT_PLAY", "Slots"}, {"MINIGAMES_ADS_PLAY", "Watch"},
                   {"MINIGAMES_ADS_DISABLE", "Come back later"}, {"MESSAGE_POPUP_TOTEM_TRY_AGAIN", "No ad yet"}});
        Engine::Transform* popups = popupCanvas->GetTransform();
        // The base fixture has already registered a popup under this name. It is looked up and
        // destroyed first, while the name still leads to it, and then the name is freed for the
        // real rating popup placed below.
        Engine::Object::Destroy(Popups().RetrieveModule(PopupName::Rating)->GetGameObject());
        Popups().RemovePopup(PopupName::Rating);
        // Place fetches prefabs by name, so they have to be registered before the first call to
        // it.
        Com::Ombrix::View::Popup::RegisterSocialPrefabs();
        rating = Place<Com::Ombrix::View::Popup::RatingPopup>("RatingPopup", popups);
        feedback = Place<Com::Ombrix::View::Popup::Report::FeedbackPopup>("FeedbackPopup", popups);
        // Stands in for the player's address when the field is left empty; the first case of the
        // sending test expects it as the mail's sender.
        feedback->_defaultFeedbackEmail = "support@dornvale.test";
        minigames = Place<Com::Ombrix::View::Popup::Inbox::MinigamesPopup>("MinigamesPopup", popups);
        TestPopup* slot = AddPopup(PopupName::Slot);
        slot->HasShadow = false;
        Popups().AddPopup(slot);
        BuildBanner();
        ads = Engine::GameObject::Create("AdsAdapter")->AddComponent<TestAds>();
        GlobalManager::SetAds(ads);
        Frames(1);
        // Fetches made while the ads were being set up do not count. The test of the vanished ad
        // expects exactly one, and that one must come from its own tap.
        ads->fetches = 0;

        namespace WS = Com::Ombrix::WebService;
        // The service is bound before the mail manager is injected, because the injection takes
        // what the manager needs from this container.
        container->Bind<WS::Mail::IMailService>().AsSingle<WS::Mail::MailService>();
        container->Inject(mail);
        // The mail manager joins the other modules before StartSignedIn, so signing in already
        // runs with the complete list.
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, mail});
        StartSignedIn();
        Popups().HideAllLoading();
        Frames(1);
    }
    // The adapter was set through a static call and would otherwise stay set after this fixture is
    // gone, pointing the next test at an ad network that belongs to this one.
    ~FeedbackPopupsTest() override { GlobalManager::SetAds({}); }

    // Makes the popup from its registered prefab and adds it to the popup manager, after which
    // Open can show it by name. T must be a component the prefab carries, since the result is used
    // at once.
    template <class T> T* Place(const std::string& prefab, Engine::Transform* parent) {
        T* popup = Engine::Object::Instantiate(Engine::Prefabs::Get(prefab), parent)->GetComponent<T>();
        popup->HasShadow = false;
        popup->HasSound = false;
        Popups().AddPopup(popup);
        return popup;
    }
    // Wires the error toast by hand instead of from a prefab. The label and the close button are
    // children of the toast object, so they move with it. Tests read the banner's list of messages
    // rather than its drawn text.
    void BuildBanner() {
        Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("ErrorMessage");
        auto* toast = Engine::GameObject::Create<Engine::Gui::RectTransform>("ErrorPosition", object->GetTransform());
        banner = object->AddComponent<Com::Ombrix::View::ErrorMessage>();
        banner->ErrorPosition = static_cast<Engine::Gui::RectTransform*>(toast->GetTransform());
        banner->ContentLabel = Engine::GameObject::Create<Engine::Gui::RectTransform>("Toast", toast->GetTransform())
                                   ->AddComponent<Engine::Gui::RichTextLabel>();
        banner->CloseButton = Engine::GameObject::Create<Engine::Gui::RectTransform>("ToastClose", toast->GetTransform())
                                  ->AddComponent<Com::Ombrix::View::EnhancedButton>();
    }

    // The frames give the popup time to come up before it is asked for. A failed assertion leaves
    // only this helper, not the test that called it.
    void Open(PopupName name) {
        Popups().ShowPopup(name);
        Frames(40);
        ASSERT_TRUE(Shown(name));
    }
    // Paths start below the popup's Content node, so "EmailError" means "Content/EmailError". The
    // check is an EXPECT because the fatal kind cannot be used in a function that returns a value.
    Engine::GameObject& Part(BasePopup* popup, const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(*popup->GetGameObject(), "Content/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Fails when the tap does not land, then runs enough frames for the handler, the fake server's
    // answer and a closing popup to settle. Tests that must look at the state right after a tap
    // call the driver themselves.
    void Press(BasePopup* popup, const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(popup, path))) << path;
        Frames(40);
    }
    bool Enabled(BasePopup* popup, const std::string& path) {
        return Part(popup, path).GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable();
    }
    // A part with no readable text counts as "", which is what the cases without a reward expect
    // of the amount.
    std::string Text(BasePopup* popup, const std::string& path) { return UiDriver::TextOf(Part(popup, path)).value_or(""); }
    // Leaves the field holding just the given text, whatever it held before. An empty text only
    // clears the field: nothing is typed and no edit is ended.
    void Type(const std::string& path, const std::string& text) {
        auto& field = Part(feedback, path);
        field.GetComponent<Engine::Gui::InputField>()->SetText("");
        if (!text.empty()) {
            ASSERT_TRUE(ui.Type(field, text)) << path;
            ASSERT_TRUE(ui.EndEdit(field)) << path;
        }
        Frames(2);
    }
    // Data alone does not show that the popup is up, so its visibility is asked as well; the title
    // is "" when no message is showing.
    std::string MessageTitle() {
        const auto* data = DataOf(PopupName::Message);
        return data && Shown(PopupName::Message) ? data->GetString("title") : std::string();
    }
    void CloseMessage() {
        Popups().HidePopup(PopupName::Message, true);
        Frames(20);
    }
    // The reward module's amount as a claim's answer leaves it; below 0 as after a failed load.
    void SetReward(int value) {
        if (value < 0) {
            totem->Dispose();
            return;
        }
        // The amount can only be set through a claim, so this sends a real PUT. Tests that count
        // claims must therefore take their starting count after calling SetReward. Zero goes this
        // way too; only a negative value disposes of the module.
        Answer("PUT", "totem/receive", 200, {{"value", value}, {"remainTime", 100000}});
        totem->ClaimReward();
        Frames(2);
    }
    Engine::Color CentreOf(const Engine::GameObject& object) { return ui.PixelAt(UiDriver::ScreenCenterOf(object)); }

    // Plain pointers to components living on engine objects. The constructor fills them in and the
    // fixture never deletes them.
    Com::Ombrix::View::Popup::RatingPopup* rating = nullptr;
    Com::Ombrix::View::Popup::Report::FeedbackPopup* feedback = nullptr;
    Com::Ombrix::View::Popup::Inbox::MinigamesPopup* minigames = nullptr;
    Com::Ombrix::View::ErrorMessage* banner = nullptr;
    TestAds* ads = nullptr;
    // Exists before the constructor's body runs, which injects its services and hands it to the
    // web service.
    std::shared_ptr<Com::Ombrix::WebService::Mail::MailManager> mail =
        std::make_shared<Com::Ombrix::WebService::Mail::MailManager>();
};

// ---- Rating

TEST_F(FeedbackPopupsTest, RatingRemembersTheVersionAndOpensTheStorePageWhenKnown) {
    // The second round has no store address. The stored values are written again each time because
    // the first round has already moved the rated version from 2.3.0 to 2.4.0.
    for (const std::string url : {"https://store.test/dornvale", ""}) {
        Engine::Application::SetVersion("2.4.0");
        StorageManager::Save(StorageKey::RateVersion, "2.3.0");
        StorageManager::Save(StorageKey::IsShowRate, true);
        Com::Ombrix::WebService::Version::VersionInfo info;
        info.Url = url;
        version->SetInfo(info);
        const auto opened = Engine::Application::OpenedURLs().size();
        Open(PopupName::Rating);
        Press(rating, "RateButton");
        EXPECT_FALSE(Shown(PopupName::Rating)) << url;
        EXPECT_EQ(StorageManager::Load(StorageKey::RateVersion, ""), "2.4.0") << url;
        // Rating stores the version and leaves the prompt switched on. The default here is false,
        // so a true can only come from the saved value.
        EXPECT_TRUE(StorageManager::LoadBool(StorageKey::IsShowRate, false)) << url << ": asked again next version";
        if (url.empty()) {
            EXPECT_EQ(Engine::Application::OpenedURLs().size(), opened) << "no store page, nothing opened";
        } else {
            ASSERT_EQ(Engine::Application::OpenedURLs().size(), opened + 1);
            EXPECT_EQ(Engine::Application::OpenedURLs().back(), url);
        }
    }
}

// The two ways out differ in one stored value: declining turns the prompt off, while the close
// button leaves it on. Neither counts as a rating, so the version stays at 2.3.0 and no page is
// opened.
TEST_F(FeedbackPopupsTest, DecliningSilencesThePromptAndClosingChangesNothing) {
    struct Case {
        std::string button;
        bool showRate;
    };
    for (const Case& c : {Case{"NoThanksButton", false}, Case{"CloseButton", true}}) {
        StorageManager::Save(StorageKey::RateVersion, "2.3.0");
        StorageManager::Save(StorageKey::IsShowRate, true);
        const auto opened = Engine::Application::OpenedURLs().size();
        Open(PopupName::Rating);
        Press(rating, c.button);
        EXPECT_FALSE(Shown(PopupName::Rating)) << c.button;
        // With true as the default, the false expected after declining must really have been
        // saved.
        EXPECT_EQ(StorageManager::LoadBool(StorageKey::IsShowRate, true), c.showRate) << c.button;
        EXPECT_EQ(StorageManager::Load(StorageKey::RateVersion, ""), "2.3.0") << c.button;
        EXPECT_EQ(Engine::Application::OpenedURLs().size(), opened) << c.button;
    }
}

TEST_F(FeedbackPopupsTest, TheRatingPopupIsDrawn) {
    Open(PopupName::Rating);
    const std::string path = ui.Screenshot("rating-popup");
    EXPECT_FALSE(path.empty());
    const Engine::Color rate = CentreOf(Part(rating, "RateButton"));
    // Compares two channels instead of an exact colour: a change of shade passes, while a grey
    // button, with equal channels, fails.
    EXPECT_GT(rate.b, rate.r + 0.3f) << "a blue rate button";
    EXPECT_THAT(UiDriver::VisibleTexts(*rating->GetGameObject()),
                testing::IsSupersetOf({"Enjoying the game?", "Tell the store", "Rate", "No thanks"}));
}

// ---- Feedback

TEST_F(FeedbackPopupsTest, AMessageIsSentOnlyWhenLongEnoughWithAValidOrNoAddress) {
    struct Case {
        std::string email;
        std::string message;
        // The last toast shown, or "" when there must be none.
        std::string toast;
        bool emailMark;
        bool messageMark;
        // The address the mail must carry; "" means that nothing may be sent and the popup must
        // stay open.
        std::string sender;
    };
    const std::vector<Case> cases{
        {"", "Sevenxx", "", false, false, "support@dornvale.test"},
        {"", "Six ch", "The message needs more than 6", false, true, ""},
        // Six characters in twelve bytes are still six.
        {"", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "The message needs more than 6", false, true, ""},
        {"me@host", "Long enough", "Check the address", true, false, ""},
        {"me@host.fr", "Long enough", "", false, false, "me@host.fr"},
        {"bad", "short", "The message needs more than 6", true, true, ""},
    };
    Answer("POST", "mail/send/admin", 200, "ok");
    for (const Case& c : cases) {
        const auto sent = RequestsTo("POST", "mail/send/admin").size();
        // Toasts pile up in the list, so one from the previous case would otherwise be taken for
        // this one's.
        banner->messages.clear();
        Open(PopupName::Feedback);
        Type("EmailInput", c.email);
        Type("MessageInput", c.message);
        Press(feedback, "SendButton");
        const std::string name = "'" + c.email + "' '" + c.message + "'";
        EXPECT_EQ(banner->messages.empty() ? "" : banner->messages.back(), c.toast) << name;
        EXPECT_EQ(UiDriver::IsShown(Part(feedback, "EmailError")), c.emailMark) << name;
        EXPECT_EQ(UiDriver::IsShown(Part(feedback, "MessageError")), c.messageMark) << name;
        const auto requests = RequestsTo("POST", "mail/send/admin");
        // Fatal on purpose: the fields below are read from the last request, which is this case's
        // own only if the count is right.
        ASSERT_EQ(requests.size() - sent, c.sender.empty() ? 0u : 1u) << name;
        if (!c.sender.empty()) {
            EXPECT_EQ(Field(requests.back(), "email"), c.sender) << name;
            EXPECT_EQ(Field(requests.back(), "message"), c.message) << name;
            EXPECT_EQ(Field(requests.back(), "subject"), "Feedback") << name;
            EXPECT_EQ(Field(requests.back(), "store"), "1") << name;
            EXPECT_EQ(Field(requests.back(), "loginType"), std::to_string(static_cast<int>(auth->LoginType()))) << name;
            EXPECT_EQ(MessageTitle(), "Thanks") << name;
            EXPECT_FALSE(Shown(PopupName::Feedback)) << name;
            CloseMessage();
        } else {
            EXPECT_TRUE(Shown(PopupName::Feedback)) << name;
            // A refused message leaves the form open, so it is hidden here to let the next case
            // start with a fresh opening.
            Popups().HideAll();
            Frames(40);
        }
    }
    // Six openings, but only the first and fifth cases get as far as sending, hence two.
    EXPECT_EQ(AnalyticsCount("feedback_open"), static_cast<int>(cases.size()));
    EXPECT_EQ(AnalyticsCount("feedback_send"), 2);
}

TEST_F(FeedbackPopupsTest, TheMarksFollowTheTypingWithoutAToast) {
    Open(PopupName::Feedback);
    // Sending an empty message brings up the mark that the typing below has to remove.
    Press(feedback, "SendButton");
    ASSERT_TRUE(UiDriver::IsShown(Part(feedback, "MessageError")));
    // Drops the toast caused by the press, so the last check covers the typing alone.
    banner->messages.clear();
    // One letter is still too short, yet the mark goes: typing hides it, and the length is judged
    // again only on sending.
    Type("MessageInput", "a");
    EXPECT_FALSE(UiDriver::IsShown(Part(feedback, "MessageError"))) << "typing hides the message mark";
    // The address, unlike the message, is judged at every change. Its mark comes and goes with the
    // text, and clearing the field after "me@" removes it because an empty address is allowed.
    for (const auto& [email, mark] : std::vector<std::pair<std::string, bool>>{
             {"me@host", true}, {"me@host.fr", false}, {"me@", true}, {"", false}}) {
        Type("EmailInput", email);
        EXPECT_EQ(UiDriver::IsShown(Part(feedback, "EmailError")), mark) << email;
    }
    EXPECT_TRUE(banner->messages.empty()) << "no toast while typing";
}

TEST_F(FeedbackPopupsTest, OneOpeningSendsOneMessageAndAnUndeliveredOneIsNotThanked) {
    struct Case {
        int code;
        std::string message;  // the error popup's text; "" for the thanks
    };
    // The two failures come first and the success last, so the reopened form checked after the
    // loop follows a message that was delivered.
    for (const Case& c : {Case{500, "Try later"}, Case{404, "Try later"}, Case{200, ""}}) {
        Answer("POST", "mail/send/admin", c.code);
        const auto sent = RequestsTo("POST", "mail/send/admin").size();
        Open(PopupName::Feedback);
        Type("MessageInput", "Long enough");
        auto& send = Part(feedback, "SendButton");
        // No frame runs between the taps, so the second one arrives before any answer. Its result
        // is ignored because the button may already refuse it; what matters is the number of
        // requests.
        ASSERT_TRUE(ui.Tap(send));
        (void)ui.Tap(send);
        Frames(40);
        EXPECT_EQ(RequestsTo("POST", "mail/send/admin").size() - sent, 1u) << c.code << ": two taps, one mail";
        if (c.message.empty()) {
            EXPECT_EQ(MessageTitle(), "Thanks");
            EXPECT_FALSE(Shown(PopupName::Feedback));
        } else {
            EXPECT_EQ(MessageContent(), c.message) << c.code;
            EXPECT_TRUE(Shown(PopupName::Feedback)) << c.code << ": the message stays to be sent again";
            EXPECT_TRUE(Enabled(feedback, "SendButton")) << c.code;
            EXPECT_EQ(UiDriver::TextOf(Part(feedback, "MessageInput/Text")).value_or(""), "Long enough") << c.code;
        }
        CloseMessage();
        Popups().HideAll();
        Frames(40);
    }
    Open(PopupName::Feedback);
    EXPECT_TRUE(Enabled(feedback, "SendButton")) << "enabled again once hidden";
    // Text survives a failed delivery while the form stays open, but a new opening starts empty.
    EXPECT_EQ(Part(feedback, "MessageInput").GetComponent<Engine::Gui::InputField>()->Text(), "");
    Press(feedback, "CancelButton");
    EXPECT_FALSE(Shown(PopupName::Feedback));
}

TEST_F(FeedbackPopupsTest, TheFeedbackPopupIsDrawn) {
    Open(PopupName::Feedback);
    // An incomplete address brings up its mark without a press on Send, so one picture shows both
    // the form and the mark.
    Type("EmailInput", "me@host");
    const std::string path = ui.Screenshot("feedback-popup");
    EXPECT_FALSE(path.empty());
    const Engine::Color send = CentreOf(Part(feedback, "SendButton"));
    EXPECT_GT(send.b, send.r + 0.3f) << "a blue send button";
    const Engine::Color mark = CentreOf(Part(feedback, "EmailError"));
    EXPECT_GT(mark.r, mark.b + 0.3f) << "the red address mark";
    EXPECT_THAT(UiDriver::VisibleTexts(*feedback->GetGameObject()),
                testing::IsSupersetOf({"Write to us", "me@host", "Your message", "Send", "Cancel"}));
}

// ---- Minigames

TEST_F(FeedbackPopupsTest, TheAdEntryShowsTheRewardAndIsEnabledOnlyWithAnAdReady) {
    struct Case {
        int reward;
        bool ready;
        bool badge;
        std::string amount;
        std::string caption;
        bool enabled;
    };
    const std::vector<Case> cases{
        {300, true, true, "300", "Watch", true},
        {300, false, true, "300", "Watch", false},
        {-1, true, false, "", "Come back later", false},
        {0, true, false, "", "Come back later", false},
    };
    for (const Case& c : cases) {
        SetReward(c.reward);
        // Set without an event and before the opening, so the popup has to ask for the state
        // itself when it is shown.
        ads->ready = c.ready;
        Open(PopupName::Minigames);
        const std::string name = std::to_string(c.reward) + (c.ready ? " ready" : " not ready");
        EXPECT_EQ(UiDriver::IsShown(Part(minigames, "PlayAdsButton/AdsReward")), c.badge) << name;
        EXPECT_EQ(Text(minigames, "PlayAdsButton/AdsReward/Amount"), c.amount) << name;
        EXPECT_EQ(Text(minigames, "PlayAdsButton/Label"), c.caption) << name;
        EXPECT_EQ(Enabled(minigames, "PlayAdsButton"), c.enabled) << name;
        // Now the event arrives while the popup is open. The second case goes from disabled to
        // enabled; the cases with -1 and 0 stay disabled, as an ad is no use without a reward.
        ads->Load();
        EXPECT_EQ(Enabled(minigames, "PlayAdsButton"), c.reward > 0) << name << ": once an ad is ready";
        Popups().HideAll();
        Frames(40);
    }
    EXPECT_EQ(AnalyticsCount("minigames_open"), static_cast<int>(cases.size()));
}

TEST_F(FeedbackPopupsTest, TheRewardIsClaimedWhenTheAdEndsAndTheEntryWaitsForTheAnswer) {
    SetReward(300);
    ads->ready = true;
    Open(PopupName::Minigames);
    // Taken after SetReward, which has itself made a claim to bring the amount to 300.
    const auto claims = RequestsTo("PUT", "totem/receive").size();
    // Replaces the answer SetReward left behind: the claim made after the ad brings the amount
    // down to 0, the state in which the badge is hidden and the caption changes.
    Answer("PUT", "totem/receive", 200, {{"value", 0}, {"remainTime", 100000}});
    Press(minigames, "PlayAdsButton");
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(AnalyticsCount("totem_start"), 1);
    EXPECT_EQ(RequestsTo("PUT", "totem/receive").size(), claims) << "nothing claimed while the ad is on";

    // The claim goes out with the next frame: the button is looked at before.
    ads->Close();
    EXPECT_FALSE(Enabled(minigames, "PlayAdsButton")) << "disabled once the ad has closed";
    Frames(40);
    EXPECT_EQ(RequestsTo("PUT", "totem/receive").size(), claims + 1);
    EXPECT_FALSE(UiDriver::IsShown(Part(minigames, "PlayAdsButton/AdsReward"))) << "the claimed reward is gone";
    EXPECT_EQ(Text(minigames, "PlayAdsButton/Label"), "Come back later");
    EXPECT_FALSE(Enabled(minigames, "PlayAdsButton"));
}

TEST_F(FeedbackPopupsTest, AnAdGoneBeforeTheTapIsFetchedAgainAndNothingIsClaimed) {
    SetReward(300);
    ads->ready = true;
    Open(PopupName::Minigames);
    const auto claims = RequestsTo("PUT", "totem/receive").size();
    // The ad vanishes without an event, so the button enabled at the opening can still be tapped
    // and the tap itself has to find out.
    ads->ready = false;
    Press(minigames, "PlayAdsButton");
    // Exactly one fetch also shows that opening the popup with an ad ready did not ask for
    // another.
    EXPECT_EQ(ads->fetches, 1);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(MessageContent(), "No ad yet");
    EXPECT_EQ(RequestsTo("PUT", "totem/receive").size(), claims);
    EXPECT_EQ(AnalyticsCount("totem_start"), 0);
}

// One press must both hide the minigames popup and show the slot popup; the frames run by Press
// cover the two changes.
TEST_F(FeedbackPopupsTest, TheSlotEntryHandsOverToTheSlotPopup) {
    Open(PopupName::Minigames);
    Press(minigames, "PlaySlotButton");
    EXPECT_FALSE(Shown(PopupName::Minigames));
    EXPECT_TRUE(Shown(PopupName::Slot));
}

TEST_F(FeedbackPopupsTest, TheMinigamesPopupIsDrawn) {
    // A reward above zero is needed for the badge and for the "Watch" caption checked below.
    SetReward(300);
    ads->ready = true;
    Open(PopupName::Minigames);
    const std::string path = ui.Screenshot("minigames-popup");
    EXPECT_FALSE(path.empty());
    const Engine::Color slot = CentreOf(Part(minigames, "PlaySlotButton"));
    EXPECT_GT(slot.b, slot.r + 0.3f) << "a blue slot entry";
    const Engine::Color badge = CentreOf(Part(minigames, "PlayAdsButton/AdsReward"));
    // Gold is recognised by red standing well above blue, the reverse of the check on the slot
    // entry.
    EXPECT_GT(badge.r, badge.b + 0.3f) << "the gold reward badge";
    EXPECT_THAT(UiDriver::VisibleTexts(*minigames->GetGameObject()),
                testing::IsSupersetOf({"Mini-games", "Slots", "Watch", "300"}));
}

} // namespace
