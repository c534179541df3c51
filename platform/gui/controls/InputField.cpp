#include "platform/gui/controls/InputField.h"

#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/TextGraphic.h"

#include <cctype>

namespace Engine::Gui {
namespace {

enum class Validation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

Validation ValidationOf(InputField::ContentType type) {
    using T = InputField::ContentType;
    switch (type) {
        case T::IntegerNumber:
        case T::Pin: return Validation::Integer;
        case T::DecimalNumber: return Validation::Decimal;
        case T::Alphanumeric: return Validation::Alphanumeric;
        case T::Name: return Validation::Name;
        case T::EmailAddress: return Validation::EmailAddress;
        case T::Standard:
        case T::Autocorrected:
        case T::Password: return Validation::None;
    }
    return Validation::None;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character as the validation lets it be appended to `text`, or empty when it is refused.
// Only ASCII characters (one byte) pass the restricted validations; a name also takes any other
// letter as typed.
std::string Validate(Validation validation, const std::string& text, std::string_view character) {
    const std::string as(character);
    if (validation == Validation::None) return as;
    const bool ascii = character.size() == 1;
    const char c = character.front();
    const char prev = text.empty() ? '\0' : text.back();
    switch (validation) {
        case Validation::Integer:
            return ascii && (IsDigit(c) || (c == '-' && text.empty())) ? as : "";
        case Validation::Decimal:
            if (ascii && (IsDigit(c) || (c == '-' && text.empty()))) return as;
            return ascii && (c == '.' || c == ',') && text.find_first_of(".,") == std::string::npos ? as : "";
        case Validation::Alphanumeric:
            return ascii && (IsDigit(c) || IsAsciiLetter(c)) ? as : "";
        case Validation::Name:
            if (!ascii) return as;
            // Each word starts upper-case and goes on lower-case (after an apostrophe either way).
            if (IsAsciiLetter(c)) {
                const bool wordStart = text.empty() || prev == ' ';
                if (wordStart) return std::string(1, static_cast<char>(std::toupper(c)));
                return std::string(1, prev == '\'' ? c : static_cast<char>(std::tolower(c)));
            }
            if (c == '\'') return text.find('\'') == std::string::npos && prev != ' ' && prev != '\'' ? as : "";
            if (c == ' ') return !text.empty() && prev != ' ' && prev != '\'' ? as : "";
            return "";
        case Validation::EmailAddress: {
            if (!ascii) return "";
            static constexpr std::string_view Specials = "!#$%&'*+-/=?^_`{|}~";
            if (IsDigit(c) || IsAsciiLetter(c) || Specials.find(c) != std::string_view::npos) return as;
            if (c == '@') return text.find('@') == std::string::npos ? as : "";
            return c == '.' && prev != '.' ? as : "";
        }
        case Validation::None: break;
    }
    return as;
}

// Calls `visit` with each character's UTF-8 bytes.
template <class F> void ForEachCharacter(std::string_view text, F&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        if (!visit(text.substr(i, length))) return;
        i += length;
    }
}

} // namespace

void InputField::SetTextComponent(TextGraphic* text) {
    _textComponent = text;
    if (_caret) EnsureCaret();
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    UpdateLabel();
}

std::string InputField::DisplayedText() const {
    if (_contentType == ContentType::Password || _contentType == ContentType::Pin)
        return std::string(Base::Utf16Length(_text), '*');
    return _text;
}

void InputField::ActivateInputField() {
    if (_isFocused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Selecting the field activates it.
    if (CurrentSelected() != this) {
        Select();
        return;
    }
    _isFocused = true;
    _openedKeyboard = !TouchScreenKeyboard::Visible();
    TouchScreenKeyboard::SetVisible(true);
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_isFocused) return;
    _isFocused = false;
    if (_openedKeyboard) TouchScreenKeyboard::SetVisible(false);
    _openedKeyboard = false;
    UpdateLabel();
    _onEndEdit.Raise(this, {_text});
}

void InputField::Type(std::string_view typed) {
    if (!_isFocused || _readOnly) return;
    std::string text = _text;
    bool submitted = false;
    ForEachCharacter(typed, [&](std::string_view character) {
        if ((character == "\n" || character == "\r") && _lineType != LineType::MultiLineNewline) {
            submitted = true;
            return false;
        }
        if (character != "\r") Append(text, character);
        return true;
    });
    if (text != _text) {
        _text = std::move(text);
        UpdateLabel();
        _onValueChanged.Raise(this, {_text});
    }
    if (submitted) Submit();
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    _onSelect.Raise(this, {_text});
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    EnsureCaret();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Set(std::string_view text, bool notify) {
    std::string filtered;
    ForEachCharacter(text, [&](std::string_view character) {
        Append(filtered, character);
        return true;
    });
    if (filtered == _text) return;
    _text = std::move(filtered);
    UpdateLabel();
    if (notify) _onValueChanged.Raise(this, {_text});
}

bool InputField::Append(std::string& text, std::string_view character) const {
    if (character == std::string_view("\0", 1)) return false;
    if (_lineType == LineType::SingleLine && (character == "\n" || character == "\r" || character == "\t")) return false;
    const std::string accepted = Validate(ValidationOf(_contentType), text, character);
    if (accepted.empty()) return false;
    if (_characterLimit > 0 &&
        Base::Utf16Length(text) + Base::Utf16Length(accepted) > static_cast<std::size_t>(_characterLimit))
        return false;
    text += accepted;
    return true;
}

void InputField::UpdateLabel() {
    if (TextGraphic* text = _textComponent.Get()) text->SetText(DisplayedText());
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
    if (SelectionCaret* caret = _caret.Get()) caret->SetEnabled(_isFocused);
}

void InputField::EnsureCaret() {
    // Under the text, in the text's own area.
    Transform* area = _textComponent ? _textComponent->GetTransform()->Parent() : GetTransform();
    if (!_caret) {
        GameObject* object = GameObject::Create<RectTransform>("Caret", area);
        auto* rect = static_cast<RectTransform*>(object->GetTransform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        _caret = object->AddComponent<SelectionCaret>();
    } else if (_caret->GetTransform()->Parent() != area) {
        _caret->GetTransform()->SetParent(area, false);
    }
    _caret->GetTransform()->SetAsFirstSibling();
}

} // namespace Engine::Gui
