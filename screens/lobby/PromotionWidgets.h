#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View {
class SwitchingPanel;
}
namespace Com::Ombrix::WebService::Promotion {
class PromotionPackage;
struct CheckAvailableArgs;
struct PromotionEventArgs;
}
namespace Com::Ombrix::Data {
struct DisconnectEventArgs;
}

namespace Com::Ombrix::View::Intro {

// The countdown of an offer: "hh:mm:ss" under a day, else the days-and-hours text.
std::string PromotionTimeString(Base::TimeSpan time);

// The badge of shop offers the player has not opened yet; it switches itself on and off.
class PromotionCounter : public BaseView {
public:
    void UpdatePercent();

    Engine::Ref<Engine::Gui::RichTextLabel> _percent;
    Engine::Ref<Engine::GameObject> _root;

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPromotionsChanged(const void*, const Base::EventArgs&) { UpdatePercent(); }
    void OnPromotionRemoved(const void*, const WebService::Promotion::PromotionEventArgs&) { UpdatePercent(); }
    void OnSceneLoaded(const void*, const int& sceneId);
};

// The generic lobby's special-offer banner; it works without a host view.
class PromotionWidget : public BaseView {
public:
    void Show();
    void CheckPromotion();
    void Hide();

    Engine::Ref<SwitchingPanel> _switchingPanel;
    Engine::Ref<EnhancedButton> _openPromotionButton;
    Engine::Ref<Engine::Gui::RichTextLabel> CountDown;
    Engine::Ref<Engine::Gui::RichTextLabel> Rate;

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

public:
    // The offer and connection events it follows.
    void OnCheck(const void*, const Base::EventArgs&) { CheckPromotion(); }
    void OnClosed(const void*, const Base::EventArgs&) { Hide(); }
    void OnDisconnect(const void*, const Data::DisconnectEventArgs&) { Hide(); }
    void OnCountDown(const void*, const Base::EventArgs&);

private:
    void OnCheckAvailable(const void*, const WebService::Promotion::CheckAvailableArgs& e);
    void OnOpen(const void*, const EnhancedButton::PointerEventDataEventArgs&);

    std::shared_ptr<WebService::Promotion::PromotionPackage> _specialPromotion;
};

} // namespace Com::Ombrix::View::Intro

namespace Com::Ombrix::Dornvale::View::Intro {

// The top bar's special-offer button: open with the offer's rate and countdown while the module
// holds a special offer and the game server is connected, closed otherwise.
class DornvalePromotionButton : public Com::Ombrix::View::BaseView {
public:
    void SetState(bool isOpen);
    void CheckPromotion();
    void Hide() { SetState(false); }
    bool IsOpen() const { return _isOpen; }

    Engine::Ref<Com::Ombrix::View::EnhancedButton> _openPromotionBtn;
    Engine::Ref<Engine::Gui::RichTextLabel> _countDownTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _rateTxt;
    Engine::Ref<Engine::GameObject> _openObj;
    Engine::Ref<Engine::GameObject> _closeObj;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

public:
    // The offer and connection events it follows.
    void OnCheck(const void*, const Base::EventArgs&) { CheckPromotion(); }
    void OnClosed(const void*, const Base::EventArgs&) { SetState(false); }
    void OnDisconnect(const void*, const Com::Ombrix::Data::DisconnectEventArgs&) { SetState(false); }
    void OnCountDown(const void*, const Base::EventArgs&);

private:
    void OnOpen(const void*, const Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs&);

    std::shared_ptr<Com::Ombrix::WebService::Promotion::PromotionPackage> _specialPromotion;
    bool _isOpen = true;
};

DornvalePromotionButton* BuildDornvalePromotionButton(Engine::Transform* parent, Engine::Vector2 position);

} // namespace Com::Ombrix::Dornvale::View::Intro
