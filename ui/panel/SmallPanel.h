#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <vector>

namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View {

// A pop-out panel with an open button (which toggles it) and a close button.
class SmallPanel : public Engine::Behaviour {
public:
    void Show();
    void Hide();
    bool IsOpen() const;

    std::function<void(SmallPanel*)> ShowHandler;
    Engine::Ref<EnhancedButton> _openButton;
    Engine::Ref<EnhancedButton> _closeButton;
    Engine::Ref<Engine::Gui::RectTransform> _panel;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnCloseClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// Keeps at most one of its panels open.
class SmallPanelGroup : public BaseView {
public:
    void HideAll();

    std::vector<Engine::Ref<SmallPanel>> _smallPanels;

protected:
    void Start() override { AddEvent(); }
    void OnAddEvent() override;

private:
    void OnPanelShown(SmallPanel* shown);
};

} // namespace Com::Ombrix::View
