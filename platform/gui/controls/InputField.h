#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Input.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/controls/Selectable.h"
#include "platform/gui/controls/ValueArgs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Gui {

class InputField;
class TextGraphic;

// The caret and selection highlight of an input field: a child of the field's text area, made by
// the field when it is first enabled, drawn while the field has the focus. It takes no raycasts.
class SelectionCaret : public Graphic {
public:
    // A thin bar after the character before the caret, as tall as its line, in world space: its
    // lower-left corner and the corners to its right and above; drawn in the text's colour.
    struct Bar {
        Vector3 origin, right, up;
        Engine::Color color;
    };
    // The bar to draw now: nothing while the field has no focus or its blink hides the caret.
    std::optional<Bar> ShownBar() const;

protected:
    void Awake() override { SetRaycastTarget(false); }

private:
    friend class InputField;
    Ref<InputField> _field;
};

// A line (or lines) of text the player types. Selecting the field (a press on it, or Select) gives
// it the focus and asks for the on-screen keyboard; what the keyboard types arrives through Type,
// filtered by the content type and cut at the character limit; Submit (the keyboard's done key),
// a press elsewhere, or disabling the field ends the edit. The text component shows the text
// (masked for passwords); the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& Text() const { return _text; }
    // Filtered and cut as typing would be.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    TextGraphic* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(TextGraphic* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // In UTF-16 units; 0 for none. Like the content and line types, it applies to text set or
    // typed afterwards.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = std::max(limit, 0); }
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }
    bool ReadOnly() const { return _readOnly; }
    void SetReadOnly(bool value) { _readOnly = value; }
    // Whether the device keyboard hides its own line of the typed text.
    bool ShouldHideMobileInput() const { return _shouldHideMobileInput; }
    void SetShouldHideMobileInput(bool value) { _shouldHideMobileInput = value; }

    bool IsFocused() const { return _isFocused; }
    SelectionCaret* Caret() const { return _caret.Get(); }
    // Blinks of the caret per second, shown for the first half of each; 0 keeps it shown. Each
    // move of the caret (typing, an editing key, the focus) starts a blink over, shown.
    float CaretBlinkRate() const { return _caretBlinkRate; }
    void SetCaretBlinkRate(float rate) { _caretBlinkRate = std::max(rate, 0.0f); }
    // The caret bar's width in the text's units.
    float CaretWidth() const { return _caretWidth; }
    void SetCaretWidth(float width) { _caretWidth = std::max(width, 0.0f); }
    // Whether the blink shows the caret now (focus aside).
    bool CaretBlinkShown() const;
    // What the text component shows.
    std::string DisplayedText() const;

    void ActivateInputField();
    void DeactivateInputField();
    // Keys typed while the field has the focus, inserted at the caret; a line break in a field
    // that takes none submits.
    void Type(std::string_view typed);
    // The caret in UTF-16 units from the start, never inside a character; it follows typing and
    // moves to the end when the text is set or the field takes the focus.
    int CaretPosition() const;
    void SetCaretPosition(int position);
    // An editing key (Backspace, Delete, the arrows, Home, End) while the field has the focus;
    // false when the key does nothing here.
    bool ProcessKey(KeyCode key);
    // The field that has the focus, the one the keyboard types into; null when none has.
    static InputField* Focused();
    // The keyboard's done key: ends the edit.
    void Submit();

    Base::Event<ValueArgs<std::string>>& OnValueChanged() { return _onValueChanged; }
    Base::Event<ValueArgs<std::string>>& OnEndEdit() { return _onEndEdit; }
    // Raised when the field is selected.
    Base::Event<ValueArgs<std::string>>& OnSelectEvent() { return _onSelect; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    // Appends one character (its UTF-8 bytes) to `text` as the content type and limit allow, with
    // `after` the text that follows the caret; false if refused.
    bool Append(std::string& text, std::string_view character, std::string_view after = {}) const;
    void Edit(std::string text, std::size_t caret);
    void UpdateLabel();
    void EnsureCaret();
    void RestartBlink();

    std::string _text;
    std::size_t _caretByte = 0;  // a byte offset at a character's start
    Ref<TextGraphic> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<SelectionCaret> _caret;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    LineType _lineType = LineType::SingleLine;
    bool _readOnly = false;
    bool _shouldHideMobileInput = false;
    bool _isFocused = false;
    bool _openedKeyboard = false;
    float _caretBlinkRate = 0.85f;
    float _caretWidth = 1;
    float _blinkStart = 0;  // unscaled seconds
    Base::Event<ValueArgs<std::string>> _onValueChanged;
    Base::Event<ValueArgs<std::string>> _onEndEdit;
    Base::Event<ValueArgs<std::string>> _onSelect;
};

} // namespace Engine::Gui
