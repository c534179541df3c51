#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <any>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RawImage;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View::Component::Tab {

// A page of a tab bar. Pages override Reset to clear themselves.
class TabContent : public BaseView {
public:
    virtual void Show();
    virtual void Hide();
    virtual void Dispose();
    virtual void Reset() {}
};

// A tab button: it shows its active or normal colours and asks its group to be selected.
class TabElement : public Engine::Behaviour {
public:
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    const std::any& Value() const { return _value; }
    void SetValue(std::any value) { _value = std::move(value); }
    std::string Label() const;
    void SetLabel(const std::string& label);
    bool Visibility() const;
    void SetVisibility(bool visible);
    void SetIsActive(bool active) { isActive = active; }

    // The inactive colours.
    void Init();
    // Re-applies the colours of the current state; the arguments are not used.
    void ChangeState(bool value = false, bool force = false);

    virtual void OnClickHandler();
    virtual void Dispose();

    // The button that selects the tab; hooked up as soon as it is set, whether before or after the
    // tab wakes, and only once.
    EnhancedButton* Button() const { return _button.Get(); }
    void SetButton(EnhancedButton* button);

    bool DoNotDispose = false;
    bool _useIconImageColor = false;
    Engine::Color NormalColor = Engine::Color::White();
    Engine::Color ActiveColor = Engine::Color::White();
    Engine::Color TabIconNormal = Engine::Color::White();
    Engine::Color TabIconActive = Engine::Color::White();
    Engine::Color TextNormalColor = Engine::Color::White();
    Engine::Color TextActiveColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::Image> TabImage;
    Engine::Ref<Engine::Gui::Text> TabText;
    Engine::Ref<Engine::Gui::RichTextLabel> TabTextNew;
    Engine::Ref<Engine::Gui::RawImage> TabIcon;
    Engine::Ref<Engine::Gui::Image> TabIconImage;
    Base::Event<> ActiveHandler;
    bool isActive = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnButtonState(const void* sender, const Base::EventArgs& args) { ChangeState(); }
    // Moves the handlers from the button hooked up so far to the current one.
    void HookButton();

    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<EnhancedButton> _hookedButton;

    int _index = 0;
    std::any _value;
    Engine::Ref<Engine::Gui::Image> _mainTabImage;
    std::string _label;
};

// Tab i selects page i: the old tab and page are put back, the new ones shown, then listeners told.
class TabGroup : public Engine::Behaviour {
public:
    int Index() const { return _index; }
    // Nothing, not even the event, for an index out of range or the one already selected.
    void SetIndex(int index);
    // None when nothing is selected or the selection is past the list.
    const std::any* IndexValue() const;
    TabContent* CurrentContent() const;
    std::string CurrentLabel() const;

    // Forget the selection; Reset also puts every tab and page back.
    void Reset();
    void RemoveAll();
    void OnHideContent() { _index = -1; }
    void AddTab(TabElement* tab);
    void AddContent(TabContent* content) { TabContents.emplace_back(content); }
    void ActiveTab(int index) { SetTabShown(index, true); }
    void DeactiveTab(int index) { SetTabShown(index, false); }

    virtual void OnChangeHandler() { ChangeHandler.Raise(this); }
    virtual void Init();

    std::vector<Engine::Ref<TabElement>> Tabs;
    // Entries may be empty; page i belongs to tab i.
    std::vector<Engine::Ref<TabContent>> TabContents;
    Base::Event<> ChangeHandler;

protected:
    void Start() override { Init(); }
    void OnDestroy() override;

private:
    void OnTabActive(const void* sender, const Base::EventArgs& args);
    void SetTabShown(int index, bool shown);
    TabContent* ContentAt(int index) const;

    bool _initialized = false;
    int _index = -1;
};

// Writes the translation key of the selected tab into a localize variable, so a title elsewhere
// follows the tab.
class TabTitleLocalize : public Engine::Behaviour {
public:
    void SetLocalize();

    std::vector<std::string> Keys;
    std::string LocalizeVariable;
    std::string DefaultKey;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChange(const void* sender, const Base::EventArgs& args) { SetLocalize(); }

    Engine::Ref<TabGroup> _tabGroup;
};

} // namespace Com::Ombrix::View::Component::Tab
