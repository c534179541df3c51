/*
 * Lets the player pick an emoticon and appends its code to a chat input field. EmoticonList builds
 * one EmoticonButton for each configured emoticon and raises an event with the chosen code, which
 * AnimatedEmoticonPanel handles. StaticEmoticonPanel and DornvaleEmotionPanel instead use buttons
 * placed beforehand and take the code from the clicked object's name. In the panels a pick first
 * changes the text, then may hide the panel, and is announced last. Click handlers attached in
 * Start stay until OnDestroy, through any showing and hiding.
 */
#include "screens/social/messenger/EmoticonPickers.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ScrollRect.h"

namespace Com::Ombrix::View::Popup::Messenger {

// ---- EmoticonButton

void EmoticonButton::UpdateData(const Emoticon& emoticon, Action onClick) {
    _emoticonCode = emoticon.codeName;
    _onClickEmoticon = std::move(onClick);
    CreateEmoticon(emoticon.emoticon);
}

void EmoticonButton::CreateEmoticon(const Engine::Prefab& picture) {
    // Has to precede the new _button below: OnRemoveEvent detaches from whichever button the field
    // holds, so the old one would otherwise stay attached.
    RemoveEvent();
    Engine::GameObject* copy = Engine::Object::Instantiate(picture, GetTransform());
    if (!copy) return;
    _button = copy->GetComponent<EnhancedButton>();
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    // Only width and height are scaled; depth stays at 1.
    copy->GetTransform()->SetLocalScale({_scaleFactor, _scaleFactor, 1});
    copy->SetActive(true);
    // Comes after _button is set, because OnAddEvent attaches to that field and does nothing when
    // the picture has no button.
    AddEvent();
}

void EmoticonButton::OnAddEvent() {
    if (_button) _button->ClickHandler.Add(this, &EmoticonButton::OnClick);
}

void EmoticonButton::OnRemoveEvent() {
    if (_button) _button->ClickHandler.Remove(this, &EmoticonButton::OnClick);
}

void EmoticonButton::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_onClickEmoticon) _onClickEmoticon(_emoticonCode);
}

// ---- EmoticonList

void EmoticonList::Awake() {
    BaseView::Awake();
    // The list initialises itself on waking, so no owner has to call Init for the buttons to
    // appear.
    Init();
}

void EmoticonList::OnInit() {
    // Without settings or a parent to hold the buttons, the list stays empty.
    if (!_settings || !_listParent) return;
    for (const Emoticon& emoticon : _settings->emoticon) {
        Engine::GameObject* copy = Engine::Object::Instantiate(_baseEmoticonButton, _listParent.Get());
        if (!copy) continue;
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        auto* button = copy->GetComponent<EmoticonButton>();
        if (!button) continue;
        Engine::Ref<EmoticonList> self = this;
        // The callback goes through a Ref that it tests at each click, instead of a bare pointer
        // to the list.
        button->UpdateData(emoticon, [self](const std::string& code) {
            if (self) self->OnClickEmoticon(code);
        });
        copy->SetActive(true);
    }
}

// The list knows nothing of input fields; whoever listens to the event decides what to do with the
// code.
void EmoticonList::OnClickEmoticon(const std::string& code) { SelectEmoticonHandler.Raise(this, code); }

// ---- EmotionPanel

void EmotionPanel::Append(Engine::Gui::InputField* input, const std::string& code) {
    // The code is added to whatever the field holds now, so several picks add up. The space keeps
    // it apart from the text before it: "hi" and code "abc" give "hi abc", and an empty field
    // becomes " abc".
    if (input) input->SetText(input->Text() + " " + code);
}

// ---- AnimatedEmoticonPanel

void AnimatedEmoticonPanel::Start() {
    BaseView::Start();
    if (_closeButton) _closeButton->ClickHandler.Add(this, &AnimatedEmoticonPanel::OnClickClose);
    if (_emoticonList) _emoticonList->SelectEmoticonHandler.Add(this, &AnimatedEmoticonPanel::OnSelectEmoticon);
}

void AnimatedEmoticonPanel::OnDestroy() {
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &AnimatedEmoticonPanel::OnClickClose);
    if (_emoticonList) _emoticonList->SelectEmoticonHandler.Remove(this, &AnimatedEmoticonPanel::OnSelectEmoticon);
    BaseView::OnDestroy();
}

void AnimatedEmoticonPanel::OnSelectEmoticon(const void*, const std::string& code) {
    Append(Input.Get(), code);
    Hide();
    // Runs last, when the input already holds the code and the panel is hidden.
    OnClickEmoticon();
}

void AnimatedEmoticonPanel::Show() {
    AddEvent();
    GetGameObject()->SetActive(true);
    // Each opening resets the scroll position instead of resuming where the player left it.
    if (_emotionBox) _emotionBox->SetVerticalNormalizedPosition(1);
}

void AnimatedEmoticonPanel::Hide() {
    GetGameObject()->SetActive(false);
    RemoveEvent();
}

// Closing by the button ends in the same state as Hide, without touching the input or calling
// OnClickEmoticon.
void AnimatedEmoticonPanel::OnClickClose(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    RemoveEvent();
    GetGameObject()->SetActive(false);
}

// ---- StaticEmoticonPanel

void StaticEmoticonPanel::Start() {
    BaseView::Start();
    // One handler serves all the buttons and tells them apart by the sender.
    for (const auto& button : Emotions)
        if (button) button->ClickHandler.Add(this, &StaticEmoticonPanel::OnClickEmotion);
    if (CloseButton) CloseButton->ClickHandler.Add(this, &StaticEmoticonPanel::OnClickClose);
}

void StaticEmoticonPanel::OnDestroy() {
    for (const auto& button : Emotions)
        if (button) button->ClickHandler.Remove(this, &StaticEmoticonPanel::OnClickEmotion);
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &StaticEmoticonPanel::OnClickClose);
    BaseView::OnDestroy();
}

void StaticEmoticonPanel::OnClickEmotion(const void* sender, const EnhancedButton::PointerEventDataEventArgs&) {
    // The cast from void* holds only if the sender is the EnhancedButton itself, so this handler
    // must be attached to nothing but such buttons.
    const auto* button = static_cast<const EnhancedButton*>(sender);
    // The whole object name is the code, so renaming a button's object changes the text it
    // inserts.
    Append(Input.Get(), button->GetGameObject()->Name());
    // A panel without a close button stays open after a pick, so the player can add several in a
    // row.
    if (CloseButton) Hide();
    OnClickEmoticon();
}

void StaticEmoticonPanel::Show() {
    AddEvent();
    GetGameObject()->SetActive(true);
    if (EmotionBox) EmotionBox->SetVerticalNormalizedPosition(1);
}

void StaticEmoticonPanel::Hide() {
    GetGameObject()->SetActive(false);
    RemoveEvent();
}

void StaticEmoticonPanel::OnClickClose(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    RemoveEvent();
    GetGameObject()->SetActive(false);
}

// ---- DornvaleEmotionPanel

std::string DornvaleEmotionPanel::GetEmoName(const Engine::GameObject& button) {
    const std::string& name = button.Name();
    // Keeps the part before the first underscore, so "smile_2" and "smile_3" both give "smile".
    // Without an underscore find returns npos and the whole name is kept.
    return name.substr(0, name.find('_'));
}

void DornvaleEmotionPanel::Start() {
    TabContent::Start();
    for (const auto& button : Emotions)
        if (button) button->ClickHandler.Add(this, &DornvaleEmotionPanel::OnClickEmotion);
    if (CloseButton) CloseButton->ClickHandler.Add(this, &DornvaleEmotionPanel::OnClickCloseButtonHandler);
    // Records that Start ran, so OnDestroy does not try to detach handlers that were never
    // attached.
    _subscribed = true;
}

void DornvaleEmotionPanel::OnDestroy() {
    if (_subscribed) {
        for (const auto& button : Emotions)
            if (button) button->ClickHandler.Remove(this, &DornvaleEmotionPanel::OnClickEmotion);
        if (CloseButton) CloseButton->ClickHandler.Remove(this, &DornvaleEmotionPanel::OnClickCloseButtonHandler);
    }
    TabContent::OnDestroy();
}

void DornvaleEmotionPanel::OnClickEmotion(const void* sender, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto* button = static_cast<const EnhancedButton*>(sender);
    // Taken once, so the input field and the event below get the same code.
    const std::string code = GetEmoName(*button->GetGameObject());
    Append(Input.Get(), code);
    if (CloseButton) Hide();
    // Raised whether or not the panel was hidden, and after the text has changed, so listeners
    // find the code already in the field.
    ClickEmoticonHandler.Raise(this, EmoticonClickEventArgs(code));
}

void DornvaleEmotionPanel::Append(Engine::Gui::InputField* input, const std::string& code) {
    // Follows the same rule as EmotionPanel::Append; a change to the separator has to be made in
    // both places.
    if (input) input->SetText(input->Text() + " " + code);
}

void DornvaleEmotionPanel::OnClickCloseButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    Hide();
}

void DornvaleEmotionPanel::Show() {
    TabContent::Show();
    // The scroll is reset only after the tab has been shown, the same order as in the other
    // panels.
    if (EmotionBox) EmotionBox->SetVerticalNormalizedPosition(1);
}

void DornvaleEmotionPanel::Hide() { TabContent::Hide(); }

} // namespace Com::Ombrix::View::Popup::Messenger
