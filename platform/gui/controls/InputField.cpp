/*
 * Edits a line or block of UTF-8 text with a caret held as a byte offset. Typed and assigned text
 * is filtered character by character through the same check, while key deletions only cut whole
 * characters out. A change updates the label before listeners hear of it. Focus starts by
 * selecting the field, whose selection hook activates it, and ends in one place that hides the
 * keyboard and raises the end of the edit. The caret component reads the field's state to work out
 * the bar it draws.
 */
#include "platform/gui/controls/InputField.h"

#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/TextGraphic.h"

#include <cctype>
#include <cmath>

namespace Engine::Gui {
namespace {

enum class Validation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

// Says only what may be entered; masking is decided separately. A pin therefore takes what an
// integer takes, and a password takes anything.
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

// The character as the validation lets it be inserted after `text` (and before `after`), or empty
// when it is refused. Only ASCII characters (one byte) pass the restricted validations; a name also
// takes any other letter as typed.
std::string Validate(Validation validation, const std::string& text, std::string_view after,
                     std::string_view character) {
    const std::string as(character);
    if (validation == Validation::None) return as;
    // The character is one whole UTF-8 sequence, so a single byte means ASCII.
    const bool ascii = character.size() == 1;
    // Needs a non-empty character, which the walk over the text guarantees.
    const char c = character.front();
    const char prev = text.empty() ? '\0' : text.back();
    auto anywhere = [&](std::string_view of) {
        return text.find_first_of(of) != std::string::npos || after.find_first_of(of) != std::string_view::npos;
    };
    // A minus typed at the start of "12" gives "-12"; typed at the start of "-12" it is refused,
    // because one follows already.
    const bool leadingMinus = c == '-' && text.empty() && !anywhere("-");
    switch (validation) {
        case Validation::Integer:
            return ascii && (IsDigit(c) || leadingMinus) ? as : "";
        case Validation::Decimal:
            if (ascii && (IsDigit(c) || leadingMinus)) return as;
            // Point and comma count as the same separator: once "1.5" holds a point, a comma is
            // refused too.
            return ascii && (c == '.' || c == ',') && !anywhere(".,") ? as : "";
        case Validation::Alphanumeric:
            return ascii && (IsDigit(c) || IsAsciiLetter(c)) ? as : "";
        case Validation::Name:
            if (!ascii) return as;
            // Each word starts upper-case and goes on lower-case (after an apostrophe either way).
            if (IsAsciiLetter(c)) {
                const bool wordStart = text.empty() || prev == ' ';
                if (wordStart) return std::string(1, static_cast<char>(std::toupper(c)));
                // Typing "o'NEIL" gives "O'Neil": the N after the apostrophe stays as typed and
                // the rest is lowered.
                return std::string(1, prev == '\'' ? c : static_cast<char>(std::tolower(c)));
            }
            if (c == '\'') return !anywhere("'") && prev != ' ' && prev != '\'' ? as : "";
            if (c == ' ') return !text.empty() && prev != ' ' && prev != '\'' ? as : "";
            return "";
        case Validation::EmailAddress: {
            if (!ascii) return "";
            static constexpr std::string_view Specials = "!#$%&'*+-/=?^_`{|}~";
            if (IsDigit(c) || IsAsciiLetter(c) || Specials.find(c) != std::string_view::npos) return as;
            if (c == '@') return !anywhere("@") ? as : "";
            // Typing "a..b" gives "a.b", since the second dot follows a dot.
            return c == '.' && prev != '.' ? as : "";
        }
        case Validation::None: break;
    }
    return as;
}

// In UTF-8 each byte of a character after its first has 10 as its top two bits.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The start of the character before (or after) a character start in UTF-8 text.
std::size_t PreviousStart(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    // In "aé" (bytes 61 C3 A9), going back from 3 passes the continuation byte at 2 and stops at
    // 1.
    do --at;
    while (at > 0 && IsContinuation(text[at]));
    return at;
}
std::size_t NextStart(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    do ++at;
    while (at < text.size() && IsContinuation(text[at]));
    return at;
}

// Calls `visit` with each character's UTF-8 bytes.
template <class F> void ForEachCharacter(std::string_view text, F&& visit) {
    // Each piece holds at least one byte, even in malformed text, so the walk always advances.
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
    // An existing caret moves to the new text's parent; before the first enabling there is none to
    // move.
    if (_caret) EnsureCaret();
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

// Text already held is not filtered again; only the way it is shown can change at once.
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
        // The selection hook calls this method again, and with the field now selected that call
        // goes past this branch.
        Select();
        return;
    }
    _isFocused = true;
    // Typing after a tap goes on at the end.
    _caretByte = _text.size();
    RestartBlink();
    // Must be read before the keyboard is shown: a keyboard that was already up is left up when
    // the field deactivates.
    _openedKeyboard = !TouchScreenKeyboard::Visible();
    TouchScreenKeyboard::SetVisible(true);
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_isFocused) return;
    // Cleared before anything else, so a listener that deactivates the field again returns at once
    // and the end of the edit is raised once per activation.
    _isFocused = false;
    if (_openedKeyboard) TouchScreenKeyboard::SetVisible(false);
    _openedKeyboard = false;
    UpdateLabel();
    _onEndEdit.Raise(this, {_text});
}

void InputField::Type(std::string_view typed) {
    if (!_isFocused || _readOnly) return;
    const std::size_t caret = std::min(_caretByte, _text.size());
    std::string text = _text.substr(0, caret);
    const std::string after = _text.substr(caret);
    bool submitted = false;
    // Characters are added to the part before the caret and checked against the part after it as
    // well. With "12" and the caret at 1, typing "3" builds "13", then "132" with the caret at 2.
    ForEachCharacter(typed, [&](std::string_view character) {
        // A line break submits unless the line type takes newlines, and whatever was typed after
        // it is dropped.
        if ((character == "\n" || character == "\r") && _lineType != LineType::MultiLineNewline) {
            submitted = true;
            return false;
        }
        // Carriage returns are left out, so a "\r\n" pair gives one newline.
        if (character != "\r") Append(text, character, after);
        return true;
    });
    const std::size_t newCaret = text.size();
    // Comes before submitting, so listeners hear of the new value before the end of the edit.
    Edit(text + after, newCaret);
    if (submitted) Submit();
}

// Takes text as already filtered. The caret moves even when the text is unchanged, but then no
// event is raised.
void InputField::Edit(std::string text, std::size_t caret) {
    _caretByte = std::min(caret, text.size());
    RestartBlink();
    if (text == _text) return;
    _text = std::move(text);
    UpdateLabel();
    _onValueChanged.Raise(this, {_text});
}

int InputField::CaretPosition() const {
    // Callers count in UTF-16 units: behind "é", byte offset 2 is position 1.
    return static_cast<int>(Base::Utf16Length(std::string_view(_text).substr(0, std::min(_caretByte, _text.size()))));
}

void InputField::SetCaretPosition(int position) {
    // The last character start at or before the position.
    std::size_t at = 0, units = 0;
    while (at < _text.size()) {
        const std::size_t next = NextStart(_text, at);
        // A character of four UTF-8 bytes is a surrogate pair in UTF-16. With "a" before such a
        // character, position 2 falls inside the pair: 1 + 2 exceeds 2, so the caret stays at byte
        // 1.
        const std::size_t width = next - at == 4 ? 2 : 1;
        // The signed comparison makes a negative position stop at the start.
        if (static_cast<long long>(units + width) > position) break;
        units += width;
        at = next;
    }
    _caretByte = at;
    RestartBlink();
}

// Returns true only when the key changed the text or moved the caret, so an arrow at the end of
// the text counts as unhandled. Read-only fields still allow moving.
bool InputField::ProcessKey(KeyCode key) {
    if (!_isFocused) return false;
    const std::size_t caret = std::min(_caretByte, _text.size());
    switch (key) {
        case KeyCode::Backspace: {
            if (_readOnly || caret == 0) return false;
            const std::size_t from = PreviousStart(_text, caret);
            Edit(_text.substr(0, from) + _text.substr(caret), from);
            return true;
        }
        case KeyCode::Delete: {
            if (_readOnly || caret >= _text.size()) return false;
            // The caret keeps its offset, because what is removed lies behind it.
            Edit(_text.substr(0, caret) + _text.substr(NextStart(_text, caret)), caret);
            return true;
        }
        case KeyCode::LeftArrow: _caretByte = PreviousStart(_text, caret); break;
        case KeyCode::RightArrow: _caretByte = NextStart(_text, caret); break;
        case KeyCode::Home: _caretByte = 0; break;
        case KeyCode::End: _caretByte = _text.size(); break;
        case KeyCode::Escape: return false;
    }
    if (_caretByte == caret) return false;
    RestartBlink();
    return true;
}

// Being selected is not enough: submitting ends the focus without itself clearing the selection,
// and such a field gives null.
InputField* InputField::Focused() {
    auto* field = dynamic_cast<InputField*>(CurrentSelected());
    return field && field->IsFocused() ? field : nullptr;
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    // Raised before activation, so listeners run before the field takes focus.
    _onSelect.Raise(this, {_text});
    ActivateInputField();
}

void InputField::OnDeselect() {
    // Ends the edit before the base class handles the deselection.
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Made before the label update, which also switches the caret on or off.
    EnsureCaret();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Unlike typing, this works without focus and on a read-only field. The text is filtered from
// empty, so characters that break the rules are left out, and the caret goes to the end even when
// nothing changed.
void InputField::Set(std::string_view text, bool notify) {
    std::string filtered;
    ForEachCharacter(text, [&](std::string_view character) {
        Append(filtered, character);
        return true;
    });
    _caretByte = filtered.size();
    RestartBlink();
    if (filtered == _text) return;
    _text = std::move(filtered);
    UpdateLabel();
    if (notify) _onValueChanged.Raise(this, {_text});
}

bool InputField::Append(std::string& text, std::string_view character, std::string_view after) const {
    // The explicit length matters: a plain "\0" literal would be measured as an empty string.
    if (character == std::string_view("\0", 1)) return false;
    if (_lineType == LineType::SingleLine && (character == "\n" || character == "\r" || character == "\t")) return false;
    const std::string accepted = Validate(ValidationOf(_contentType), text, after, character);
    if (accepted.empty()) return false;
    // The limit counts UTF-16 units on both sides of the caret; zero or less means none. With a
    // limit of 5 and "abcd" present, a surrogate pair makes 6 and is refused.
    if (_characterLimit > 0 && Base::Utf16Length(text) + Base::Utf16Length(after) + Base::Utf16Length(accepted) >
                                   static_cast<std::size_t>(_characterLimit))
        return false;
    text += accepted;
    return true;
}

void InputField::UpdateLabel() {
    if (TextGraphic* text = _textComponent.Get()) text->SetText(DisplayedText());
    // Follows the text and not the focus, so an empty field keeps its placeholder while focused.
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
        // With the anchors on the parent's corners, a zero size delta makes the caret's rectangle
        // as large as the parent's.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        _caret = object->AddComponent<SelectionCaret>();
        // Without this link the caret has no field to ask and shows no bar.
        _caret->_field = this;
    } else if (_caret->GetTransform()->Parent() != area) {
        _caret->GetTransform()->SetParent(area, false);
    }
    _caret->GetTransform()->SetAsFirstSibling();
}

} // namespace Engine::Gui

namespace Engine::Gui {

// The blink starts with its visible half, so the caret shows right after each edit or move.
void InputField::RestartBlink() { _blinkStart = Time::UnscaledSeconds(); }

bool InputField::CaretBlinkShown() const {
    if (_caretBlinkRate <= 0) return true;
    const float period = 1 / _caretBlinkRate;
    const float since = std::max(Time::UnscaledSeconds() - _blinkStart, 0.0f);
    // At a rate of 2 the period is 0.5 seconds: shown for 0.25, hidden for 0.25. A rate of zero or
    // less never gets here and keeps the caret steady.
    return std::fmod(since, period) < period / 2;
}

// Gives no bar unless the field is focused, the blink is in its visible half and both caret and
// text component are active.
std::optional<SelectionCaret::Bar> SelectionCaret::ShownBar() const {
    const InputField* field = _field.Get();
    if (!field || !field->IsFocused() || !IsActiveAndEnabled() || !field->CaretBlinkShown()) return std::nullopt;
    const TextGraphic* text = field->TextComponent();
    const RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (!rect || !text->IsActiveAndEnabled()) return std::nullopt;
    // The caret's place in what the text component shows, in code points: a masked text shows one
    // character per UTF-16 unit; tags in the text are the text's own, so the layout, which knows
    // what each tag shows, finds the characters before it.
    const auto type = field->GetContentType();
    const bool masked = type == InputField::ContentType::Password || type == InputField::ContentType::Pin;
    const auto units = static_cast<std::size_t>(field->CaretPosition());
    // For a character outside the basic plane, two units become one code point in plain text but
    // stay two stars in masked text.
    const std::size_t index = masked ? units : Base::ToUtf32(Base::Utf16Substring(field->Text(), 0, units)).size();
    const CaretPlace place = text->CaretAt(index);
    const float x = place.x, bottom = place.bottom, top = place.top;
    // Three corners are transformed separately, so the bar follows the text's rotation and scale.
    const Vector3 origin = rect->TransformPoint(Vector3{x, bottom, 0});
    return Bar{origin, rect->TransformPoint(Vector3{x + field->CaretWidth(), bottom, 0}),
               rect->TransformPoint(Vector3{x, top, 0}), text->DrawnColor()};
}

} // namespace Engine::Gui
