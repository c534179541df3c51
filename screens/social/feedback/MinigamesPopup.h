#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup::Inbox {

// The lobby's mini-games: the slot machine, handed over to its own popup, and the free chips of the
// timed reward, claimed once an advertisement has been watched. It keeps no state: the amount is
// the reward module's, whether an ad is ready the adapter's.
class MinigamesPopup final : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Minigames; }

    Engine::Ref<EnhancedButton> _playSlotButton;
    Engine::Ref<EnhancedButton> _playAdsButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _playAdsLabel;
    Engine::Ref<Engine::GameObject> _adsReward;
    Engine::Ref<Engine::Gui::RichTextLabel> _adsRewardLabel;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClickPlaySlot(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickPlayAds(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnRewardChanged(const void* sender, const Base::EventArgs& args);
    void OnAdsLoaded(const void* sender, const Base::EventArgs& args);
    void OnAdsClosed(const void* sender, const Base::EventArgs& args);
    void UpdateAdsReward();
    void ShowAds();
    void ShowAdsUnavailableMessage();
    void SetAdsButton(bool enabled);
};

Engine::GameObject* BuildMinigamesPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Inbox
