/*
 * Builds the chat bubble, the emoji widget and the invitation row group from their prefabs and
 * checks what each one shows, sounds or destroys. The fixture first sets up the sound manager, the
 * event system and a canvas; each test then builds views under that canvas, drives them by direct
 * calls or a tap, and runs frames before looking at the result. The loop steps a fixed time per
 * frame, so the frame counts in the tests stand for durations. Views expected to vanish are held
 * by Engine::Ref, which turns false once its object is gone.
 */
#include "table/dornvale/DornvaleIngameInviteFriend.h"
#include "table/dornvale/DornvaleTablePrefabs.h"
#include "table/dornvale/EmojiIngame.h"
#include "table/dornvale/EmojiIngameManager.h"
#include "ui/core/PrefabKit.h"

#include "tests/support/ui/ShownAsWritten.h"
#include "tests/support/ui/UiDriver.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/friend/FriendRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Prefab = Com::Ombrix::Dornvale::View::InGame::Prefab;
using Com::Ombrix::Dornvale::View::InGame::Component::EmojiIngame;
using Com::Ombrix::Dornvale::View::InGame::Component::Emoji::TextChatIngameItem;
using Com::Ombrix::Dornvale::View::InGame::InviteFriend::DornvaleIngameInviteFriendItem;
using Com::Ombrix::Dornvale::View::InGame::InviteFriend::DornvaleIngameInviteFriendItemGroup;
using Com::Ombrix::Dornvale::View::InGame::InviteFriend::FriendPtr;
using Com::Ombrix::Sound::SoundID;
using Com::Ombrix::WebService::Friend::Friend;
using Testing::UiDriver;

// The table's chat and invitation views that no panel places, built from their prefabs on a
// canvas, with the message tone and the smile emoji's sound to hear.
class DornvaleChatViewsTest : public testing::Test {
protected:
    // The sound object stays inactive until both clips are assigned, so the manager becomes active
    // with them already in place. The canvas is as large as the screen, 800 by 600.
    DornvaleChatViewsTest() {
        Engine::Screen::SetResolution(800, 600, false);
        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        systems->SetActive(false);
        sound = systems->AddComponent<Com::Ombrix::Sound::SoundManager>();
        sound->NewChatMessage = std::make_shared<Engine::AudioClip>("NewChatMessage", 3.0f);
        sound->Emojis.push_back(std::make_shared<Engine::AudioClip>("smile_fx", 3.0f));
        systems->SetActive(true);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
        Engine::GameObject* canvas = Com::Ombrix::View::Kit::Placed("Canvas", nullptr, {0, 0}, {800, 600});
        canvas->AddComponent<Engine::Gui::Canvas>();
        root = canvas->GetTransform();
    }

    // Only the id and the name vary: the name is what a row shows, and the id is what the row's
    // callback later reports.
    static FriendPtr Mate(int id, const std::string& name) {
        return std::make_shared<Friend>(nlohmann::json{
            {"accountId", id}, {"name", name}, {"avatar", ""}, {"gender", 0}, {"facebookId", ""}, {"online", true}});
    }

    // Declared before ui, whose initializer takes it, because members are built in the order of
    // their declaration. At 0.02 s a step, fifty frames make one second.
    Engine::SteppedLoop loop{0.02};
    UiDriver ui{loop};
    Com::Ombrix::Sound::SoundManager* sound = nullptr;
    Engine::Transform* root = nullptr;
};

TEST_F(DornvaleChatViewsTest, TheTextBubbleSoundsTheMessageToneAndGoesWhenItsClipEnds) {
    Engine::Ref<TextChatIngameItem> bubble = Prefab::BuildTextChatItem(root)->GetComponent<TextChatIngameItem>();
    ASSERT_TRUE(bubble);
    bubble->Show("Well played");
    EXPECT_EQ(bubble->_text->Text(), "Well played");
    EXPECT_TRUE(sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(SoundID::NewChatMessage)));
    bubble->Hide();
    // Ten frames are 0.2 s of a 3 s clip, so the bubble must still exist after Hide.
    loop.RunFrames(10);
    EXPECT_TRUE(bubble) << "hiding leaves the bubble to its clip";
    // That makes 160 frames in all, or 3.2 s, just past the end of the clip.
    loop.RunFrames(150);
    EXPECT_FALSE(bubble);
}

TEST_F(DornvaleChatViewsTest, TheEmojiWidgetPlaysTheNamedEmojiOrShowsTheMessageAsText) {
    // The message alone picks the kind: "smile" plays the object smile_emoji, while "See you"
    // matches no emoji and appears as text. Both kinds are tried in both orientations, and the
    // last text must appear exactly as written.
    const struct {
        const char* message;
        bool right;
        const char* emoji;  // the emoji object that plays, or none
        const char* text;   // the text shown, or none
    } cases[] = {
        {"smile", false, "smile_emoji", nullptr},
        {"cry", true, "cry_emoji", nullptr},
        {"See you", true, nullptr, "See you"},
        {Testing::TaggedName.c_str(), false, nullptr, Testing::TaggedName.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets its own widget, since one that already shows a message drops the next.
        auto* widget = Prefab::BuildEmojiIngame(root)->GetComponent<EmojiIngame>();
        ASSERT_NE(widget, nullptr);
        for (const auto& emoji : widget->_emojis) EXPECT_FALSE(emoji->GetGameObject()->ActiveSelf()) << "all at rest";
        widget->SetOrientation(c.right);
        widget->Show(c.message);
        loop.RunFrames(2);
        EXPECT_EQ(widget->CanvasGroup()->Alpha(), 1.0f);
        // An emoji counts as playing when its object is active and its component enabled.
        // Comparing the whole list also catches a second emoji playing beside the expected one.
        std::vector<std::string> playing;
        for (const auto& emoji : widget->_emojis)
            if (emoji->GetGameObject()->ActiveSelf() && emoji->Enabled()) playing.push_back(emoji->GetGameObject()->Name());
        EXPECT_EQ(playing, c.emoji ? std::vector<std::string>{c.emoji} : std::vector<std::string>{});
        // The index is read only where an emoji is expected, because it can be -1, which the cast
        // would turn into a huge position.
        if (c.emoji) {
            const auto& shown = widget->_emojis[static_cast<std::size_t>(widget->ActiveIndex())];
            EXPECT_EQ(shown->GetInteger(EmojiIngame::LAYER), c.right ? 1 : 0);
        }
        EXPECT_EQ(widget->_messageText->Enabled(), c.text != nullptr);
        if (c.text) {
            EXPECT_TRUE(Testing::ShownAsWritten(*widget->_messageText, c.text));
            // For a text the orientation is looked for on the main animator, for an emoji on the
            // emoji itself: 1 for right, 0 otherwise.
            EXPECT_EQ(widget->_mainAnimator->GetInteger(EmojiIngame::LAYER), c.right ? 1 : 0);
        }
        // The frame after Destroy lets the removal take effect before the next case builds under
        // the same root.
        Engine::Object::Destroy(widget->GetGameObject());
        loop.RunFrames(1);
    }
    // The clip smile_fx and the object smile_emoji share the part before the underscore. Four
    // cases of three frames take 0.24 s, so the 3 s clip started by the first case is still
    // playing although its widget is gone.
    EXPECT_TRUE(sound->IsAudioSourcePlaying("smile")) << "the emoji's sound by the first part of its name";
}

TEST_F(DornvaleChatViewsTest, TheEmojiWidgetTakesOneMessageAtATimeAndHidingPutsItsEmojiAway) {
    Engine::Ref<EmojiIngame> widget = Prefab::BuildEmojiIngame(root)->GetComponent<EmojiIngame>();
    widget->Show("smile");
    loop.RunFrames(2);
    // Kept because Hide sets the index to -1, and the test must still find the emoji that was up.
    const int first = widget->ActiveIndex();
    ASSERT_GE(first, 0);
    widget->Show("cry");
    loop.RunFrames(2);
    EXPECT_EQ(widget->ActiveIndex(), first) << "a second message while shown is dropped";

    widget->Hide();
    loop.RunFrames(2);
    EXPECT_EQ(widget->ActiveIndex(), -1);
    EXPECT_FALSE(widget->_emojis[static_cast<std::size_t>(first)]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(widget->_mainAnimator->Enabled());
    // Hide puts the emoji and the main animator to rest but leaves the widget alive; it is gone
    // one frame after EventHide.
    widget->EventHide();
    loop.RunFrames(1);
    EXPECT_FALSE(widget);
}

TEST_F(DornvaleChatViewsTest, EmojiNamesAreThePartBeforeTheSplitCharacter) {
    auto* widget = Prefab::BuildEmojiIngame(root)->GetComponent<EmojiIngame>();
    // The cut is at the first underscore, so "a_b_c" gives "a". A name without an underscore gives
    // an empty string rather than the whole name.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"smile_emoji", "smile"}, {"a_b_c", "a"}, {"plain", ""}, {"_x", ""}};
    for (const auto& c : cases) EXPECT_EQ(widget->GetEmojiName(c.name), c.expected) << c.name;
}

TEST_F(DornvaleChatViewsTest, ARowGroupFillsOneSlotPerFriendAndAlternatesItsBackground) {
    // No friend here has this id, so a callback that never ran cannot pass for one that did.
    int chosen = -1;
    // Even indexes show the background and odd ones do not. A null friend leaves its slot empty
    // instead of letting Dan move up, a third friend gets no slot, and "Alexandrina" is cut to
    // seven letters and three dots.
    const struct {
        std::vector<FriendPtr> list;
        int index;
        std::vector<std::string> names;  // by slot; "" for an empty slot
        bool background;
    } cases[] = {
        {{Mate(5, "Ann"), Mate(6, "Bob")}, 0, {"Ann", "Bob"}, true},
        {{Mate(7, "Alexandrina")}, 1, {"Alexand...", ""}, false},
        {{nullptr, Mate(8, "Dan")}, 2, {"", "Dan"}, true},
        {{Mate(9, "Eve"), Mate(10, "Fay"), Mate(11, "Gus")}, 3, {"Eve", "Fay"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto* group = Prefab::BuildInviteFriendItemGroup(root)->GetComponent<DornvaleIngameInviteFriendItemGroup>();
        group->Initialize(c.list, [&chosen](const FriendPtr& mate) { chosen = mate->AccountId; }, c.index);
        loop.RunFrames(1);
        EXPECT_EQ(group->_bg->Enabled(), c.background);
        ASSERT_EQ(group->_root.size(), 2u);
        for (std::size_t slot = 0; slot < 2; ++slot) {
            // A slot without a row reads as an empty name, which is how the cases mark an unfilled
            // slot.
            auto* row = group->_root[slot]->GetGameObject()->GetComponentInChildren<DornvaleIngameInviteFriendItem>();
            EXPECT_EQ(row ? row->_name->Text() : std::string(), c.names[slot]) << slot;
        }
        Engine::Object::Destroy(group->GetGameObject());
        loop.RunFrames(1);
    }

    auto* group = Prefab::BuildInviteFriendItemGroup(root)->GetComponent<DornvaleIngameInviteFriendItemGroup>();
    group->Initialize({Mate(5, "Ann"), Mate(6, "Bob")}, [&chosen](const FriendPtr& mate) { chosen = mate->AccountId; }, 0);
    loop.RunFrames(1);
    auto* second = group->_root[1]->GetGameObject()->GetComponentInChildren<DornvaleIngameInviteFriendItem>();
    // Thirty frames are 0.6 s.
    loop.RunFrames(30);  // past the buttons' guard against taps in a row
    ASSERT_TRUE(ui.Tap(*second->_selectButton->GetGameObject()));
    loop.RunFrames(2);
    // The second slot reports its own friend, Bob with id 6, and the row marks itself as sent
    // after the same tap.
    EXPECT_EQ(chosen, 6);
    EXPECT_TRUE(second->_sentObj->ActiveSelf());
}

} // namespace
