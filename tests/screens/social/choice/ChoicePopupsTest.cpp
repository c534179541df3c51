/*
 * Drives two popups, one taking an avatar and a name, the other a name and a gender, with
 * simulated taps and typing, then checks what they show, send and leave open. The fixture builds
 * both popups and an error banner, signs in and clears the loading popups, so a test starts from a
 * quiet screen. A test scripts server replies with Answer before the action that triggers the
 * request, acts through helpers such as Open, Press and TypeName, and reads widgets, banner
 * messages and the request log. That log grows during a test, so looped cases compare its size
 * before and after. Frames must run between an action and its check.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/social/choice/SelectAvatarPopup.h"
#include "screens/social/choice/UpdateProfilePopup.h"
#include "screens/social/inbox/SocialPrefabs.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/ErrorMessage.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
namespace Choice = Com::Ombrix::View::Popup::SelectAvatar;
using Com::Ombrix::View::Popup::UpdateProfilePopup;
using json = nlohmann::json;

// Women come first with ids from 100, men follow with ids from 200, so an id tells page and cell:
// Defaults(3, 2) gives 100, 101, 102, 200, 201, and 201 is the second man. The request paths in
// the tests, such as avatar/default/101, rely on this numbering.
json Defaults(int female, int male) {
    json list = json::array();
    for (int i = 0; i < female; ++i) list.push_back({{"id", 100 + i}, {"gender", 0}, {"image", "f" + std::to_string(i) + ".png"}});
    for (int i = 0; i < male; ++i) list.push_back({{"id", 200 + i}, {"gender", 1}, {"image", "m" + std::to_string(i) + ".png"}});
    return list;
}

// The controller signed in as account 42 over the fake REST server with the real avatar module, and
// the choice popups built from their registered prefabs, played through the UI driver.
class ChoicePopupsTest : public ControllerFixture {
protected:
    ChoicePopupsTest() {
        // The banner texts expected below are assembled from these entries: {0} becomes the field
        // name and {1} the limit, giving "The name needs 6 letters". Changing a text here means
        // changing the expectations too.
        Translate({{"SELECT_AVATAR_POPUP_TITLE", "Choose your avatar"}, {"SELECT_AVATAR_POPUP_FEMALE", "Women"},
                   {"SELECT_AVATAR_POPUP_MALE", "Men"}, {"SELECT_AVATAR_POPUP_UPDATE", "Play"},
                   {"PROFILE_PLAYER_NAME_PLACEHOLDER", "Your name"}, {"SELECT_AVATAR_POPUP_NO_AVATAR", "Pick one"},
                   {"FORM_VALIDATION_MIN_LENGTH", "{0} needs {1} letters"},
                   {"FORM_VALIDATION_MAX_LENGTH", "{0} takes {1} letters at most"},
                   {"FORM_VALIDATION_FIELD_NAME", "The name"}, {"FORM_VALIDATION_GENDER", "Pick a gender"},
                   {"CANNOT_SET_DEFAULT_AVATAR", "Not now"}, {"UPDATE_PROFILE_POPUP_TITLE", "About you"},
                   {"UPDATE_PROFILE_POPUP_FEMALE", "Woman"}, {"UPDATE_PROFILE_POPUP_MALE", "Man"},
                   {"UPDATE_PROFILE_POPUP_UPDATE", "Save"}});
        Engine::Transform* popups = popupCanvas->GetTransform();
        // Registration has to come before the two lookups by name that follow.
        Com::Ombrix::View::Popup::RegisterSocialPrefabs();
        select = Engine::Object::Instantiate(Engine::Prefabs::Get("SelectAvatarPopup"), popups)
                     ->GetComponent<Choice::SelectAvatarPopup>();
        update = Engine::Object::Instantiate(Engine::Prefabs::Get("UpdateProfilePopup"), popups)
                     ->GetComponent<UpdateProfilePopup>();
        // The casts give the braced list a single element type; two different popup pointers would
        // leave it impossible to deduce.
        for (Com::Ombrix::View::BasePopup* popup : {static_cast<Com::Ombrix::View::BasePopup*>(select),
                                                    static_cast<Com::Ombrix::View::BasePopup*>(update)}) {
            popup->HasShadow = false;
            popup->HasSound = false;
            Popups().AddPopup(popup);
        }
        BuildBanner();
        Frames(1);

        namespace WS = Com::Ombrix::WebService;
        // The service is bound before the manager is injected, and the manager is injected before
        // it joins the module list below.
        container->Bind<WS::Avatar::IAvatarService>().AsSingle<WS::Avatar::AvatarService>();
        container->Inject(avatars);
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, avatars});
        // Scripted before sign-in, which loads the profile. The name is compared again in the
        // refused-name test, where it must survive.
        Answer("GET", "app/account", 200, {{"id", AccountId}, {"name", "Marguerite Dupont"}, {"createTime", 0}});
        StartSignedIn();
        // Clears what sign-in left, so that a later check for zero loading popups speaks only of
        // the popup under test.
        Popups().HideAllLoading();
        Frames(1);
    }

    // Builds the banner by hand, without a prefab: the toast label and its close button hang under
    // ErrorPosition, which hangs under the ErrorMessage object. The component's references are
    // therefore assigned here one by one.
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
    // What the banner was last given, line by line.
    std::vector<std::string> BannerLines() const {
        std::vector<std::string> lines;
        // No message gives an empty list, whereas an empty message gives a list with one empty
        // line. An expected {} thus means that nothing was reported.
        if (banner->messages.empty()) return lines;
        std::string text = banner->messages.back();
        // Cuts off one line per round: "a\nb" yields "a", leaves "b" and ends the loop. The
        // remainder is added afterwards, so a text without a line break still gives one entry.
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
            lines.push_back(text.substr(0, at));
        lines.push_back(text);
        return lines;
    }

    // The assertion is fatal only to this helper: the calling test records the failure and carries
    // on.
    void Open(PopupName name) {
        Popups().ShowPopup(name);
        Frames(40);
        ASSERT_TRUE(Shown(name));
    }
    // The reply is set before opening because the popup asks for the defaults when shown. It also
    // replaces an earlier reply for the same path, such as a scripted failure.
    void OpenSelect(const json& defaults = Defaults(3, 2)) {
        Answer("GET", "avatar/default", 200, defaults);
        Open(PopupName::SelectAvatar);
    }
    // Paths start below the popup's Content child, so "Tabs/MaleTab" is looked up as
    // "Content/Tabs/MaleTab". The check is a non-fatal one because a fatal one needs a function
    // returning void.
    Engine::GameObject& Part(Com::Ombrix::View::BasePopup* popup, const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(*popup->GetGameObject(), "Content/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Engine::GameObject& Cell(const std::string& page, int index) {
        return Part(select, page + "/Cell" + std::to_string(index));
    }
    // Fails if the tap isn't taken, then runs 40 frames so that replies and popup changes can
    // settle before the caller looks.
    void Press(Engine::GameObject& object) {
        ASSERT_TRUE(ui.Tap(object)) << object.Name();
        Frames(40);
    }
    // The tap goes to the cell's Button child; the visible mark read below is a separate child,
    // Selected.
    void Choose(const std::string& page, int index) { Press(*UiDriver::Find(Cell(page, index), "Button")); }
    bool Marked(const std::string& page, int index) { return UiDriver::IsShown(*UiDriver::Find(Cell(page, index), "Selected")); }
    void TypeName(Com::Ombrix::View::BasePopup* popup, const std::string& name) {
        auto& field = Part(popup, "NameInput");
        // Emptied first so that the new name doesn't join text left by an earlier case. With an
        // empty name this is what clears the field.
        field.GetComponent<Engine::Gui::InputField>()->SetText("");
        ASSERT_TRUE(ui.Type(field, name));
        ASSERT_TRUE(ui.EndEdit(field));
        Frames(2);
    }
    bool UpdateEnabled() {
        return Part(select, "UpdateButton").GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable();
    }
    int ShownCells(const std::string& page) {
        int shown = 0;
        // Asks for the cell's own active flag, not for visibility on screen, so the cells of the
        // page behind the other tab are counted too.
        for (int i = 0; i < 5; ++i) shown += Cell(page, i).ActiveSelf() ? 1 : 0;
        return shown;
    }
    Engine::Color CentreOf(const Engine::GameObject& object) { return ui.PixelAt(UiDriver::ScreenCenterOf(object)); }

    // Pictures are asked for and never fetched.
    Com::Ombrix::WebService::Image::LoadImageHelper images;
    Choice::SelectAvatarPopup* select = nullptr;
    UpdateProfilePopup* update = nullptr;
    Com::Ombrix::View::ErrorMessage* banner = nullptr;
    // Created by the member initializer, so it already exists when the constructor body injects
    // it.
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatars =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
};

TEST_F(ChoicePopupsTest, TheDefaultsFillOnePagePerGenderAndThePopupIsDrawn) {
    // Six women for five cells: the last one has no cell.
    OpenSelect(Defaults(6, 2));
    EXPECT_EQ(AnalyticsCount("info_update_open"), 1);
    EXPECT_TRUE(select->IsInit());
    EXPECT_TRUE(UiDriver::IsShown(Part(select, "FemalePage")));
    EXPECT_FALSE(UiDriver::IsShown(Part(select, "MalePage")));
    EXPECT_EQ(ShownCells("FemalePage"), 5);
    EXPECT_EQ(ShownCells("MalePage"), 2);
    // The fifth cell holds 100 + 4 = 104; the sixth woman, 105, is left out.
    EXPECT_EQ(select->_femaleItems[4]->Data()->Id, 104) << "in the server's order";
    EXPECT_EQ(select->_maleItems[1]->Data()->Id, 201);
    EXPECT_FALSE(UpdateEnabled()) << "nothing chosen, no name";

    const std::string path = ui.Screenshot("select-avatar-popup");
    EXPECT_FALSE(path.empty());
    // Blue must lead red by more than 0.3, which white or grey, with equal channels, can't meet.
    // The margin spares the test from an exact colour.
    const Engine::Color tab = CentreOf(Part(select, "Tabs/FemaleTab"));
    EXPECT_GT(tab.b, tab.r + 0.3f) << "the women's tab is the active one";
    const auto frame = UiDriver::ScreenRectOf(Cell("FemalePage", 0));
    // Three units in from the left edge, at half height, the sample falls on the frame and not on
    // the picture. Plain white, at 1.0, would fail the upper bound.
    const Engine::Color cell = ui.PixelAt(Engine::Vector2{frame.x + 3, frame.y + frame.height / 2});
    EXPECT_LT(cell.r, 0.9f) << "the grey frame of the first avatar's cell";
    EXPECT_GT(cell.r, 0.6f) << "the grey frame of the first avatar's cell";
    // Other texts may be present and order doesn't matter; only these must be visible.
    EXPECT_THAT(UiDriver::VisibleTexts(*select->GetGameObject()),
                testing::IsSupersetOf({"Choose your avatar", "Women", "Men", "Your name", "Play"}));

    Press(Part(select, "Tabs/MaleTab"));
    EXPECT_TRUE(UiDriver::IsShown(Part(select, "MalePage")));
    EXPECT_FALSE(UiDriver::IsShown(Part(select, "FemalePage")));
}

TEST_F(ChoicePopupsTest, ChoosingMovesTheOneMarkAndEnablesTheButtonWithAName) {
    OpenSelect();
    Choose("FemalePage", 1);
    EXPECT_TRUE(Marked("FemalePage", 1));
    EXPECT_FALSE(UpdateEnabled()) << "still no name";
    // One letter is enough to enable the button, although six are needed to send: the length is
    // checked on pressing, not here.
    TypeName(select, "R");
    EXPECT_TRUE(UpdateEnabled());

    // A second tap on the same avatar doesn't switch it off, unlike the gender toggles of the
    // profile form.
    Choose("FemalePage", 1);
    EXPECT_TRUE(Marked("FemalePage", 1)) << "choosing the chosen one changes nothing";
    Choose("FemalePage", 2);
    EXPECT_FALSE(Marked("FemalePage", 1));
    EXPECT_TRUE(Marked("FemalePage", 2));

    Press(Part(select, "Tabs/MaleTab"));
    Choose("MalePage", 0);
    EXPECT_TRUE(Marked("MalePage", 0));
    EXPECT_FALSE(Marked("FemalePage", 2)) << "one mark over both pages";
    EXPECT_EQ(select->Selected()->Data()->Id, 200);

    // The avatar is still chosen, so the missing name alone disables the button.
    TypeName(select, "");
    EXPECT_FALSE(UpdateEnabled()) << "the name was emptied";
}

TEST_F(ChoicePopupsTest, TheNameIsCheckedAsTypedBeforeAnythingIsSent) {
    struct Case {
        std::string name;
        std::vector<std::string> banner;
        bool sent;
    };
    // The limits are inclusive: 6 and 20 characters pass, 5 and 21 don't. Counting bytes would
    // wrongly accept the accented name at seven, and blanks earn no exception from the minimum.
    const std::vector<Case> cases{
        {"Rosie", {"The name needs 6 letters"}, false},
        // Five characters in seven bytes: counted as characters.
        {"Zo\xC3\xA9\xC3\xA9s", {"The name needs 6 letters"}, false},
        {"     ", {"The name needs 6 letters"}, false},
        {"Rosali", {}, true},
        {std::string(20, 'a'), {}, true},
        {std::string(21, 'a'), {"The name takes 20 letters at most"}, false},
    };
    Answer("PUT", "account", 200);
    // Refusing the avatar keeps the popup open after a valid name, so the loop can go on typing
    // without reopening it or choosing again.
    Answer("PUT", "avatar/default/101", 404);
    OpenSelect();
    Choose("FemalePage", 1);
    for (const Case& c : cases) {
        // Earlier cases have already left requests in the log, so only the growth from here on
        // belongs to this case.
        const auto names = RequestsTo("PUT", "account").size();
        const auto choices = RequestsTo("PUT", "avatar/default/101").size();
        // BannerLines reads the newest message, and without this a valid name would be judged by
        // the previous case's error.
        banner->messages.clear();
        TypeName(select, c.name);
        Press(Part(select, "UpdateButton"));
        EXPECT_EQ(BannerLines(), c.banner) << c.name;
        EXPECT_EQ(UiDriver::IsShown(Part(select, "NameError")), !c.banner.empty()) << c.name;
        EXPECT_EQ(RequestsTo("PUT", "account").size() - names, c.sent ? 1u : 0u) << c.name;
        // Name and avatar go out together or not at all: a bad name holds back the avatar request
        // as well.
        EXPECT_EQ(RequestsTo("PUT", "avatar/default/101").size() - choices, c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(Field(RequestsTo("PUT", "account").back(), "firstname"), c.name) << c.name;
            // The refused avatar's message, out of the way of the next case.
            Popups().HidePopup(PopupName::Message, true);
            Frames(20);
        }
    }
}

// Presses the button twice with the same name and avatar, 201. The first time the server takes the
// name but refuses the avatar; the second time it takes both.
TEST_F(ChoicePopupsTest, AcceptedAvatarReloadsTheOwnAvatarAndClosesARefusedOneKeepsTheChoice) {
    OpenSelect();
    Press(Part(select, "Tabs/MaleTab"));
    Choose("MalePage", 1);
    TypeName(select, "Rosalind");
    Answer("PUT", "account", 200);
    Answer("PUT", "avatar/default/201", 404);
    Press(Part(select, "UpdateButton"));
    EXPECT_EQ(MessageContent(), "Not now");
    EXPECT_TRUE(Shown(PopupName::SelectAvatar)) << "the popup stays";
    EXPECT_TRUE(Marked("MalePage", 1)) << "with the choice";
    EXPECT_EQ(account->Profile()->Name(), "Rosalind") << "the name went on its own";
    Popups().HidePopup(PopupName::Message, true);
    Frames(20);

    Answer("PUT", "avatar/default/201", 200, "ok");
    // Must be ready before the press, since an accepted avatar leads straight to fetching the own
    // one.
    Answer("GET", "avatar/me", 200, {{"image", "me.png"}, {"hasAvatar", true}});
    Press(Part(select, "UpdateButton"));
    // Added to the 40 frames in Press, to leave room for the follow-up request and the closing.
    Frames(40);
    EXPECT_FALSE(Shown(PopupName::SelectAvatar));
    EXPECT_TRUE(Requested("GET", "avatar/me"));
    EXPECT_TRUE(avatars->HasAvatar());
    // One acceptance from two presses: the refused attempt isn't counted, and closing after
    // success isn't counted as a cancel.
    EXPECT_EQ(AnalyticsCount("info_update_accept"), 1);
    EXPECT_EQ(AnalyticsCount("info_update_cancel"), 0);
}

TEST_F(ChoicePopupsTest, TheDefaultsAreAskedUntilOnceReceivedAndEachShowingStartsEmpty) {
    Answer("GET", "avatar/default", 500);
    Open(PopupName::SelectAvatar);
    Popups().HideAll();
    Frames(40);
    EXPECT_FALSE(select->IsInit());
    EXPECT_EQ(ShownCells("FemalePage"), 0) << "a failed load leaves the pages empty";

    OpenSelect();
    // The failed request and this one make two. The total must stay at two when the popup is
    // opened a third time below.
    EXPECT_EQ(RequestsTo("GET", "avatar/default").size(), 2u) << "asked again after the failure";
    Choose("FemalePage", 0);
    TypeName(select, "Rosalind");
    Press(Part(select, "CloseButton"));
    Frames(40);
    EXPECT_FALSE(Shown(PopupName::SelectAvatar));
    // The popup has been hidden twice by now, but the earlier HideAll adds no cancel; the close
    // button does.
    EXPECT_EQ(AnalyticsCount("info_update_cancel"), 1);

    Open(PopupName::SelectAvatar);
    EXPECT_EQ(RequestsTo("GET", "avatar/default").size(), 2u) << "placed once, not asked again";
    // The placed avatars outlast the closing, while the mark, the selection and the name are
    // reset.
    EXPECT_EQ(ShownCells("FemalePage"), 3);
    EXPECT_FALSE(Marked("FemalePage", 0));
    EXPECT_EQ(select->Selected(), nullptr);
    EXPECT_EQ(Part(select, "NameInput").GetComponent<Engine::Gui::InputField>()->Text(), "");
    EXPECT_FALSE(UpdateEnabled());
}

TEST_F(ChoicePopupsTest, TheProfileFormNeedsALongEnoughNameAndAGenderNotTappedOff) {
    struct Case {
        std::string name;
        std::vector<std::string> taps;
        std::string banner;
        bool errorSymbol;
        bool sent;
    };
    // Leaving the gender untouched is accepted; only one tapped on and off again is refused. When
    // name and gender are both wrong, the last message is about the name, and the error symbol
    // goes with name errors only.
    const std::vector<Case> cases{
        {"Rosie", {}, "The name needs 6 letters", true, false},
        {"Rosali", {}, "", false, true},
        {"Rosali", {"Male"}, "", false, true},
        {"Rosali", {"Male", "Male"}, "Pick a gender", false, false},
        {"Rosali", {"Male", "Female"}, "", false, true},
        {"Rosie", {"Male", "Male"}, "The name needs 6 letters", true, false},
    };
    Answer("PUT", "account", 200);
    for (const Case& c : cases) {
        const auto names = RequestsTo("PUT", "account").size();
        banner->messages.clear();
        // Opening must start with fresh toggles. If Male were carried over from the third case,
        // the two taps of the fourth would switch it off and on again, and the form would be sent.
        Open(PopupName::UpdateProfile);
        for (const std::string& toggle : c.taps) Press(Part(update, "SelectGender/Toggles/" + toggle));
        TypeName(update, c.name);
        Press(Part(update, "UpdateButton"));
        // Several cases share the name "Rosali", so the tap count is added to tell failures apart.
        const std::string name = c.name + " after " + std::to_string(c.taps.size()) + " taps";
        EXPECT_EQ(banner->messages.empty() ? "" : banner->messages.back(), c.banner) << name;
        EXPECT_EQ(UiDriver::IsShown(Part(update, "ErrorSymbol")), c.errorSymbol) << name;
        EXPECT_EQ(RequestsTo("PUT", "account").size() - names, c.sent ? 1u : 0u) << name;
        EXPECT_EQ(Shown(PopupName::UpdateProfile), !c.sent) << name << ": closed once the name is saved";
        EXPECT_FALSE(Shown(PopupName::Loading)) << name;
        // Also closes the form that a refused case leaves open, so the next case can open it anew.
        Popups().HideAll();
        Frames(40);
    }
}

TEST_F(ChoicePopupsTest, ARefusedNameEndsTheWaitAndKeepsTheFormOpen) {
    for (const int code : {400, 500}) {
        Answer("PUT", "account", code);
        const auto names = RequestsTo("PUT", "account").size();
        Open(PopupName::UpdateProfile);
        Press(Part(update, "SelectGender/Toggles/Female"));
        TypeName(update, "Rosalind");
        Press(Part(update, "UpdateButton"));
        // Waits for this round's own request: the second round begins with one already logged, so
        // it needs a count of two. If none is sent, the test stops here instead of checking a form
        // that never waited.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "account").size() > names; })) << code;
        Frames(2);
        // Both the count of pending loading requests and the popup itself are checked, since an
        // entry left in the count would mean that the wait had not been ended.
        EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0) << code;
        EXPECT_FALSE(Shown(PopupName::Loading)) << code;
        EXPECT_TRUE(Shown(PopupName::UpdateProfile)) << code;
        // The local profile changes only once the server accepts, so it still has the name from
        // sign-in.
        EXPECT_EQ(account->Profile()->Name(), "Marguerite Dupont") << code;
        Popups().HideAll();
        Frames(40);
    }
}

TEST_F(ChoicePopupsTest, TheProfileFormIsDrawn) {
    Open(PopupName::UpdateProfile);
    Press(Part(update, "SelectGender/Toggles/Female"));
    const std::string path = ui.Screenshot("update-profile-popup");
    EXPECT_FALSE(path.empty());
    // The same blue-over-red margin as for the active tab; the unchosen toggle is only required to
    // be fairly bright in red.
    const Engine::Color female = CentreOf(Part(update, "SelectGender/Toggles/Female"));
    EXPECT_GT(female.b, female.r + 0.3f) << "the chosen gender is marked";
    const Engine::Color male = CentreOf(Part(update, "SelectGender/Toggles/Male"));
    EXPECT_GT(male.r, 0.6f) << "the other is not";
    EXPECT_THAT(UiDriver::VisibleTexts(*update->GetGameObject()),
                testing::IsSupersetOf({"About you", "Your name", "Woman", "Man", "Save"}));
}

} // namespace
