/*
 * Checks the two report popups from the player's tap to what arrives at the fake servers, and the
 * select-box item that shows an icon beside its label. The problem report is filled in, validated
 * and posted as a mail over REST; the cheat report goes out as a game server command and is
 * remembered by the report manager. One fixture wires both routes, signs in and clears the loading
 * popups, so tests only open a popup, act and run frames before they look. Cheat report tests must
 * also connect the game server and build the popup on a table canvas of their own.
 */
#include "tests/app/shell/controller/ControllerFixture.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/lobby/popup/HelpPopupPrefabs.h"
#include "screens/lobby/popup/ReportPopups.h"
#include "table/scene/PlayerMenu.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedDropdown.h"
#include "ui/core/ErrorMessage.h"

#include "core/config/IGameConfig.h"
#include "platform/engine/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/push/ReportManager.h"
#include "webservice/mail/MailManager.h"
#include "webservice/mail/MailService.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Testing;
namespace Popup = Com::Ombrix::View::Popup;
using Com::Ombrix::View::ReportPlayerData;
using Popup::Report::ReportPopup;
using Popup::ReportPlayer::ReportPlayerPopup;

constexpr const char* ReportAddress = "help@dornvale.example";

// Of these answers the tests check only the report address.
class MiscConfig final : public Com::Ombrix::Config::IMiscConfig {
public:
    std::string FacebookPermissions() const override { return ""; }
    std::string PrivacyUrl() const override { return ""; }
    std::string FacebookContactUrl() const override { return ""; }
    std::string TermOfUseUrl() const override { return ""; }
    std::string ReportEmail() const override { return ReportAddress; }
};

// The controller on both fake servers with the mail and report modules, the real problem-report
// popup on the popup canvas, the cheat report built into a stand-in table and the error toast; the
// message popup stays a stand-in whose data tells what it shows.
class ReportPopupsTest : public ControllerFixture {
protected:
    ReportPopupsTest() {
        Engine::Screen::SetResolution(1280, 720, false);
        Com::Ombrix::Core::GlobalManager::SetMiscConfig(std::make_shared<MiscConfig>());
        // REPORT_POPUP_TYPE_4 is left out on purpose of this table: a key without a text is shown
        // as the key itself, and the mailing test expects exactly that as a subject.
        Translate({{"REPORT_POPUP_TITLE", "Report a problem"}, {"REPORT_POPUP_SEND", "Send"},
                   {"REPORT_POPUP_CONTENT", "We answer at [EMAIL]."}, {"REPORT_POPUP_TYPE_1", "Payment"},
                   {"REPORT_POPUP_TYPE_3", "Game play"}, {"REPORT_POPUP_EMAIL", "Your e-mail"}, {"REPORT_POPUP_MESSAGE", "What happened?"},
                   {"FORM_VALIDATION_EMAIL", "Invalid e-mail"}, {"FORM_VALIDATION_MIN_LENGTH", "{0} needs more than {1} characters"},
                   {"FORM_VALIDATION_FIELD_MESSAGE", "Message"}, {"INGAME_REPORT_TITLE", "Report"},
                   {"INGAME_REPORT_CONTENT", "Report [NAME] for cheating?"}, {"INGAME_REPORT_BUTTON", "Report"}});
        // The service is bound before Inject runs, so that the container can supply it to the mail
        // manager.
        container->Bind<Ombrix::WebService::Mail::IMailService>().AsSingle<Ombrix::WebService::Mail::MailService>();
        container->Inject(mail);
        // Both lists repeat the fixture's usual modules and add one each: mail for the REST side,
        // reports for the game server side. They are set before StartSignedIn.
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, mail});
        sf->InitializeModule({chat, game, table, reports});

        popup = Popup::Prefabs::BuildReportPopup(popupCanvas->GetTransform())->GetComponent<ReportPopup>();
        popup->HasShadow = false;
        Popups().AddPopup(popup);
        BuildToast(popupCanvas->GetTransform());
        Frames(1);
        StartSignedIn();
        Popups().HideAllLoading();
        Frames(30);
    }
    // The config is held globally, so without this it would outlive the fixture and reach later
    // tests.
    ~ReportPopupsTest() override { Com::Ombrix::Core::GlobalManager::SetMiscConfig(nullptr); }

    // Wires the error component by hand: the moving box, the label and the close button. The
    // label's object must be called "Toast", because Toast() finds it by that name.
    void BuildToast(Engine::Transform* parent) {
        Engine::GameObject* object = Box("ErrorMessage", parent, {0, 0}, {800, 600});
        Engine::GameObject* toast = Box("ErrorPosition", object->GetTransform(), {20, 0}, {760, 80});
        auto* error = object->AddComponent<Com::Ombrix::View::ErrorMessage>();
        error->ErrorPosition = static_cast<Engine::Gui::RectTransform*>(toast->GetTransform());
        error->ContentLabel = Box("Toast", toast->GetTransform(), {0, 0}, {680, 80})->AddComponent<Engine::Gui::RichTextLabel>();
        error->CloseButton = Box("ToastClose", toast->GetTransform(), {700, 10}, {60, 60})
                                 ->AddComponent<Com::Ombrix::View::EnhancedButton>();
    }
    // Gives an empty string both when no such object exists and when it is hidden, so a test needs
    // just one comparison.
    static std::string Toast() {
        Engine::GameObject* label = UiDriver::Find("Toast");
        return label && UiDriver::IsShown(*label) ? UiDriver::TextOf(*label).value_or("") : "";
    }

    // A failed ASSERT ends this helper but not the calling test.
    void Open() {
        Popups().ShowPopup(PopupName::Report);
        Frames(40);
        ASSERT_TRUE(Shown(PopupName::Report));
    }
    void Close() {
        Popups().HidePopup(PopupName::Report);
        Frames(40);
    }
    // The 40 frames let the popup react and the next tap count. Use ui.Tap directly where the
    // state right after the press matters.
    void Tap(Engine::GameObject& object) {
        ASSERT_TRUE(ui.Tap(object));
        Frames(40);
    }
    // Sets the texts without key events; the fields must still report the change, since Send
    // follows them.
    void Fill(const std::string& email, const std::string& message) {
        popup->_emailInput->SetText(email);
        popup->MessageInput->SetText(message);
    }
    // Paths start below "Content" and must exist, as the result is dereferenced directly.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*popup->GetGameObject(), "Content/" + path); }
    bool PartShown(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    bool SendEnabled() { return popup->_sendButton->IsEnable(); }
    // The table scene's own canvas, as the scene holds it.
    static Engine::GameObject* TableCanvas() {
        Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("TableCanvas");
        RectOf(object)->SetSizeDelta({800, 600});
        object->AddComponent<Engine::Gui::Canvas>();
        return object;
    }
    // Earlier requests stay in the list, so a test compares counts or looks at the last entry.
    std::vector<FakeRestServer::Request> Mails() { return RequestsTo("POST", "mail/send/admin"); }
    // Empty unless the message popup both holds data and is on screen, so a title read here proves
    // both.
    std::string MessageTitle() {
        const auto* data = DataOf(PopupName::Message);
        return data && Shown(PopupName::Message) ? data->GetString("title") : std::string();
    }

    std::shared_ptr<Ombrix::WebService::Mail::MailManager> mail = std::make_shared<Ombrix::WebService::Mail::MailManager>();
    std::shared_ptr<Ombrix::Smartfox::Report::ReportManager> reports =
        std::make_shared<Ombrix::Smartfox::Report::ReportManager>();
    ReportPopup* popup = nullptr;
};

// ---- The problem report ----

TEST_F(ReportPopupsTest, OpensWithTheFirstTypeEmptyFieldsTheReportAddressAndSendDisabled) {
    Open();
    // Nothing has been chosen yet: the first entry of the list is preselected, so a report has a
    // type even if the player never opens the list.
    EXPECT_EQ(popup->ReportTypeCurrent(), "Payment");
    EXPECT_EQ(UiDriver::TextOf(Part("TypeDropdown/Title")).value_or(""), "Payment");
    EXPECT_FALSE(PartShown("TypeDropdown/List")) << "the list is closed";
    EXPECT_EQ(UiDriver::TextOf(Part("Explanation")).value_or(""), "We answer at help@dornvale.example.");
    EXPECT_FALSE(PartShown("EmailError"));
    EXPECT_FALSE(PartShown("MessageError"));
    EXPECT_FALSE(SendEnabled());
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()),
                testing::IsSupersetOf({"Report a problem", "Payment", "Your e-mail", "Send"}));

    EXPECT_FALSE(ui.Screenshot("report-popup").empty());
    const Engine::Gui::Rect send = UiDriver::ScreenRectOf(Part("SendButton"));
    // Compares two channels of one pixel near the button's corner, so the test does not depend on
    // the exact shade.
    const Engine::Color blue = ui.PixelAt(static_cast<int>(send.x + 6), static_cast<int>(send.y + 6));
    EXPECT_GT(blue.b, blue.r + 0.2f) << "the send button is drawn";
    const Engine::Gui::Rect field = UiDriver::ScreenRectOf(Part("MessageInput"));
    const Engine::Color grey = ui.PixelAt(static_cast<int>(field.x + 4), static_cast<int>(field.y + field.height - 4));
    // The two bounds belong together: if the field were not drawn, the white panel would show
    // through and fail the upper one.
    EXPECT_GT(grey.r, 0.85f) << "the message field is drawn";
    EXPECT_LT(grey.r, 0.97f) << "apart from the white panel";
}

TEST_F(ReportPopupsTest, SendIsEnabledOnlyWhileBothFieldsHoldText) {
    struct Case {
        const char* email;
        const char* message;
        bool enabled;
    };
    // The last case empties the address again after Send was enabled, so Send has to switch off as
    // well as on.
    const Case cases[] = {{"", "", false}, {"a", "", false}, {"", "m", false}, {"a", "m", true}, {"", "m", false}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + "|" + c.message);
        Fill(c.email, c.message);
        EXPECT_EQ(SendEnabled(), c.enabled);
    }
    // Typing through the driver counts as well.
    Fill("", "");
    ASSERT_TRUE(ui.Type(Part("EmailInput"), "p"));
    EXPECT_FALSE(SendEnabled());
    ASSERT_TRUE(ui.Type(Part("MessageInput"), "m"));
    EXPECT_TRUE(SendEnabled());
}

TEST_F(ReportPopupsTest, SendChecksTheAddressAndAMessageLongerThanSixCharacters) {
    struct Case {
        const char* email;
        const char* message;
        bool emailMark;
        bool messageMark;
        const char* toast;
    };
    // "123456" is exactly six characters and fails, "1234567" passes. The second case has six
    // characters of two UTF-8 bytes each: twelve bytes, which would pass if bytes were counted.
    // When both fields fail, one toast carries both lines, the address first.
    const Case cases[] = {
        {"player@dornvale.example", "123456", false, true, "Message needs more than 6 characters"},
        {"player@dornvale.example", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false, true,
         "Message needs more than 6 characters"},
        {"player", "1234567", true, false, "Invalid e-mail"},
        {"player@", "short", true, true, "Invalid e-mail\nMessage needs more than 6 characters"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + "|" + c.message);
        Fill(c.email, c.message);
        Tap(Part("SendButton"));
        EXPECT_EQ(PartShown("EmailError"), c.emailMark);
        EXPECT_EQ(PartShown("MessageError"), c.messageMark);
        // The message line is put together from its template: {0} becomes the field's name,
        // "Message", and {1} the limit, 6.
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_TRUE(Shown(PopupName::Report)) << "the form stays with its inputs";
        EXPECT_EQ(popup->MessageInput->Text(), c.message);
        EXPECT_TRUE(SendEnabled());
        // The first two cases expect the same text, so a toast left over from the first would let
        // the second pass without a new one.
        Run(6);  // the toast goes
    }
    EXPECT_TRUE(Mails().empty());
}

TEST_F(ReportPopupsTest, AValidReportIsMailedWithTheChosenTypeAndEveryAnswerThanksAndCloses) {
    struct Case {
        int code;
        // The text keys count from 1, so entry 2 is REPORT_POPUP_TYPE_3, "Game play", and entry 3
        // is REPORT_POPUP_TYPE_4, which has no text.
        int type;  // entry of the list, from 0
        const char* subject;
    };
    // Code 500 expects the same outcome as 200: the player is thanked and the form closes whatever
    // the server answers.
    const Case cases[] = {{200, 0, "Payment"}, {500, 2, "Game play"}, {200, 3, "REPORT_POPUP_TYPE_4"}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Answer("POST", "mail/send/admin", c.code);
        Open();
        // Entry 0 is already selected on opening, so the first case also covers a report sent
        // without touching the list.
        if (c.type != 0) {
            Tap(Part("TypeDropdown"));
            ASSERT_TRUE(PartShown("TypeDropdown/List"));
            Tap(*popup->TypeDownButton->Items().at(static_cast<std::size_t>(c.type))->GetGameObject());
            EXPECT_FALSE(PartShown("TypeDropdown/List"));
        }
        EXPECT_EQ(UiDriver::TextOf(Part("TypeDropdown/Title")).value_or(""), c.subject);
        Fill("player@dornvale.example", "The chips vanished.");
        // Not the fixture's Tap, whose 40 frames would pass before the button could be read; Send
        // must be off right after the press.
        ASSERT_TRUE(ui.Tap(Part("SendButton")));
        EXPECT_FALSE(SendEnabled()) << "one report per press";
        Frames(40);
        const auto mails = Mails();
        // The fake server keeps earlier mails, so the expected total grows by one per case.
        // Equality also rules out a second mail from the same press.
        ASSERT_EQ(mails.size(), ++sent);
        EXPECT_EQ(Field(mails.back(), "subject"), c.subject);
        EXPECT_EQ(Field(mails.back(), "message"), "The chips vanished.");
        EXPECT_EQ(Field(mails.back(), "email"), "player@dornvale.example");
        EXPECT_EQ(Field(mails.back(), "store"), "1");
        EXPECT_EQ(Field(mails.back(), "loginType"), "2") << "signed in as a guest";
        EXPECT_EQ(MessageTitle(), "REPORT_THANKS_POPUP_TITLE");
        EXPECT_FALSE(Shown(PopupName::Report));
        EXPECT_FALSE(Shown(PopupName::Loading));
        // Hidden here so that the next case cannot take this thank-you message for its own.
        Popups().HidePopup(PopupName::Message, true);
        Frames(2);

        // The next opening starts afresh.
        Open();
        // After the second case this shows a real reset, since "Game play" had been chosen before.
        EXPECT_EQ(popup->ReportTypeCurrent(), "Payment");
        EXPECT_EQ(popup->_emailInput->Text(), "");
        EXPECT_EQ(popup->MessageInput->Text(), "");
        EXPECT_FALSE(SendEnabled());
        // Each case opens the popup itself, so it has to find it closed.
        Close();
    }
}

// ---- The cheat report at the table ----

TEST_F(ReportPopupsTest, TheCheatReportRegistersWithItsTableReportsThePlayerAndForgetsHim) {
    // The report travels as a game server command, so the connection must stand before the button
    // is pressed.
    ConnectGameServer();
    // The popup gets a canvas of its own so that the test can later destroy the table and the
    // popup with it.
    Engine::GameObject* tableScene = TableCanvas();
    Engine::GameObject* object = Popup::Prefabs::BuildReportPlayerPopup(tableScene->GetTransform());
    auto* cheat = object->GetComponent<ReportPlayerPopup>();
    cheat->HasShadow = false;
    EXPECT_EQ(Popups().RetrieveModule(PopupName::ReportPlayer), cheat) << "registered as it is made";
    EXPECT_FALSE(object->ActiveSelf());
    // -1 means that no player is set; the same value has to be back once the report is sent.
    EXPECT_EQ(cheat->AccountId(), -1);

    Popups().ShowIngamePopup(PopupName::ReportPlayer, ReportPlayerData{77, "Mara"});
    Frames(40);
    ASSERT_TRUE(Shown(PopupName::ReportPlayer));
    EXPECT_EQ(cheat->AccountId(), 77);
    Engine::GameObject& text = *UiDriver::Find(*object, "Content/Content");
    // The name from the data takes the place of [NAME] in the text.
    EXPECT_EQ(UiDriver::TextOf(text).value_or(""), "Report Mara for cheating?");
    EXPECT_FALSE(ui.Screenshot("report-player-popup").empty());
    Engine::GameObject& button = *UiDriver::Find(*object, "Content/CheatReportButton");
    const Engine::Gui::Rect box = UiDriver::ScreenRectOf(button);
    const Engine::Color blue = ui.PixelAt(static_cast<int>(box.x + 6), static_cast<int>(box.y + 6));
    EXPECT_GT(blue.b, blue.r + 0.2f) << "the report button is drawn";

    ASSERT_TRUE(ui.Tap(button));
    // The command reaches the fake server some frames after the tap, so the test waits for it
    // instead of counting frames. The 40 frames that follow let the popup close.
    ASSERT_TRUE(PumpUntil([this] {
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "gr.1") return true;
        return false;
    }));
    Frames(40);
    // Checks every matching command, so a second one with another target would fail too. The wait
    // above makes sure there is at least one.
    for (const auto& e : gameServer.Extensions()) {
        if (e.cmd == "gr.1") {
            EXPECT_EQ(e.params->GetInt("to"), 77);
        }
    }
    EXPECT_TRUE(reports->IsReported(77));
    EXPECT_EQ(AnalyticsCount("report_cheat"), 1);
    EXPECT_FALSE(Shown(PopupName::ReportPlayer)) << "no confirmation, the popup just closes";
    EXPECT_EQ(cheat->AccountId(), -1);
    EXPECT_EQ(cheat->PlayerName(), "");

    Engine::Object::Destroy(tableScene);
    // Gives the destruction a frame to take effect before the registration is looked up.
    Frames(1);
    EXPECT_EQ(Popups().RetrieveModule(PopupName::ReportPlayer), nullptr) << "gone with its table";
}

TEST_F(ReportPopupsTest, TheCheatReportNamesThePlayerWithTheNamesTagsAsWritten) {
    ConnectGameServer();
    Engine::GameObject* object = Popup::Prefabs::BuildReportPlayerPopup(TableCanvas()->GetTransform());
    object->GetComponent<ReportPlayerPopup>()->HasShadow = false;
    // The label reads rich text, so tags inside a player's name would be taken as markup if the
    // name went in unchanged.
    Popups().ShowIngamePopup(PopupName::ReportPlayer, ReportPlayerData{77, TaggedName});
    Frames(40);
    ASSERT_TRUE(Shown(PopupName::ReportPlayer));
    // The check needs the label component itself, because it is about how the name is displayed
    // and not just about the string.
    const auto* label = UiDriver::Find(*object, "Content/Content")->GetComponent<Engine::Gui::RichTextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(ShownAsWritten(*label, TaggedName));
}

TEST_F(ReportPopupsTest, ACheatReportOpenedWithoutAPlayerReportsNobody) {
    ConnectGameServer();
    Engine::GameObject* tableScene = TableCanvas();
    auto* cheat = Popup::Prefabs::BuildReportPlayerPopup(tableScene->GetTransform())->GetComponent<ReportPlayerPopup>();
    cheat->HasShadow = false;
    // Opened without player data, so there is no account to report; the press must still close the
    // popup.
    Popups().ShowIngamePopup(PopupName::ReportPlayer);
    Frames(40);
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*cheat->GetGameObject(), "Content/CheatReportButton")));
    Frames(40);
    // A command that must not come cannot be waited for, so the traffic is left to settle before
    // the list is searched.
    Settle();
    EXPECT_FALSE(Shown(PopupName::ReportPlayer));
    for (const auto& e : gameServer.Extensions()) EXPECT_NE(e.cmd, "gr.1");
}

// ---- The select-box item with icons ----

TEST_F(ReportPopupsTest, TheIconItemShowsTheIconOfItsIndexAndLaysItselfOutAtOnce) {
    Engine::GameObject* object = Box("Item", CanvasRect(), {0, 0}, {10, 40});
    auto* layout = object->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    // The layout group sizes the children and the fitter gives the item their preferred width, so
    // the item's width follows its label.
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandWidth(false);
    object->AddComponent<Engine::Gui::ContentSizeFitter>()->SetHorizontalFit(
        Engine::Gui::ContentSizeFitter::FitMode::PreferredSize);
    auto* item = object->AddComponent<Popup::TypeEnhancedSelectBoxItem>();
    Engine::GameObject* icon = ImageBox("Icon", object->GetTransform(), {0, 0}, {40, 40});
    item->_image = icon->GetComponent<Engine::Gui::Image>();
    item->RichLabel = Box("Label", object->GetTransform(), {0, 0}, {10, 40})->AddComponent<Engine::Gui::RichTextLabel>();
    item->RichLabel->SetFontSize(30);
    // Position is the item's index: 0 has a picture, 1 is an empty slot, and anything from 2 on
    // lies outside the list.
    item->_icons = {std::make_shared<Engine::Gui::Sprite>("type_payment", Engine::Vector2{40, 40}), nullptr};

    struct Case {
        int index;
        const char* label;
        bool shown;
        const char* sprite;
    };
    // The order matters: index 1 hides the picture and index 0 must bring it back, so that index 5
    // starts from a visible one and has something to leave alone.
    const Case cases[] = {
        {0, "Payment", true, "type_payment"},
        {1, "Other", false, "type_payment"},  // an empty slot hides the picture
        {0, "Payment", true, "type_payment"},
        {5, "Somewhere outside the icons", true, "type_payment"},  // kept as it was
    };
    std::vector<float> widths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        item->UpdateData(c.index, c.label, c.index);
        EXPECT_EQ(item->Index, c.index);
        EXPECT_EQ(item->RichLabel->Text(), c.label);
        EXPECT_EQ(UiDriver::IsShown(*icon), c.shown);
        // A hidden picture's sprite is not compared, so the name given in that case has no effect.
        if (c.shown) {
            EXPECT_EQ(UiDriver::SpriteOf(*icon), c.sprite);
        }
        // Read right after UpdateData with no frame in between, so the layout must have been
        // redone inside that call.
        widths.push_back(static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SizeDelta().x);
    }
    // Cases 2 and 3 show the same 40 wide icon, so the difference in width comes from the label
    // alone.
    EXPECT_GT(widths[3], widths[2] + 100) << "the long label widened the item without waiting for a frame";
}

} // namespace
