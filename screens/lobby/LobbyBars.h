#pragma once

#include "ui/bar/BottomBar.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class AnimatedLabel;
class LeagueMedal;
class PiggyBankWidget;
class PlayerAvatar;
}
namespace Com::Ombrix::WebService::Credit {
struct UpdateCreditEventArgs;
struct ChipLoadedArgs;
}
namespace Com::Ombrix::WebService::Account {
struct NameUpdatedArgs;
}
namespace Com::Ombrix::WebService::Avatar {
struct AvatarAccountLoadedArgs;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
}

namespace Com::Ombrix::View {

// The lobby's top bar: the player's picture, name and chips, the profile and the chip shop. It
// follows its sources only while shown.
class TopBar : public BaseView {
public:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    static constexpr int MAX_NAME_NUMBER = 12;

    virtual void Show();
    // Always at once, whatever the flag.
    virtual void Hide(bool immediately);
    virtual void UpdateChip(int value);
    virtual void UpdateName(const std::string& name);
    virtual void UpdateAvatar(int accountId, const std::string& avatarUrl);

    Engine::Ref<Engine::Gui::RectTransform> _showPosition;
    Engine::Ref<Engine::Gui::RectTransform> _hidePosition;
    Engine::Ref<Engine::Gui::RectTransform> Root;
    Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar> Avatar;  // optional
    Engine::Ref<Engine::Gui::RichTextLabel> NamePlayer;
    Engine::Ref<EnhancedButton> ProfileButton;
    Engine::Ref<::Com::Ombrix::View::Component::AnimatedLabel> ChipLabel;  // found among the children when absent
    Engine::Ref<EnhancedButton> BuyChipButton;
    Engine::Ref<::Com::Ombrix::View::Component::PiggyBankWidget> _piggyBank;

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

    virtual void OnAvatarLoaded(const WebService::Avatar::AvatarAccountLoadedArgs& e);
    virtual void OnLoadCredit(const WebService::Credit::ChipLoadedArgs& e);
    virtual void OnLoadProfile();
    virtual void OnUpdateName(const WebService::Account::NameUpdatedArgs& e);
    virtual void OnClickGetChipButtonHandler();
    virtual void OnClickProfileButtonHandler();
    virtual void OnChipUpdated(const WebService::Credit::UpdateCreditEventArgs& e);

    void MoveRoot(float y, float time, bool eased);

private:
    // The events come through these, so a derived bar's overrides are the ones that run.
    void AvatarLoaded(const void*, const WebService::Avatar::AvatarAccountLoadedArgs& e) { OnAvatarLoaded(e); }
    void CreditLoaded(const void*, const WebService::Credit::ChipLoadedArgs& e) { OnLoadCredit(e); }
    void ProfileLoaded(const void*, const Base::EventArgs&) { OnLoadProfile(); }
    void NameUpdated(const void*, const WebService::Account::NameUpdatedArgs& e) { OnUpdateName(e); }
    void ChipUpdated(const void*, const WebService::Credit::UpdateCreditEventArgs& e) { OnChipUpdated(e); }
    void ChipClicked(const void*, const ClickArgs&) { OnClickGetChipButtonHandler(); }
    void ProfileClicked(const void*, const ClickArgs&) { OnClickProfileButtonHandler(); }
};

} // namespace Com::Ombrix::View

namespace Com::Ombrix::Dornvale::View::Intro {

class DornvalePromotionButton;

// The product's top bar: adds the league medal and the special-offer button, and slides in.
class DornvaleTopBar : public Com::Ombrix::View::TopBar {
public:
    void Show() override;
    void UpdateUI();
    virtual void UpdateMedal();
    virtual void ResetLeagueMedal();

    Engine::Ref<Com::Ombrix::View::Component::LeagueMedal> _medal;  // optional
    Engine::Ref<DornvalePromotionButton> _promotionBtn;                       // optional

protected:
    void OnInit() override;
    void OnAvatarLoaded(const Com::Ombrix::WebService::Avatar::AvatarAccountLoadedArgs& e) override;
    void OnLoadProfile() override;
};

// The product's bottom bar: the slot machine's jackpot and the slot, avatar-shop and messenger
// entries. The jackpot polling stops while the player sits at a table.
class DornvaleBottomBar : public Com::Ombrix::View::BottomBar {
public:
    void Show() override;
    void Hide(bool immediately) override;

    Engine::Ref<Com::Ombrix::View::EnhancedButton> _slotButton;
    Engine::Ref<Com::Ombrix::View::EnhancedButton> _avatarShopBtn;
    Engine::Ref<Com::Ombrix::View::EnhancedButton> _messengerbtn;
    Engine::Ref<Engine::Gui::RichTextLabel> _slotTxt;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;
    void OnSlotClick(const void*, const ClickArgs&);
    void OnAvatarShopClick(const void*, const ClickArgs&);
    void OnMessengerClick(const void*, const ClickArgs&);
    void OnJackpotUpdate(const void*, const int& jackpot);
    void OnSlotConfigLoaded(const void*, const Base::EventArgs&);
    void OnTableJoin(const void*, const Base::EventArgs&);
    void OnTableLeave(const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs&);
    void ShowJackpot(int jackpot);
};

// The bars as the lobby places them: the top one along the screen's top edge, the bottom one along
// its bottom edge, each hidden beyond its edge until shown.
DornvaleTopBar* BuildDornvaleTopBar(Engine::Transform* parent);
DornvaleBottomBar* BuildDornvaleBottomBar(Engine::Transform* parent);

} // namespace Com::Ombrix::Dornvale::View::Intro
