/*
 * Prepares the profile popup for its tests and gives them short helpers for answering requests,
 * opening the popup and reaching its parts by path. The constructor replaces the popup, wires the
 * avatar manager into the web service and signs in, in that order, so a test body starts with
 * everything in place. Paths are relative to the popup's "Content" object, and the helpers look a
 * part up anew on each call instead of keeping pointers to it.
 */
#pragma once

#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/social/inbox/SocialPrefabs.h"
#include "screens/social/profile/ProfilePopup.h"
#include "ui/controls/EnhancedButton.h"

#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/controls/InputField.h"

namespace Testing {

namespace Profile = Com::Ombrix::View::Popup::Profile;

// Any id that differs from the signed-in account's; the tests build request paths from it.
constexpr int Other = 7;

// The controller signed in as account 42 over the fake REST server, with the profile popup built
// from its registered prefab in place of the stand-in, played through the UI driver.
class ProfileScene : public ControllerFixture {
protected:
    ProfileScene() {
        Translate({{"PROFILE_TAB", "Profile"}, {"SETTING_TAB", "Settings"}, {"PROFILE_WINS", "Wins"},
                   {"PROFILE_WIN_RATE", "Win rate"}, {"PROFILE_LEAGUE_POINTS", "Points"}, {"PROFILE_AVATAR_SHOP", "Avatars"},
                   {"FORM_VALIDATION_MIN_LENGTH", "{0} needs {1} letters"},
                   {"FORM_VALIDATION_FIELD_NAME", "The name"}});
        Engine::Transform* popups = popupCanvas->GetTransform();
        // The old popup is found through the registry, so its object is destroyed before the entry
        // is removed; the name is then free for the real popup.
        Engine::Object::Destroy(Popups().RetrieveModule(PopupName::Profile)->GetGameObject());
        Popups().RemovePopup(PopupName::Profile);
        // The prefab has to be registered before it can be fetched by name on the next line.
        Com::Ombrix::View::Popup::RegisterSocialPrefabs();
        Engine::GameObject* object = Engine::Object::Instantiate(Engine::Prefabs::Get("ProfilePopup"), popups);
        popup = object->GetComponent<Profile::UserProfilePopup>();
        popup->HasShadow = false;
        popup->HasSound = false;
        Popups().AddPopup(popup);
        // Buttons of the page can lead to these popups, so each name gets a plain test popup to
        // open.
        for (const PopupName name : {PopupName::SelectAvatar, PopupName::AvatarShop}) {
            TestPopup* standIn = AddPopup(name);
            standIn->HasShadow = false;
            Popups().AddPopup(standIn);
        }
        Frames(1);

        namespace WS = Com::Ombrix::WebService;
        // The service is bound before the manager is injected, since injection can only hand out
        // what is bound.
        container->Bind<WS::Avatar::IAvatarService>().AsSingle<WS::Avatar::AvatarService>();
        container->Inject(avatars);
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, avatars});

        // Set before signing in, so that the own account can be answered from then on. The name is
        // longer than the label allows, which lets the tests tell the full name from the shortened
        // one.
        Answer("GET", "app/account", 200, {{"id", AccountId}, {"name", "Marguerite Dupont"}, {"createTime", 0}});
        StartSignedIn();
        Popups().HideAllLoading();
    }

    // The 40 frames give the popup time to settle after loading. A failed ASSERT in here leaves
    // only this helper: the test is marked as failed but goes on.
    void Open(std::any data = {}) {
        Popups().ShowPopup(PopupName::Profile, std::move(data));
        ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
        Frames(40);
    }
    void Stats(int accountId, int code, nlohmann::json data = nlohmann::json::object()) {
        Answer("GET", "stats/" + std::to_string(accountId), code, std::move(data));
    }
    // The path must name an existing part, hidden or not, since the result is dereferenced at
    // once.
    Engine::GameObject& Part(const std::string& path) {
        return *UiDriver::Find(*popup->GetGameObject(), "Content/" + path);
    }
    // A part without a text and one with an empty text both give "".
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    bool Shows(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    void Press(const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(path))) << path;
        Frames(40);
    }
    // Clear of the caption, which starts at the left.
    Engine::Color RightEdge(const Engine::GameObject& object) {
        // Four pixels in from the right, at half the height: a part at x 100 and 80 wide is
        // sampled at x 176.
        const auto rect = UiDriver::ScreenRectOf(object);
        return ui.PixelAt(Engine::Vector2{rect.x + rect.width - 4, rect.y + rect.height / 2});
    }
    Profile::ProfileTab& Tab() { return *popup->Tab; }
    Engine::Gui::InputField& NameInput() { return *Part(NamePath + "/Input").GetComponent<Engine::Gui::InputField>(); }

    // Page ends in a slash and NamePath does not, so parts are appended as "Wins/Value" to one and
    // "/Label" to the other.
    const std::string Page = "Pages/ProfileTab/";
    const std::string NamePath = "Pages/ProfileTab/PlayerName";
    Profile::UserProfilePopup* popup = nullptr;
    // Created before the constructor's body runs, which injects it and passes it on as a module.
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatars =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
};

} // namespace Testing
