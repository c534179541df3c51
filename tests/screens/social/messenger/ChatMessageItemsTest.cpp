/*
 * Builds single chat bubbles and checks how their text is laid out: which characters are drawn, in
 * which colour and size, and where emoticon pictures cover them. The fixture makes Bea known to
 * the chat and opens the messenger first, because each bubble is instantiated from a template held
 * by the open message panel. Own and Other wrap a line in a ChatMessage and pass it through Make,
 * and the tests then read the bubble's drawn characters, emoticon data and layout.
 */
#include "tests/screens/social/messenger/MessengerScene.h"

#include "screens/social/messenger/ChatMessageItems.h"
#include "screens/social/messenger/MessagePanel.h"

#include "platform/base/Utf16.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/picture/PlayerAvatar.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::Smartfox::Chat::ChatMessage;
using Com::Ombrix::Smartfox::Chat::ChatUser;
using Com::Ombrix::View::Popup::Messenger::EMO_STATE;
using Com::Ombrix::View::Popup::Messenger::EmoticonMessagePanel;
using Com::Ombrix::View::Popup::Messenger::FilterEmoji;
using Com::Ombrix::View::Popup::Messenger::PlayerEmoticonMessageItem;
using Com::Ombrix::View::Popup::Messenger::SelfEmoticonMessageItem;

constexpr int Bea = 7;

// Bubbles made from the messenger's own templates in its public list, for lines the test writes.
class ChatMessageItemsTest : public MessengerScene {
protected:
    ChatMessageItemsTest() {
        Translate({{"CHAT_WARD_NOTIFICATION", "[PLAYER_NAME] was warned"}});
        // Bea's name carries tags and a four-byte UTF-8 character on purpose: a bubble must keep
        // the tags as plain letters and drop the character, which leaves "Bea <b>bold</b>".
        chat->AddFriendsChatUser(std::vector{ChatUser(Bea, "Bea <b>bold</b>\xF0\x9F\x98\x80", "", "", 0)});
        Begin();
        Open();
    }
    EmoticonMessagePanel* Panel() const { return Part("MessagePanel")->GetComponent<EmoticonMessagePanel>(); }
    // Sizes the bubble before handing it the message, then lets a moment pass so callers read a
    // bubble that has been through updates. Bubbles stay in the public list, so those made by one
    // test sit there together.
    template <class T> T* Make(const Engine::Prefab& prefab, const ChatMessage& message) {
        Engine::GameObject* object =
            Engine::Object::Instantiate(prefab, Panel()->_roots[EmoticonMessagePanel::PUBLIC_TAB_INDEX].Get());
        object->SetActive(true);
        auto* item = object->GetComponent<T>();
        item->Setsize();
        item->UpdateData(false, message, nullptr);
        Advance(0.1);
        return item;
    }
    SelfEmoticonMessageItem* Own(const std::string& text) {
        return Make<SelfEmoticonMessageItem>(Panel()->BaseMyMessageItem, ChatMessage(*Line(Self, std::nullopt, text)));
    }
    PlayerEmoticonMessageItem* Other(const ChatMessage& message) {
        return Make<PlayerEmoticonMessageItem>(Panel()->BaseOtherUserMessageItem, message);
    }
    // Joins the laid-out characters one code point at a time. Markup that the label obeyed is
    // therefore absent from the result, while tags shown as text are present.
    static std::string Parsed(const SelfEmoticonMessageItem& item) {
        std::string text;
        for (const auto& c : item.MessageText->DrawnText().characterInfo) text += Base::FromUtf32(std::u32string(1, c.character));
        return text;
    }
};

TEST_F(ChatMessageItemsTest, CodesArePicturesOverHiddenCharactersAndALoneCodeIsBig) {
    struct Case {
        std::string text;
        EMO_STATE state;
        std::size_t pictures;
    } cases[] = {
        {"(emo1)", EMO_STATE::BIG, 1},
        {"(emo1)!", EMO_STATE::NORMAL, 1},
        {"(emo1)(emo2)", EMO_STATE::NORMAL, 2},
        {"(emo4) and (emo4)", EMO_STATE::NORMAL, 2},
        {"no codes (emo99)", EMO_STATE::NONE, 0},
    };
    for (const Case& c : cases) {
        SelfEmoticonMessageItem* item = Own(c.text);
        EXPECT_EQ(item->EmoState(), c.state) << c.text;
        ASSERT_EQ(item->Emojis().size(), c.pictures) << c.text;
        const auto drawn = item->MessageText->DrawnText();
        // BeginIndex and EndIndex are both inclusive and count drawn characters. A code is hidden
        // by giving its characters the bubble's background colour, so they still take up room
        // under the picture.
        for (const auto& data : item->EmoData())
            for (int i = data.BeginIndex; i <= data.EndIndex; ++i)
                EXPECT_EQ(drawn.characterInfo[static_cast<std::size_t>(i)].color, item->_bg->Color()) << c.text << " at " << i;
        // Of the cases above, "(emo1)!" alone gets here: it is NORMAL and its last character is
        // not the end of a code, so the "!" must keep a visible colour.
        if (c.state == EMO_STATE::NORMAL && c.text.back() != ')') {
            EXPECT_NE(drawn.characterInfo.back().color, item->_bg->Color()) << c.text << ": the words stay";
        }
    }
    // The big one is drawn larger than a code among words.
    SelfEmoticonMessageItem* big = Own("(emo1)");
    SelfEmoticonMessageItem* normal = Own("(emo1)!");
    EXPECT_GT(big->Emojis().front()->GetTransform()->LocalScale().x, normal->Emojis().front()->GetTransform()->LocalScale().x);

    // Hidden with its list and shown again, a bubble hides its codes again.
    big->GetGameObject()->SetActive(false);
    Advance(0.1);
    big->GetGameObject()->SetActive(true);
    Advance(0.1);
    EXPECT_EQ(big->MessageText->DrawnText().characterInfo.front().color, big->_bg->Color());
}

TEST_F(ChatMessageItemsTest, AnotherPlayersTagsAndUndrawableCharactersChangeNothing) {
    // The line tries a colour, a size and a sprite tag, and ends in a character that has to be
    // filtered out.
    PlayerEmoticonMessageItem* item = Other(ChatMessage(*Line(Bea, std::nullopt, "<color=#00FF00>x</color><size=90>y<sprite=1>\xF0\x9F\x98\x80")));
    EXPECT_EQ(Parsed(*item), "Bea <b>bold</b> \n<color=#00FF00>x</color><size=90>y<sprite=1>");
    const auto drawn = item->MessageText->DrawnText();
    const float size = drawn.characterInfo.front().pointSize;
    // One size throughout shows that <size=90> had no effect, and plain character elements show
    // that <sprite=1> drew no picture.
    for (const auto& c : drawn.characterInfo) {
        EXPECT_EQ(c.pointSize, size);
        EXPECT_EQ(c.elementType, Engine::Gui::TextElementType::Character);
    }
    EXPECT_EQ(drawn.characterInfo.back().color, item->MessageText->Color()) << "the message in the text's own colour";
    EXPECT_NEAR(drawn.characterInfo.front().color.r, item->NotSpecifyColor.r, 0.01f) << "the name in the name colour";
    EXPECT_NEAR(drawn.characterInfo.front().color.g, item->NotSpecifyColor.g, 0.01f);
    // A four-byte character goes and a three-byte one stays. The literal is split before "b"
    // because a hex escape takes all hex digits that follow, so "b" would become part of it.
    EXPECT_EQ(FilterEmoji("a\xF0\x9F\x98\x80" "b\xE2\x98\xBA"), "ab\xE2\x98\xBA");
}

TEST_F(ChatMessageItemsTest, ASystemNoticeNamesThePlayerUnderTheAdminName) {
    // With no sender, the text comes from the CHAT_WARD_NOTIFICATION translation, "Bea" replaces
    // [PLAYER_NAME], and the account id reads -1.
    PlayerEmoticonMessageItem* warn = Other(ChatMessage(*Line(std::nullopt, std::nullopt, "", 10, "Bea")));
    EXPECT_EQ(Parsed(*warn), "Admin \nBea was warned");
    EXPECT_EQ(warn->MessageText->DrawnText().characterInfo.front().color, warn->AdminColor);
    EXPECT_EQ(warn->AccountId(), -1);
    EXPECT_FALSE(warn->Avatar->GetGameObject()->GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable());

    PlayerEmoticonMessageItem* unknown = Other(ChatMessage(*Line(99, std::nullopt, "who")));
    EXPECT_EQ(Parsed(*unknown), " \nwho") << "a sender the chat no longer knows has an empty name";
}

TEST_F(ChatMessageItemsTest, AnOwnBubbleOfTwoLinesWithACodeGetsMoreRoom) {
    SelfEmoticonMessageItem* oneLine = Own("ok (emo1)");
    // The extra spacing needs both a code and a second line; this bubble has the code but fits on
    // one line.
    EXPECT_EQ(oneLine->MessageText->LineSpacing(), 0);
    const std::string longText = "this line is long enough to wrap inside the bubble (emo1)";
    SelfEmoticonMessageItem* twoLines = Own(longText);
    EXPECT_EQ(twoLines->MessageText->LineSpacing(), SelfEmoticonMessageItem::NORMAL_EMO_LINE_SPACING);
    EXPECT_GT(twoLines->ChatLayout->PreferredHeight(), oneLine->ChatLayout->PreferredHeight() + 60);
}

} // namespace
