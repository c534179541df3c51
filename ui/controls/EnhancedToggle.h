#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"

#include <vector>

namespace Engine::Gui {
class CanvasGroup;
}

namespace Com::Ombrix::View {

// Shows whether its toggle is selected by the alpha of its object's canvas group: hidden until a
// value is first set.
class ToggleCheckMark : public Engine::Behaviour {
public:
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value);

protected:
    void Awake() override;
    virtual void OnValueChange(bool value);

    Engine::Gui::CanvasGroup* Group();

private:
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
    bool _isEnabled = false;
    bool _valueSet = false;
};

// A check mark that stays visible, dimmed, while off.
class AlphaToggleCheckMark : public ToggleCheckMark {
public:
    float _onAlpha = 1.0f;
    float _offAlpha = 0.5f;

protected:
    void OnValueChange(bool value) override;
};

// A selectable entry that reports taps and leaves its selection to its owner (a group or a screen).
class EnhancedToggle : public Engine::Behaviour, public Engine::Gui::IPointerClickHandler {
public:
    bool IsSelected() const { return _isSelected; }
    // The check mark follows.
    void SetIsSelected(bool value);

    void OnPointerClick(Engine::Gui::PointerEventData& eventData) override;

    Base::Event<EnhancedToggle*> ClickToggleHandler;
    Base::Event<> ClickHandler;

protected:
    void OnEnable() override;

private:
    Engine::Ref<ToggleCheckMark> _checkMark;
    bool _isSelected = false;
};

// Keeps at most one of its toggles selected: a tap selects a toggle, a tap on the selected one
// clears the selection. Disabling the group clears it silently.
class EnhancedToggleGroup : public BaseView {
public:
    int SelectedIndex() const { return _selectedIndex; }
    void OnSelectIndex(int index) { SelectIndexHandler.Raise(this, index); }

    // The index selected after a tap, -1 for none.
    Base::Event<int> SelectIndexHandler;

    // Scene data; when empty, the toggles among the group's children.
    std::vector<Engine::Ref<EnhancedToggle>> _toggles;
    int _togglesCount = 0;

protected:
    void Start() override;
    void OnDisable() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickToggle(const void* sender, EnhancedToggle* const& toggle);
    int Count() const;

    int _selectedIndex = -1;
};

} // namespace Com::Ombrix::View
