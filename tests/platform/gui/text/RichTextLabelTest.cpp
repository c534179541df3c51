/*
 * Checks how a rich text label measures and lays out its text, when it rebuilds its meshes, and
 * what it counts as shown text. Text and size changes are picked up in the next frame, so most
 * tests change something, run a frame and then read the text info; ForceMeshUpdate does the same
 * work at once. The text info is editable and separate from the drawn meshes, which receive edits
 * through UpdateVertexData and lose them at the next rebuild.
 */
#include "platform/gui/text/RichTextLabel.h"

#include "platform/base/Utf16.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/text/ShownText.h"
#include "platform/gui/text/Text.h"
#include "tests/platform/gui/GuiScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Testing {
namespace {

using Engine::Color;
using Engine::Gui::RichTextLabel;
using Engine::Gui::TextLayout;

const std::string Paragraph = "aaaa bbbb cccc dddd";  // at size 20: words of 40, spaces of 5, lines of 25

class RichTextLabelTest : public GuiScene {
protected:
    RichTextLabel* Label(const std::string& text, Engine::Vector2 size = {200, 100}) {
        auto* label = Box("Label", canvasObject->GetTransform(), {0, 0}, size)->AddComponent<RichTextLabel>();
        // The sizes expected in the tests rest on this font size.
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }
    void Frame() { loop.Step(1.0 / 60); }

    static std::size_t LineCount(const RichTextLabel& label) { return label.GetTextInfo().lineInfo.size(); }
};

TEST_F(RichTextLabelTest, PreferredHeightAndLineCountFollowTheRectangleWidth) {
    RichTextLabel* label = Label(Paragraph, {100, 30});
    Frame();
    // Two words take 40 + 5 + 40 = 85 of the 100 available and a third would need 130, so the text
    // breaks into two lines of 25.
    EXPECT_EQ(LineCount(*label), 2u);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 50);
    EXPECT_FLOAT_EQ(label->RenderedHeight(), 50);
    // The preferred width is that of the text on a single line, whatever the rectangle: 4 x 40 + 3
    // x 5 = 175.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 175);

    // A narrower rectangle is laid out again in the next frame.
    RectOf(label->GetGameObject())->SetSizeDelta({50, 30});
    Frame();
    // At a width of 50 not even two words fit, so each has a line of its own and the height is 4 x
    // 25 = 100.
    EXPECT_EQ(LineCount(*label), 4u);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 100);

    label->SetLineSpacing(20);
    // Measures the given text at the given width rather than the label's own. Two lines of 25 make
    // 50, and the spacing adds 4 between them, which is 20 hundredths of the font size. The width
    // is that of the widest line, 40.
    EXPECT_EQ(label->GetPreferredValues("aaaa bbbb", 50), (Engine::Vector2{40, 54}));
}

TEST_F(RichTextLabelTest, TheNeededSizeIsTheTextLaidOutAtItsRectanglesWidth) {
    RichTextLabel* label = Label(Paragraph, {100, 30});
    EXPECT_EQ(label->NeededSize(), (Engine::Vector2{85, 50})) << "two lines of two words";
    label->SetWordWrap(false);
    EXPECT_EQ(label->NeededSize(), (Engine::Vector2{175, 25})) << "one line, wider than the rectangle";
}

TEST_F(RichTextLabelTest, ALabelIsLaidOutAgainInTheFrameItsParentLayoutResizesIt) {
    // The label fills a row that a column lays out; the row itself reports no layout, so the label
    // hears of its new width only from its rectangle.
    auto* column = Box("Column", canvasObject->GetTransform(), {0, 0}, {100, 200});
    column->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    auto* row = Engine::GameObject::Create<Engine::Gui::RectTransform>("Row", column->GetTransform());
    auto* labelObject = Engine::GameObject::Create<Engine::Gui::RectTransform>("Label", row->GetTransform());
    // Stretched anchors with a size delta of zero keep the label exactly as large as the row, with
    // no layout component on either of them.
    RectOf(labelObject)->SetAnchorMin({0, 0});
    RectOf(labelObject)->SetAnchorMax({1, 1});
    RectOf(labelObject)->SetSizeDelta({0, 0});
    auto* label = labelObject->AddComponent<RichTextLabel>();
    label->SetFontSize(20);
    label->SetText(Paragraph);
    Frame();
    ASSERT_EQ(LineCount(*label), 2u);

    RectOf(column)->SetSizeDelta({50, 200});
    // One frame has to carry the new width from the column to the row to the label and only then
    // build the text. Built any earlier, it would still have two lines.
    Frame();
    EXPECT_FLOAT_EQ(RectOf(labelObject)->Width(), 50);
    EXPECT_EQ(LineCount(*label), 4u);
    EXPECT_FLOAT_EQ(label->GetTextInfo().lineInfo[1].width, 40);
}

TEST_F(RichTextLabelTest, AFitterSizesTheLabelToItsTextWhenTheTextChanges) {
    RichTextLabel* label = Label("aaaa", {100, 10});
    auto* fitter = label->GetGameObject()->AddComponent<Engine::Gui::ContentSizeFitter>();
    // Only the height is fitted. The width stays 100, so the longer text wraps into two lines and
    // the height goes from 25 to 50.
    fitter->SetVerticalFit(Engine::Gui::ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    EXPECT_FLOAT_EQ(RectOf(label->GetGameObject())->Height(), 25);

    label->SetText(Paragraph);
    Frame();
    EXPECT_FLOAT_EQ(RectOf(label->GetGameObject())->Height(), 50);
    EXPECT_EQ(LineCount(*label), 2u);
}

TEST_F(RichTextLabelTest, EditedVertexColoursLastUntilTheLabelIsRebuilt) {
    auto sheet = std::make_shared<Engine::Gui::SpriteCatalog>("Emoticons");
    sheet->Add("emo1", {32, 32});
    sheet->Add("emo2", {32, 32});
    Engine::Gui::SpriteCatalog::Register(sheet);
    RichTextLabel* label = Label("x <sprite=1> y");
    label->SetSpriteSheet(Engine::Gui::SpriteCatalog::Find("Emoticons"));
    Frame();
    // Sprite numbers count from zero, so 1 is the second one added. The whole tag is one
    // character, at index 2 after the x and the space.
    EXPECT_EQ(label->GetTextInfo().characterInfo[2].sprite->Name(), "emo2");
    // Clears the four corners of the sprite's quad. The text info is fetched anew in each call,
    // since a rebuild can replace its contents.
    const auto hideSprite = [label] {
        const auto& sprite = label->GetTextInfo().characterInfo[2];
        auto& colors = label->GetTextInfo().meshInfo[sprite.materialIndex].colors;
        for (int k = 0; k < 4; ++k) colors[sprite.vertexIndex + k] = Color::Clear();
    };
    // The text has one sprite, so the first colour of the sprite mesh belongs to it.
    const auto shownSpriteColor = [label] { return label->DrawnMeshes()[TextLayout::SpriteMaterial].colors[0]; };

    hideSprite();
    EXPECT_EQ(shownSpriteColor(), Color::White()) << "shown only once uploaded";
    label->UpdateVertexData();
    EXPECT_EQ(shownSpriteColor(), Color::Clear());

    // The order matters for the same-text case: it must run before the case that changes the text,
    // or it would be a change itself.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool rebuilds;
    } cases[] = {
        {"frames pass", [] {}, false},
        {"the same text is set", [label] { label->SetText("x <sprite=1> y"); }, false},
        {"it is disabled and enabled", [label] { label->SetEnabled(false); label->SetEnabled(true); }, true},
        {"its object is deactivated and activated", [label] { label->GetGameObject()->SetActive(false); label->GetGameObject()->SetActive(true); }, true},
        {"the text changes", [label] { label->SetText("x <sprite=1> yy"); }, true},
        {"the colour changes", [label] { label->SetColor({1, 1, 1, 0.5f}); }, true},
        {"the rectangle is resized", [label] { RectOf(label->GetGameObject())->SetSizeDelta({150, 100}); }, true},
    };
    for (const Case& c : cases) {
        // Hidden again for every case, because a case that rebuilds brings the sprite back.
        hideSprite();
        label->UpdateVertexData();
        c.act();
        loop.RunFrames(3);
        // A rebuilt sprite takes the label's alpha, which is 0.5 from the colour case onwards, so
        // the expected value is read from the label instead of being fixed at 1.
        EXPECT_EQ(shownSpriteColor().a, c.rebuilds ? label->Color().a : 0) << c.what;
    }
}

TEST_F(RichTextLabelTest, ForceMeshUpdateLaysOutAtOnceAndTheFrameDoesNotRedoIt) {
    RichTextLabel* label = Label("");
    Frame();
    label->SetText("ab<br>cd");
    label->ForceMeshUpdate();
    // Four letters and the line break, which counts as a character.
    ASSERT_EQ(label->GetTextInfo().characterInfo.size(), 5u);
    EXPECT_FLOAT_EQ(label->RenderedHeight(), 50);

    // Serves as a marker: had the new text still been waiting for a rebuild, the next frame would
    // have laid it out again and wiped the black.
    label->GetTextInfo().meshInfo[TextLayout::FontMaterial].colors[0] = Color::Black();
    label->UpdateVertexData();
    Frame();
    EXPECT_EQ(label->DrawnMeshes()[TextLayout::FontMaterial].colors[0], Color::Black());

    // Also while inactive, as a view sizes a bubble before it is shown.
    label->GetGameObject()->SetActive(false);
    label->SetText("a<br>b<br>c");
    label->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label->RenderedHeight(), 75);
}

TEST_F(RichTextLabelTest, TheShownTextIsTheEnabledTextWithoutMarkup) {
    RichTextLabel* rich = Label("<color=#FFD34C>100</color> gold<br>now");
    auto* plain = Box("Plain", canvasObject->GetTransform(), {0, 0}, {100, 100})->AddComponent<Engine::Gui::Text>();
    plain->SetText("<b>as written</b>");
    auto* bare = Box("Bare", canvasObject->GetTransform(), {0, 0}, {100, 100});

    // The tags are gone and the break tag has become a real line break.
    EXPECT_EQ(Engine::Gui::ShownText(*rich->GetGameObject()), "100 gold\nnow");
    EXPECT_EQ(Engine::Gui::ShownText(*plain->GetGameObject()), "<b>as written</b>");
    // No value, as opposed to an empty string, stands for an object without a text component, and
    // likewise for one whose text is disabled.
    EXPECT_EQ(Engine::Gui::ShownText(*bare), std::nullopt);
    rich->SetEnabled(false);
    EXPECT_EQ(Engine::Gui::ShownText(*rich->GetGameObject()), std::nullopt);
}

TEST_F(RichTextLabelTest, APlainTextShowsItsTagsAsWrittenOnEitherKindOfLabel) {
    // Each tag would show if it were read: as a colour, a huge size, a second line or a sprite.
    // The closing noparse would end a protected stretch early if the text were merely wrapped in
    // one.
    const std::string name = "<color=red>A</color><size=500>W<br><sprite=0></noparse>";
    RichTextLabel* rich = Label("", {1000, 100});  // wide enough for one line
    rich->SetPlainText(name);
    rich->ForceMeshUpdate();
    auto* plain = Box("Plain", canvasObject->GetTransform(), {0, 0}, {100, 100})->AddComponent<Engine::Gui::Text>();
    plain->SetPlainText(name);

    EXPECT_EQ(rich->ShownText(), name);
    EXPECT_EQ(plain->TextGraphic::Text(), name) << "a label that reads no tags takes the text unchanged";
    const Engine::Gui::TextInfo& info = rich->GetTextInfo();
    // One laid-out character for each code point means that no tag was swallowed and nothing added
    // to protect the text was left visible.
    ASSERT_EQ(info.characterInfo.size(), Base::ToUtf32(name).size());
    EXPECT_EQ(info.lineInfo.size(), 1u);
    for (const auto& character : info.characterInfo) {
        EXPECT_EQ(character.elementType, Engine::Gui::TextElementType::Character);
        EXPECT_EQ(character.pointSize, 20);
        EXPECT_EQ(character.color, rich->Color());
    }
}

} // namespace
} // namespace Testing
