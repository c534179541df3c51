#pragma once

#include "platform/base/Utf16.h"
#include "platform/gui/text/TextGraphic.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Testing {

// A name that a player or a server could send, with every kind of tag a label reads.
inline const std::string TaggedName = "<color=red>R<size=500>W<sprite=0><br>z";
// Short ones for the screens that cut a name past eight characters or more.
inline const std::string ShortTaggedNames[] = {"<size=9>", "<b>W<br>"};

// Whether `drawn`, the layout of a text that shows `shown`, draws `fragment` character for
// character as plain text: found in what it shows, no character of it a sprite, a break or of
// another size or colour than the first, which is of the text's own size.
inline testing::AssertionResult DrawnAsWritten(const std::string& shown, const Engine::Gui::TextInfo& drawn,
                                               float fontSize, std::string_view fragment) {
    const std::u32string codes = Base::ToUtf32(shown);
    const std::u32string wanted = Base::ToUtf32(fragment);
    const std::size_t at = codes.find(wanted);
    if (at == std::u32string::npos)
        return testing::AssertionFailure() << "\"" << fragment << "\" is not in what it shows: \"" << shown << "\"";
    if (drawn.characterInfo.size() != codes.size())
        return testing::AssertionFailure() << "drawn " << drawn.characterInfo.size() << " characters of " << codes.size();
    const auto& first = drawn.characterInfo[at];
    if (first.pointSize != fontSize)
        return testing::AssertionFailure() << "drawn at size " << first.pointSize << ", not the text's " << fontSize;
    for (std::size_t i = at; i < at + wanted.size(); ++i) {
        const auto& c = drawn.characterInfo[i];
        if (c.elementType != Engine::Gui::TextElementType::Character || c.character != wanted[i - at])
            return testing::AssertionFailure() << "character " << i - at << " is not drawn as written";
        if (c.pointSize != first.pointSize || c.bold != first.bold)
            return testing::AssertionFailure() << "character " << i - at << " changes size";
        if (!(c.color == first.color)) return testing::AssertionFailure() << "character " << i - at << " changes colour";
    }
    return testing::AssertionSuccess();
}

// The same of what a label draws, laid out from its text as it stands (a label's own tables may
// wait for the next frame).
inline testing::AssertionResult ShownAsWritten(const Engine::Gui::TextGraphic& label, std::string_view fragment) {
    return DrawnAsWritten(label.ShownText(), label.Engine::Gui::TextGraphic::DrawnText(), label.FontSize(), fragment);
}

// The same of a rich text handed to a popup, as a label of the default settings would draw it.
inline testing::AssertionResult ShownAsWritten(const std::string& richText, std::string_view fragment) {
    const Engine::Gui::TextSettings settings;
    const Engine::Gui::TextLayout layout(richText, settings);
    return DrawnAsWritten(layout.ParsedText(), layout.Arrange({0, 0, 10000, 1000}, Engine::Color::White(), nullptr),
                          settings.fontSize, fragment);
}

} // namespace Testing
