/*
 * Tests the card that opens when a seated player's picture is tapped, both by its objects and by
 * the pixels it draws. SitDownAndSeatThePlayers must come first, since OpenCard taps a picture
 * that appears only once the player is announced. GiveSocialAccount changes a player's record
 * before the card is opened, which decides whether the two picture buttons show and how much width
 * the name keeps. Layout is checked by comparing screen rectangles, while colours, letters and the
 * cross are checked by sampling pixels after a screenshot.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include "table/dornvale/PlayerMenuName.h"
#include "table/scene/PlayerMenu.h"
#include "ui/picture/PlayerAvatar.h"

#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Testing::UiDriver;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::InGame::PlayerMenuName;
using Com::Ombrix::View::PlayerMenu;

// The player card of the Dornvale table, opened by a tap on a seat's picture: Bea is id 2 at
// seat 1, Cid id 3 at seat 2.
class DornvalePlayerCardTest : public Testing::DornvaleTable {
protected:
    PlayerMenu* Menu() const { return PlayerMenu::Instance(); }
    PlayerMenuName* NameView() const { return Menu()->GetGameObject()->GetComponent<PlayerMenuName>(); }
    Engine::GameObject* NameLabel() const { return Menu()->_playerNameTxt->GetGameObject(); }
    // This is the width the layout really gave the label, as opposed to the preferred width that
    // the name view asks for.
    float NameWidth() const { return static_cast<Engine::Gui::RectTransform*>(NameLabel()->GetTransform())->Width(); }
    // Searches below the card only, so an object of the same name elsewhere in the scene is not
    // picked up.
    Engine::GameObject* Part(const char* name) const { return UiDriver::Find(*Menu()->GetGameObject(), name); }

    // The table announces its players once the scene is up, which shows their pictures.
    void SitDownAndSeatThePlayers() {
        SitDown(Variant::BASIC);
        gameServer.SendExtensionResponse("t.43", Seat(2, "Bea", 42));
        gameServer.SendExtensionResponse("t.43", Seat(3, "Cid", 43));
        // Both pictures must be active in the whole hierarchy, not just switched on themselves,
        // because a hidden one could not be tapped.
        ASSERT_TRUE(Pump([&] {
            return SeatView(1)->Avatar->GetGameObject()->ActiveInHierarchy() &&
                   SeatView(2)->Avatar->GetGameObject()->ActiveInHierarchy();
        }));
    }
    // Writes straight into the game's player record, without a server message. Call it after the
    // players are announced and before OpenCard, so that the card reads the account when it is
    // shown.
    void GiveSocialAccount(int playerId, const std::string& facebookId) {
        game->SearchByPlayerId(playerId)->UserInfoData->FacebookId = facebookId;
    }
    // The half second lets the card finish opening. The closing assertion stops a test from
    // measuring a card that never appeared.
    void OpenCard(int seat) {
        ASSERT_TRUE(ui.Tap(*SeatView(seat)->Avatar->GetGameObject()));
        Advance(0.5);
        ASSERT_TRUE(UiDriver::IsShown(*Menu()->_background->GetGameObject()));
    }
    void CloseCard() {
        ASSERT_TRUE(ui.Tap(*Menu()->_closeButton->GetGameObject()));
        Advance(0.5);
    }
};

TEST_F(DornvalePlayerCardTest, TheNameGivesWayToThePictureButtonsEachTimeTheCardIsShown) {
    SitDownAndSeatThePlayers();
    ASSERT_NE(NameView(), nullptr);
    GiveSocialAccount(3, "fb-cid");

    // Shown for Bea, then Cid, then Bea again: the width follows the player of each showing.
    const struct {
        int seat;
        bool buttons;
        float width;
    } cases[] = {{1, false, 440}, {2, true, 300}, {1, false, 440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seat);
        OpenCard(c.seat);
        EXPECT_EQ(UiDriver::IsShown(*Part("AvatarButton")), c.buttons);
        EXPECT_EQ(UiDriver::IsShown(*Part("FacebookButton")), c.buttons);
        // The requested and the resulting width are both compared, so a request that the layout
        // has not applied is noticed too.
        EXPECT_FLOAT_EQ(NameView()->_nameLayout->PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(NameWidth(), c.width);
        CloseCard();
    }
}

TEST_F(DornvalePlayerCardTest, TheNarrowedNameIsDrawnBesideBothPictureButtons) {
    SitDownAndSeatThePlayers();
    GiveSocialAccount(3, "fb-cid");
    OpenCard(2);
    EXPECT_EQ(UiDriver::TextOf(*NameLabel()), "Cid");
    EXPECT_FALSE(ui.Screenshot("dornvale-player-card-narrow-name").empty());

    const auto name = UiDriver::ScreenRectOf(*NameLabel());
    const auto avatar = UiDriver::ScreenRectOf(*Part("AvatarButton"));
    const auto social = UiDriver::ScreenRectOf(*Part("FacebookButton"));
    const auto card = UiDriver::ScreenRectOf(*Menu()->_background->GetGameObject());
    // The three checks chain left to right: the name ends before the first button, that one ends
    // before the second, and the second ends within the card.
    EXPECT_LE(name.x + name.width, avatar.x) << "the buttons follow the name in its row";
    EXPECT_LE(avatar.x + avatar.width, social.x);
    EXPECT_LE(social.x + social.width, card.x + card.width) << "the row stays on the card";
    // Samples the name's rectangle in steps of one pixel and counts those with red below 0.5. A
    // label with the right text but nothing drawn would leave the count too low.
    int ink = 0;
    for (float x = name.x; x < name.x + name.width; x += 1)
        for (float y = name.y; y < name.y + name.height; y += 1)
            if (ui.PixelAt(Engine::Vector2{x, y}).r < 0.5f) ++ink;
    EXPECT_GT(ink, 20) << "the name is written in dark letters on the card";
    // The buttons' own colours show at their corners, clear of the small pictures in their middle.
    const Engine::Color expected[] = {{0.55f, 0.7f, 0.95f, 1}, {0.25f, 0.4f, 0.75f, 1}};
    const Engine::Gui::Rect boxes[] = {avatar, social};
    for (int i = 0; i < 2; ++i) {
        // Three pixels in from the box's corner lands on the button's face rather than on its
        // edge.
        const Engine::Color pixel = ui.PixelAt(Engine::Vector2{boxes[i].x + 3, boxes[i].y + 3});
        EXPECT_NEAR(pixel.r, expected[i].r, 0.05f) << i;
        EXPECT_NEAR(pixel.g, expected[i].g, 0.05f) << i;
        EXPECT_NEAR(pixel.b, expected[i].b, 0.05f) << i;
    }
}

// The close button is a cross on a round button in the card's corner, and closes the card.
TEST_F(DornvalePlayerCardTest, TheCloseButtonIsADrawnCrossThatClosesTheCard) {
    SitDownAndSeatThePlayers();
    OpenCard(1);
    ASSERT_FALSE(ui.Screenshot("dornvale-player-card-close").empty());
    Engine::GameObject* close = Menu()->_closeButton->GetGameObject();
    const auto box = UiDriver::ScreenRectOf(*close);
    const auto card = UiDriver::ScreenRectOf(*Menu()->_background->GetGameObject());
    // Half a pixel of slack absorbs rounding in the screen rectangles.
    EXPECT_LE(box.XMax(), card.XMax() + 0.5f);
    EXPECT_LE(box.YMax(), card.YMax() + 0.5f) << "on the card";

    const Engine::Vector2 centre = box.Center();
    const float unit = box.width / 48;  // screen pixels per pixel of the picture
    // Offsets are given in picture pixels from the centre, with positive dy upwards. On a button
    // 96 screen pixels wide the unit is 2, so (7, 7) samples 14 pixels right and 14 up.
    auto at = [&](float dx, float dy) { return ui.PixelAt(centre + Engine::Vector2{dx * unit, dy * unit}); };
    auto white = [](Engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    // The cross runs along the diagonals, so points with equal dx and dy lie on an arm. The points
    // (9, 0) and (0, -9) fall in the gaps between arms, where a plain white disc would be caught.
    const struct {
        const char* where;
        float dx, dy;
        bool cross;
    } points[] = {{"the middle", 0, 0, true}, {"up the right arm", 7, 7, true}, {"down the left arm", -7, -7, true},
                  {"beside the middle", 9, 0, false}, {"under the middle", 0, -9, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        const Engine::Color c = at(p.dx, p.dy);
        EXPECT_EQ(white(c), p.cross);
        if (!p.cross) {
            EXPECT_GT(c.b, c.r + 0.08f) << "the button's slate disc";
            EXPECT_LT(c.r, 0.5f);
        }
    }
    // The point (-22, 22) is inside the 48-wide box, which reaches 24 each way, but about 31 from
    // the centre and so outside the round button. Its colour must match the card's own face,
    // sampled near the card's corner.
    const Engine::Color corner = at(-22, 22), face = ui.PixelAt(Engine::Vector2{card.x + 6, card.y + 6});
    EXPECT_NEAR(corner.r, face.r, 0.05f) << "the card shows past the round button";
    EXPECT_NEAR(corner.b, face.b, 0.05f);

    CloseCard();
    EXPECT_FALSE(UiDriver::IsShown(*Menu()->_background->GetGameObject()));
}

TEST_F(DornvalePlayerCardTest, ALaterShowCallbackOfTheCardIsNotClearedByTheNameView) {
    SitDownAndSeatThePlayers();
    int calls = 0;
    // The test installs its own callback over whatever was there, then removes the name view. The
    // view's teardown must leave a handler that is no longer its own in place.
    Menu()->OnShowHandler = [&calls] { ++calls; };
    Engine::Object::Destroy(NameView());
    // Frames have to run after Destroy so that the teardown is over before the handler is
    // examined.
    Advance(0.1);
    ASSERT_TRUE(static_cast<bool>(Menu()->OnShowHandler));
    OpenCard(1);
    EXPECT_EQ(calls, 1);
}

// The three actions under the card are written on their buttons, each caption on one line in its
// button, in the player's language.
TEST_F(DornvalePlayerCardTest, TheCardsActionButtonsCarryTheirCaptions) {
    // The captions are loaded before the table is built, so the buttons find their texts when they
    // are set up.
    Com::Ombrix::Core::GlobalManager::languageManager()->Parse(
        {{"ADD_FRIEND", "Add friend"}, {"MUTE", "Mute"}, {"REPORT", "Report"}});
    SitDownAndSeatThePlayers();
    OpenCard(1);
    ASSERT_FALSE(ui.Screenshot("dornvale-player-card").empty());

    const struct {
        const char* button;
        const char* caption;
    } cases[] = {{"AddFriendButton", "Add friend"}, {"MuteButton", "Mute"}, {"ReportButton", "Report"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Engine::GameObject* button = Part(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(UiDriver::IsShown(*button));
        auto* label = button->GetComponentInChildren<Engine::Gui::RichTextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), c.caption);
        // The text's natural width must fit the label's own rectangle, and the line count below
        // confirms that it was not wrapped.
        EXPECT_LE(label->PreferredWidth(), static_cast<Engine::Gui::RectTransform*>(label->GetTransform())->Width());
        EXPECT_LE(label->GetTextInfo().lineInfo.size(), 1u);

        // The button's blue at its corner, the light letters in its middle (dimmed with a button
        // that cannot be used now, as a request already sent).
        const auto box = UiDriver::ScreenRectOf(*button);
        const Engine::Color face = ui.PixelAt(Engine::Vector2{box.x + 3, box.y + 3});
        EXPECT_GT(face.b, face.r + 0.3f) << "a blue button, not a white block";
        int letters = 0;
        // The scan stays 4 pixels inside the button, which keeps its border out of the count.
        for (float x = box.x + 4; x < box.XMax() - 4; x += 1)
            for (float y = box.y + 4; y < box.YMax() - 4; y += 1) {
                const Engine::Color p = ui.PixelAt(Engine::Vector2{x, y});
                // Letters are recognised relative to the face colour sampled above, not by a fixed
                // brightness, so a dimmed button passes by the same test.
                if (p.r > face.r + 0.15f && p.g > face.g + 0.1f) ++letters;
            }
        EXPECT_GT(letters, 15) << "the caption is written";
        // The upper bound tells writing from a filled area: on a button of 90 by 30 pixels, fewer
        // than 900 of the 2700 may be light.
        EXPECT_LT(letters, int(box.width * box.height / 3));
    }
}

} // namespace
