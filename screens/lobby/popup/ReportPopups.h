#pragma once

#include "ui/controls/EnhancedDropdown.h"
#include "ui/controls/EnhancedSelectBox.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/ValueArgs.h"

#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class InputField;
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup::Report {

// A problem report mailed to the operators: a type from a list of seven, the player's address and
// a message. Send waits for both fields; the address and the message length are checked on send.
class ReportPopup : public BasePopup {
public:
    static constexpr int TypeCount = 7;
    static constexpr int MinMessageLength = 6;  // a message must be longer

    PopupName Name() const override { return PopupName::Report; }

    void InitTypeData();
    void UpdateSendBtnState();
    // Shows the marks and the toast; true when the form may be sent.
    bool ValidateData();

    const std::string& ReportTypeCurrent() const { return _reportTypeCurrent; }

    Engine::Ref<EnhancedDropdown> TypeDownButton;
    Engine::Ref<Engine::Gui::InputField> _emailInput;
    Engine::Ref<Engine::Gui::InputField> MessageInput;
    Engine::Ref<Engine::GameObject> EmailError;
    Engine::Ref<Engine::GameObject> MessageError;
    Engine::Ref<EnhancedButton> _sendButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;
    void OnShow() override;
    void OnHideComplete() override;

private:
    void OnChangeEmailInput(const void*, const Engine::Gui::ValueArgs<std::string>&) { UpdateSendBtnState(); }
    void OnChangeMessageInput(const void*, const Engine::Gui::ValueArgs<std::string>&) { UpdateSendBtnState(); }
    void OnSelectTypeDownButton(const void* sender, const EnhancedDropdown::DropdownValue& value);
    void OnShowDropdownHandler(const void*, const Base::EventArgs&) {}
    void OnClickSendButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnReportSent(const void* sender, const Base::EventArgs& args);

    std::string _reportTypeCurrent;
};

} // namespace Com::Ombrix::View::Popup::Report

namespace Com::Ombrix::View::Popup::ReportPlayer {

// The table's one-button report of another player for cheating. It lives in the table scene and
// registers itself with the popup manager while it exists; between openings it holds no account.
class ReportPlayerPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::ReportPlayer; }

    int AccountId() const { return _accountId; }
    const std::string& PlayerName() const { return _name; }

    Engine::Ref<EnhancedButton> _cheatReportButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClickCheatReport(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    int _accountId = -1;
    std::string _name;
};

} // namespace Com::Ombrix::View::Popup::ReportPlayer

namespace Com::Ombrix::View::Popup {

// A select-box item with an icon per entry index beside its label.
class TypeEnhancedSelectBoxItem : public EnhancedSelectBoxItem {
public:
    // An index outside the icons keeps the picture; an empty icon slot hides it. The item's
    // rectangle is laid out again at once either way.
    void UpdateData(int index, const std::string& label, const ControlValue& value) override;

    std::vector<Engine::Gui::SpritePtr> _icons;
    Engine::Ref<Engine::Gui::Image> _image;
};

} // namespace Com::Ombrix::View::Popup
