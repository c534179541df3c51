/*
 * Checks the chat texts: bubbles that size themselves to a message, animated emoticons laid over
 * sprites, names cut to fit a width, and emojis looked up by name. GetSize sets the text and
 * returns the bubble's size at once, while emoticons follow only when the frame ends, so those
 * tests run a frame before they look. An emoticon view remembers the sprite centres it has covered
 * until OnDeactive clears them.
 */
#include "ui/text/ChatTexts.h"

#include "platform/gui/LayoutElement.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::View::Asset::EmojiTChatConfig;

class ChatTextsTest : public Testing::UiScene {
protected:
    ~ChatTextsTest() override { Engine::Loop::Reset(); }

    // A bubble text at font size 20 (lines 25 units high) and a layout element 250 wide.
    template <class T> T* Bubble(bool active = true) {
        auto* object = Box("Bubble", CanvasRect(), {0, 0}, {400, 200});
        // The object stays inactive while it is put together, so hooks that run on activation find
        // the label, layout, padding and emoticon settings already assigned.
        object->SetActive(false);
        auto* label = object->AddComponent<Engine::Gui::RichTextLabel>();
        label->SetFontSize(20);
        auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
        layout->SetPreferredWidth(250);
        auto* view = object->AddComponent<T>();
        view->_text = label;
        view->_layout = layout;
        view->_padding = 10;
        if constexpr (std::is_same_v<T, AnimatedEmoticonText>) {
            auto* holder = Box("Emoticons", RectOf(object), {0, 0}, {0, 0});
            view->_parent = holder->GetTransform();
            auto settings = std::make_shared<EmoticonSettings>();
            // The keys count from 1 and the names from 0, so (emo1) belongs to Emo0. The copies
            // are created inactive, which leaves it to the view to switch them on.
            for (int i = 0; i < 5; ++i) {
                const std::string name = "Emo" + std::to_string(i);
                settings->emoticon.push_back(
                    {"(emo" + std::to_string(i + 1) + ")",
                     Engine::Prefab(name, [name](Engine::Transform* parent) {
                         auto* copy = Engine::GameObject::Create(name, parent);
                         copy->SetActive(false);
                         return copy;
                     })});
            }
            view->emoticonSettings = settings;
        }
        object->SetActive(active);
        return view;
    }
    // Children are listed in the order they were added, so the result also shows the order of
    // placement.
    static std::vector<std::string> Placed(AnimatedEmoticonText* view) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < view->_parent->ChildCount(); ++i)
            names.push_back(view->_parent->GetChild(i)->GetGameObject()->Name());
        return names;
    }
};

TEST_F(ChatTextsTest, ABubbleTakesTheTextHeightPlusPaddingButNoLessThanItsMinimum) {
    auto* view = Bubble<MessageText>();
    const struct {
        float minHeight;
        const char* message;
        float height;
    } cases[] = {{20, "hello", 35}, {100, "hello", 100}, {20, "one<br>two", 60}};
    for (const auto& c : cases) {
        view->_layout->SetMinHeight(c.minHeight);
        const Engine::Vector2 size = view->GetSize(c.message);
        EXPECT_EQ(view->_text->Text(), c.message);
        EXPECT_TRUE(Testing::Near(size, {250, c.height})) << c.message;
        EXPECT_FLOAT_EQ(view->_layout->PreferredHeight(), c.height);
    }
}

TEST_F(ChatTextsTest, EmoticonsAreLaidOverTheirSpritesOnceAtTheEndOfTheFrame) {
    auto* view = Bubble<AnimatedEmoticonText>();
    ASSERT_EQ(AnimatedEmoticonText::EmoticonCount(), 5);
    view->GetSize("hi <sprite=7> and <sprite=1>");
    EXPECT_TRUE(Placed(view).empty()) << "placed only at the end of the frame";
    loop.RunFrames(1);
    // Sprite 7 of five emoticons is emoticon 2.
    EXPECT_EQ(Placed(view), (std::vector<std::string>{"Emo2", "Emo1"}));

    const auto& info = view->_text->GetTextInfo();
    const auto& drawn = view->_text->DrawnMeshes();
    std::vector<Engine::Vector3> centres;
    for (const auto& c : info.characterInfo) {
        if (c.elementType != Engine::Gui::TextElementType::Sprite) continue;
        const auto& mesh = drawn.at(static_cast<std::size_t>(c.materialIndex));
        Engine::Vector3 centre{0, 0, 0};
        // A sprite is drawn as four vertices in a row from vertexIndex, in the mesh that
        // materialIndex selects. Their mean is the centre where the emoticon must sit.
        for (int v = c.vertexIndex; v < c.vertexIndex + 4; ++v) {
            EXPECT_EQ(mesh.colors.at(static_cast<std::size_t>(v)).a, 0) << "the sprite is hidden under its emoticon";
            centre = centre + mesh.vertices.at(static_cast<std::size_t>(v));
        }
        centres.push_back(centre * 0.25f);
    }
    ASSERT_EQ(centres.size(), 2u);
    // Emoticons are children in the order of their sprites in the text, so child i belongs to
    // centre i.
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::Transform* placed = view->_parent->GetChild(i);
        EXPECT_TRUE(placed->GetGameObject()->ActiveSelf());
        EXPECT_EQ(placed->LocalPosition(), centres[i]);
        EXPECT_EQ(placed->LocalScale(), (Engine::Vector3{0.4f, 0.4f, 1}));
    }

    // The same message again covers no sprite twice.
    view->GetSize("hi <sprite=7> and <sprite=1>");
    loop.RunFrames(1);
    EXPECT_EQ(Placed(view).size(), 2u);

    // Removing the emoticons is not enough. If the centres were still remembered, the same message
    // would find them covered and place nothing.
    view->OnDeactive();
    EXPECT_TRUE(Placed(view).empty());
    view->GetSize("hi <sprite=7> and <sprite=1>");
    loop.RunFrames(1);
    EXPECT_EQ(Placed(view).size(), 2u) << "the remembered centres were forgotten";
}

TEST_F(ChatTextsTest, NoEmoticonIsPlacedForAPlainMessageOrAnInactiveView) {
    auto* plain = Bubble<AnimatedEmoticonText>();
    plain->GetSize("no pictures here");
    loop.RunFrames(1);
    EXPECT_TRUE(Placed(plain).empty());

    auto* inactive = Bubble<AnimatedEmoticonText>(false);
    const Engine::Vector2 size = inactive->GetSize("<sprite=3>");
    // Frames pass to show that the placement is dropped for an inactive view, not merely put off.
    loop.RunFrames(2);
    EXPECT_TRUE(Placed(inactive).empty());
    EXPECT_GT(size.y, 0) << "still sized";
}

TEST_F(ChatTextsTest, ALabelIsCutBeforeThreeDotsUntilItsFirstLineFits) {
    // At font size 20 these letters advance 10 units, a dot 5.
    const struct {
        float width;
        const char* text;
        const char* shown;
    } cases[] = {{70, "abcdefgnopq", "abcde..."}, {200, "abcdefgnopq", "abcdefgnopq"}, {5, "abcdefgnopq", "..."}};
    for (const auto& c : cases) {
        auto* object = Box("Name", CanvasRect(), {0, 0}, {c.width, 30});
        auto* label = object->AddComponent<Engine::Gui::RichTextLabel>();
        label->SetFontSize(20);
        // Without wrapping the text stays on one line, so its width can exceed the box and the cut
        // is put to the test.
        label->SetWordWrap(false);
        auto* view = object->AddComponent<AutoTruncateText>();
        view->_text = label;
        view->_rectTransform = RectOf(object);
        view->SetText(c.text);
        EXPECT_EQ(label->Text(), c.shown) << c.width;
    }
}

TEST_F(ChatTextsTest, EmojisAreFoundByTheirNameUpToTheFirstUnderscore) {
    auto* config = Engine::GameObject::Create("EmojiConfig");
    auto* emojis = config->AddComponent<EmojiTChatConfig>();
    // Two names shorten to "smile": both stay in the supported list, and a lookup returns the
    // first. A full name such as "smile_big" finds nothing, because only the part before the
    // underscore is compared.
    for (const char* name : {"smile_big", "heart", "cry_x_y", "smile_small"})
        emojis->EmojisObj.push_back(Engine::GameObject::Create(name, config->GetTransform()));
    EXPECT_EQ(emojis->SupportEmoString(), (std::vector<std::string>{"smile", "heart", "cry", "smile"}));
    EXPECT_EQ(emojis->GetEmo("smile")->Name(), "smile_big");
    EXPECT_EQ(emojis->GetEmo("cry")->Name(), "cry_x_y");
    EXPECT_EQ(emojis->GetEmo("heart")->Name(), "heart");
    EXPECT_EQ(emojis->GetEmo("smile_big"), nullptr);

    auto* second = Engine::GameObject::Create("EmojiConfig2");
    second->AddComponent<EmojiTChatConfig>();
    // The reference turns null once the object is destroyed, which the raw pointer could not show.
    // The second config must be gone after one frame, with the first still the shared instance.
    Engine::Ref<Engine::GameObject> secondRef = second;
    loop.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(EmojiTChatConfig::Instance(), emojis);
    Engine::Object::DestroyImmediate(config);
}

} // namespace
