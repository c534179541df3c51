/*
 * Lays out the profile screen as a sliding popup around one profile page. UserProfilePopup holds
 * the tab group and a direct reference to its ProfileTab. That tab keeps the shown account's id
 * and takes a player's data through its Update methods. The player name on the page is a
 * SwitchItemProfile, which talks to its owner through three std::function hooks; their signatures
 * match the tab's private name handlers. TestModeSwitch keeps its own press count and is not
 * referred to by the other classes here.
 */
#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/controls/ValueArgs.h"

#include <functional>
#include <string>

namespace Engine {
// Forward declarations are enough for the references and signatures below. A source file that
// calls through one of these references has to include the header that defines the class.
class GameObject;
class Transform;
}
namespace Engine::Gui {
class InputField;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueMedal;
class SwitchAvatar;
}
namespace Com::Ombrix::WebService::Account {
class Profile;
class PlayerProfileLoadedArgs;
struct NameUpdatedArgs;
}
namespace Com::Ombrix::WebService::Statistics {
class StatisticsInfo;
struct StatisticsLoadedArgs;
}
namespace Com::Ombrix::WebService::Avatar {
struct AvatarAccountLoadedArgs;
}

namespace Com::Ombrix::View::Popup::Profile {

class AddFriendComponent;
class FriendRequestComponent;
class RemoveFriendComponent;

// A player's identity, as the screens that open the profile hand it over.
class UserProfile {
public:
    // The strings are taken by value and moved into the members, so a caller that passes
    // temporaries pays for no extra copy. Name, avatar and Facebook id are all strings, so the
    // compiler does not notice swapped arguments.
    UserProfile(int accountId, std::string name, std::string avatar, std::string facebookId)
        : AccountId(accountId), Name(std::move(name)), Avatar(std::move(avatar)), FacebookId(std::move(facebookId)) {}

    int AccountId = 0;
    std::string Name;
    std::string Avatar;
    // May be empty.
    std::string FacebookId;
};

// A label that turns into a text input while the player edits it.
class SwitchItemProfile : public BaseView {
public:
    static constexpr int MAX_TEXT_NUM = 12;

    // Keeps the full value; the label shows it shortened.
    void SetText(const std::string& value);
    // The reference points at the member itself, so it follows later changes and ends with the
    // view. Copy it to keep a value.
    const std::string& Text() const { return _text; }
    bool IsError() const;
    void SetIsError(bool error);
    void UpdateState(bool hideAllButton);
    void SwitchMode(bool isEditor);
    void Reset();
    void UpdateSaveBtnState(const std::string& text);
    bool IsEditing() const { return _editing; }

    Engine::Ref<Engine::Gui::RichTextLabel> Label;
    Engine::Ref<Engine::Gui::InputField> Input;
    Engine::Ref<EnhancedButton> SaveButton;
    Engine::Ref<EnhancedButton> EditButton;
    Engine::Ref<Engine::GameObject> ErrorObject;
    Engine::Ref<Engine::GameObject> _backgroundObj;

    // The owner's say in an edit: the first two hooks answer with a bool, the last only receives
    // the text. Calling an empty std::function throws std::bad_function_call, so a hook has to be
    // tested before use unless it is known to be set.
    std::function<bool()> BeforeEditFieldHandler;
    std::function<bool(const std::string&)> OnValidateHandler;
    std::function<void(const std::string&)> SubmitFieldHandler;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickEdit(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickSave(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnInputChanged(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);

    // The full value lives here and not in the label, since the label's shortened text could not
    // be turned back into it.
    std::string _text;
    bool _editing = false;
};

// Twenty presses and every later one turn the test portal flag on.
class TestModeSwitch : public BaseView {
public:
    static constexpr int TEST_TRIGGER = 20;

    int Count() const { return _count; }

    Engine::Ref<EnhancedButton> _button;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPress(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    // Belongs to this one instance and starts at 0, so presses made on an earlier view do not
    // count towards TEST_TRIGGER.
    int _count = 0;
};

// The profile page: a player's picture, name, id, league medal and points, wins and win rate.
class ProfileTab : public Component::Tab::TabContent {
public:
    static constexpr int MINIMUM_NAME_LENGHT = 6;
    // Unlike the constant above, this is an ordinary member: each tab has its own copy, and it can
    // be reassigned at run time.
    std::string DEFAULT_RANK_POINT_TEXT;

    void Show() override;
    void Hide() override;
    void Reset() override;

    // The avatar comes before the Facebook id here, while UpdateProfile takes them the other way
    // round. Both are strings, so a mix-up still compiles.
    void UpdateData(int accountId, const std::string& name, const std::string& avatar,
                    const std::string& facebookId, bool isSelfProfile);
    // Two overloads: one starts from a bare account id, the other from a profile the caller
    // already has.
    void UpdateRankAndStats(int accountId);
    void UpdateRankAndStats(const WebService::Account::Profile& profile);
    void UpdateRank(int accountId);
    // None: the statistics could not be loaded.
    void UpdateStats(const WebService::Statistics::StatisticsInfo* statistic);
    void UpdateProfile(const WebService::Account::Profile& profile, const std::string& facebookId,
                       const std::string& avatar);
    void ResetData();
    void OnClickAvatarShopButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    int AccountId() const { return _accountId; }

    Engine::Ref<Engine::Gui::RichTextLabel> _rankPointTxt;
    Engine::Ref<Engine::GameObject> _rankIconObj;
    Engine::Ref<Engine::Gui::RichTextLabel> _numWinTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _winRateTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _accountIdTxt;
    Engine::Ref<View::Component::LeagueMedal> _leagueMedal;
    Engine::Ref<SwitchItemProfile> PlayerNameItem;
    // The member and its class share a name, so the type has to stay qualified inside this class.
    Engine::Ref<View::Component::SwitchAvatar> SwitchAvatar;
    Engine::Ref<EnhancedButton> AvatarShopButton;
    Engine::Ref<FriendRequestComponent> _friendRequestComponent;
    Engine::Ref<AddFriendComponent> _addFriendComponent;
    Engine::Ref<RemoveFriendComponent> _removeFriendComponent;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void SetRankPoint(const std::string& text);
    // These three have the signatures of SubmitFieldHandler, OnValidateHandler and
    // BeforeEditFieldHandler in SwitchItemProfile.
    void OnSubmitName(const std::string& name);
    bool OnValidateName(const std::string& name);
    bool OnBeforeEditName();
    // The args name their account through AccountId(), which lets a listener tell the shown
    // player's answer from one requested for somebody else. They arrive by reference, so anything
    // needed after the call has to be copied.
    void OnRequestProfileComplete(const void* sender, const WebService::Account::PlayerProfileLoadedArgs& e);
    void OnLoadProfile(const void* sender, const Base::EventArgs& e);
    void OnNameUpdated(const void* sender, const WebService::Account::NameUpdatedArgs& e);
    void OnLoadFullDivision(const void* sender, const Base::EventArgs& e);
    void OnStatsLoaded(const void* sender, const WebService::Statistics::StatisticsLoadedArgs& e);
    void OnAvatarLoaded(const void* sender, const WebService::Avatar::AvatarAccountLoadedArgs& e);
    bool IsOwnAccount() const;
    // The friend actions, for the shown player; null ones are skipped.
    template <class F> void ForEachFriendComponent(F&& action);

    // Starts at -1, the same starting value the medal widgets use while they wait for no account.
    int _accountId = -1;
};

// The player's profile: without data the own one with its tabs (profile, settings) and the name
// editable; with another player's identity that player alone.
class UserProfilePopup final : public BasePopup {
public:
    static constexpr int PROFILE_TAB_INDEX = 0;

    PopupName Name() const override { return PopupName::Profile; }
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }

    Engine::Ref<View::Component::Tab::TabGroup> _tabGroup;
    Engine::Ref<ProfileTab> Tab;

protected:
    void OnShow() override;
    void OnHideComplete() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnTabIndexChanged(const void* sender, const Base::EventArgs& e);
};

// Gives back a plain pointer, so the type itself says nothing about who owns the object.
Engine::GameObject* BuildProfilePopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Profile
