/*
 * Checks the count badge, the group badge that sums several others, and the star row. Badges are
 * built inactive with their labels as children and then woken. The tests set numbers and read back
 * whether the badge is active, what its labels show and what its change event told. Some effects
 * come with the first frame, so those tests run the loop once before they look.
 */
#include "ui/widgets/MessageCount.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A plain text's content (its getter shares the class's name).
const std::string& ShownBy(const Engine::Gui::TextGraphic& text) { return text.Text(); }

using namespace Com::Ombrix::View::Component;
using testing::ElementsAre;

class MessageCountTest : public Testing::UiScene {
protected:
    // The object stays inactive until its labels exist, so the badge wakes with everything in
    // place. The plain text is assigned by hand, while the rich one is left for the badge to find.
    // Pass a pointer for the plain text to get both.
    MessageCount* MakeBadge(const std::string& name, Engine::Gui::Text** plain = nullptr) {
        Engine::GameObject* object = ImageBox(name, CanvasRect(), {0, 0}, {30, 30});
        object->SetActive(false);
        Box("Rich", object->GetTransform(), {0, 0}, {30, 30})->AddComponent<Engine::Gui::RichTextLabel>();
        auto* badge = object->AddComponent<MessageCount>();
        if (plain) {
            *plain = Box("Plain", object->GetTransform(), {0, 0}, {30, 30})->AddComponent<Engine::Gui::Text>();
            badge->CountText = *plain;
        }
        object->SetActive(true);
        return badge;
    }
};

TEST_F(MessageCountTest, ShowsTheCountUpToNineThenNinePlusAndHidesAtZeroOrBelow) {
    Engine::Gui::Text* plain = nullptr;
    MessageCount* badge = MakeBadge("Badge", &plain);
    std::vector<int> told;
    // The handler writes to a local vector, and the badge outlives the test's body, so the token
    // is removed at the end.
    const auto token = badge->ChangeValueHandler.Add([&told](const void*, const int& n) { told.push_back(n); });
    struct Case {
        int count;
        bool shown;
        std::string text;
    };
    // The badge hides at 0 and must come back at 1. The repeated 1 shows that the event is raised
    // even for an unchanged number.
    const std::vector<Case> cases{{9, true, "9"}, {10, true, "9+"}, {125, true, "9+"}, {0, false, "0"},
                                  {-2, false, "-2"}, {1, true, "1"}, {1, true, "1"}};
    for (const Case& c : cases) {
        badge->SetNumberCount(c.count);
        EXPECT_EQ(badge->GetGameObject()->ActiveSelf(), c.shown) << c.count;
        if (c.shown) {
            EXPECT_EQ(Testing::UiDriver::TextOf(*badge->RichCountText->GetGameObject()), c.text) << c.count;
            EXPECT_EQ(ShownBy(*plain), c.text) << c.count;
        }
    }
    // Listeners get the number as it was set, so 125 and not the 9+ of the label, and the negative
    // one too.
    EXPECT_THAT(told, ElementsAre(9, 10, 125, 0, -2, 1, 1));
    badge->ChangeValueHandler.Remove(token);
}

// A badge whose count was not set hides by the end of the first frame. One that got a count before
// that frame stays visible.
TEST_F(MessageCountTest, ABadgeLeftAtZeroHidesItselfBeforeItsFirstFrame) {
    MessageCount* empty = MakeBadge("Empty");
    MessageCount* set = MakeBadge("Set");
    set->SetNumberCount(4);
    loop.RunFrames(1);
    EXPECT_FALSE(empty->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(set->GetGameObject()->ActiveSelf());
    EXPECT_EQ(set->NumberCount(), 4);
}

// Active means a dark background with light text, and inactive the reverse. Both colours are set
// by the test, so the defaults play no part.
TEST_F(MessageCountTest, TheActiveColourSwapsTheRolesOfBackgroundAndText) {
    MessageCount* badge = MakeBadge("Badge");
    const Engine::Color dark{0.1f, 0.1f, 0.1f, 1};
    const Engine::Color light{0.9f, 0.9f, 0.9f, 1};
    badge->_darkColor = dark;
    badge->_lightColor = light;
    auto* bg = badge->GetGameObject()->GetComponent<Engine::Gui::Image>();
    badge->SetActiveColor(true);
    EXPECT_EQ(bg->Color(), dark);
    EXPECT_EQ(badge->RichCountText->Color(), light);
    badge->SetActiveColor(false);
    EXPECT_EQ(bg->Color(), light);
    EXPECT_EQ(badge->RichCountText->Color(), dark);
}

TEST_F(MessageCountTest, AGroupBadgeShowsTheSumOfItsChildren) {
    MessageCount* parent = MakeBadge("Parent");
    std::vector<MessageCount*> children{MakeBadge("A"), MakeBadge("B"), MakeBadge("C")};
    children[0]->SetNumberCount(3);
    children[2]->SetNumberCount(8);
    Engine::GameObject* holder = Box("Group", CanvasRect(), {0, 0}, {10, 10});
    auto* group = holder->AddComponent<GroupMessageCount>();
    group->_parentMessage = parent;
    // The empty entry must be skipped. B was given no number and counts as 0, so the first sum is
    // 3 + 0 + 8 = 11.
    group->_childMassage = {children[0], nullptr, children[1], children[2]};
    loop.RunFrames(1);
    EXPECT_EQ(parent->NumberCount(), 11);
    EXPECT_EQ(Testing::UiDriver::TextOf(*parent->RichCountText->GetGameObject()), "9+");
    // A negative count is added as it is: 3 - 1 + 8 = 10. B has been hidden since the first frame,
    // yet its change still reaches the group.
    children[1]->SetNumberCount(-1);
    EXPECT_EQ(parent->NumberCount(), 10);
    children[2]->SetNumberCount(0);
    EXPECT_EQ(parent->NumberCount(), 2);

    // With the group gone, its handlers on the children must be gone too. Otherwise A's new 9
    // would make the sum 9 - 1 + 0 = 8.
    Engine::Object::DestroyImmediate(holder);
    children[0]->SetNumberCount(9);
    EXPECT_EQ(parent->NumberCount(), 2);
}

// The number counts from the front of the row. A lower number hides stars again, and one beyond
// the row, like 7 of 3, shows them all.
TEST_F(MessageCountTest, TheStarRowShowsTheFirstNStars) {
    Engine::GameObject* row = Box("Stars", CanvasRect(), {0, 0}, {90, 30});
    auto* stars = row->AddComponent<LeagueStar>();
    for (int i = 0; i < 3; ++i) stars->Stars.emplace_back(Box("Star" + std::to_string(i), row->GetTransform(), {0, 0}, {30, 30}));
    auto shown = [&stars] {
        std::vector<bool> active;
        for (const auto& star : stars->Stars) active.push_back(star->ActiveSelf());
        return active;
    };
    stars->SetStar(2);
    EXPECT_THAT(shown(), ElementsAre(true, true, false));
    stars->SetStar(0);
    EXPECT_THAT(shown(), ElementsAre(false, false, false));
    stars->SetStar(7);
    EXPECT_THAT(shown(), ElementsAre(true, true, true));
}

} // namespace
