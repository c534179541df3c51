#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View {

// The base of the lobby's bottom button bar. It starts hidden; its buttons answer only between
// Show and Hide, because only then are they subscribed.
class BottomBar : public BaseView {
public:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    virtual void Show();
    // The flag is for derived bars; the base hides at once either way.
    virtual void Hide(bool immediately);

    Engine::Ref<Engine::Gui::RectTransform> ShowPosition;
    Engine::Ref<Engine::Gui::RectTransform> HidePosition;
    Engine::Ref<Engine::Gui::RectTransform> _root;
    Engine::Ref<EnhancedButton> _questButton;
    Engine::Ref<EnhancedButton> _minigamesButton;
    Engine::Ref<EnhancedButton> _leagueButton;
    Engine::Ref<EnhancedButton> _inboxButton;  // optional

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnLeagueClick(const void* sender, const ClickArgs& args);
    void OnQuestClick(const void* sender, const ClickArgs& args);
    void OnMinigamesClick(const void* sender, const ClickArgs& args);
    void OnInboxClick(const void* sender, const ClickArgs& args);
};

// Turns any button into the entry of the avatar shop, or of the avatar choice for a player who has
// no avatar yet.
class AvatarShopButtonComponent : public Engine::Behaviour {
public:
    Engine::Ref<EnhancedButton> _button;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// Opens the popup when the device has a connection, else shows the network error.
void ShowPopupWhenOnline(PopupName name);

// The bar with its league, quest, mini-games and inbox buttons, hidden below the screen's edge.
Engine::GameObject* BuildBottomBar(Engine::Transform* parent);

} // namespace Com::Ombrix::View
