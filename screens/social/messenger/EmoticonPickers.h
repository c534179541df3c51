#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/text/ChatTexts.h"
#include "ui/widgets/TabGroup.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class InputField;
class ScrollRect;
}

namespace Com::Ombrix::View::Popup::Messenger {

// One emoticon of a list: the picture of its configuration with the picture's own button.
class EmoticonButton : public BaseView {
public:
    using Action = std::function<void(const std::string&)>;

    void UpdateData(const Emoticon& emoticon, Action onClick);
    void CreateEmoticon(const Engine::Prefab& picture);

    float _scaleFactor = 1;
    std::string _emoticonCode;
    Action _onClickEmoticon;
    Engine::Ref<EnhancedButton> _button;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// A grid of the configured emoticons that tells which code was tapped, and nothing more.
class EmoticonList : public BaseView {
public:
    std::shared_ptr<const EmoticonSettings> _settings;
    Engine::Prefab _baseEmoticonButton;
    Engine::Ref<Engine::Transform> _listParent;
    Base::Event<std::string> SelectEmoticonHandler;

protected:
    void Awake() override;
    void OnInit() override;

private:
    void OnClickEmoticon(const std::string& code);
};

// The base of the pickers over fixed buttons: they append the tapped code to Input.
class EmotionPanel : public BaseView {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;

    Engine::Ref<Engine::Gui::InputField> Input;
    Base::Event<> ClickEmoticonHandler;

protected:
    void OnClickEmoticon() { ClickEmoticonHandler.Raise(this); }
    static void Append(Engine::Gui::InputField* input, const std::string& code);
};

// The picker over an emoticon list; it always appends and always closes.
class AnimatedEmoticonPanel : public EmotionPanel {
public:
    void Show() override;
    void Hide() override;

    Engine::Ref<EnhancedButton> _closeButton;
    Engine::Ref<Engine::Gui::ScrollRect> _emotionBox;
    Engine::Ref<EmoticonList> _emoticonList;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSelectEmoticon(const void* sender, const std::string& code);
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// The picker over named buttons: a button's whole name is its code.
class StaticEmoticonPanel : public EmotionPanel {
public:
    void Show() override;
    void Hide() override;

    std::vector<Engine::Ref<EnhancedButton>> Emotions;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<Engine::Gui::ScrollRect> EmotionBox;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClickEmotion(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

// The messenger's picker: a button's name up to its first "_" is its code, and the code goes with
// the event.
class DornvaleEmotionPanel : public View::Component::Tab::TabContent {
public:
    struct EmoticonClickEventArgs : Base::EventArgs {
        explicit EmoticonClickEventArgs(std::string symbol) : Symbol(std::move(symbol)) {}
        std::string Symbol;
    };

    void Show() override;
    void Hide() override;
    static std::string GetEmoName(const Engine::GameObject& button);

    Engine::Ref<Engine::Gui::InputField> Input;
    std::vector<Engine::Ref<EnhancedButton>> Emotions;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<Engine::Gui::ScrollRect> EmotionBox;
    Base::Event<EmoticonClickEventArgs> ClickEmoticonHandler;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClickEmotion(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickCloseButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    static void Append(Engine::Gui::InputField* input, const std::string& code);
    bool _subscribed = false;
};

} // namespace Com::Ombrix::View::Popup::Messenger
