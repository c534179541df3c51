/*
 * Drives the bet chooser as a player would and checks what it shows and reports. The fixture
 * builds one box and logs the ids it raises; a test fills it with numbered bets, runs the engine
 * loop so that the centring settles, acts by a call or a tap, then runs the loop again before it
 * reads the index, the card texts or the log. The log also collects ids raised while filling, so
 * tests that check it clear it just before they act.
 */
#include "ui/bet/BetSelectBox.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using testing::ElementsAre;

// Each bet's id, points and place follow from its position, so a test can name the id it expects:
// chips {100, 500} give ids 100 and 101, points 10 and 20, places 0 and 1.
std::vector<BetItemData> Bets(const std::vector<int>& chips) {
    std::vector<BetItemData> bets;
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const int n = static_cast<int>(i);
        bets.emplace_back(100 + n, chips[i], 10 * (n + 1), n);
    }
    return bets;
}

// The chooser as its builder makes it, initialised by its owner, each selected id recorded.
class BetSelectBoxTest : public Testing::UiScene {
protected:
    BetSelectBoxTest() {
        Translate({{"BET_ITEM_POINT", "[POINT] pts"}});
        Engine::GameObject* object = BuildBetSelectBox(CanvasRect());
        RectOf(object)->SetAnchoredPosition({400, 300});
        box = object->GetComponent<BetSelectBox>();
        box->Init();
        token = box->SelectBetHandler.Add([this](const void*, const int& id) { selected.push_back(id); });
    }
    // The handler writes to the fixture's own list, which is destroyed before the UiScene base is,
    // so it has to come off here.
    ~BetSelectBoxTest() override { box->SelectBetHandler.Remove(token); }

    // The second of engine time lets the default bet reach the centre; an index read sooner could
    // be one from the middle of the movement.
    void Fill(const std::vector<int>& chips) {
        box->UpdateData(Bets(chips));
        Run(1);
    }
    std::vector<BetItem*> Cards() const { return box->GetGameObject()->GetComponentsInChildren<BetItem>(); }
    // Looks a card up by its own index and not by its place among the children; null when no card
    // has it.
    BetItem* CardAt(int index) const {
        for (BetItem* card : Cards())
            if (card->Index() == index) return card;
        return nullptr;
    }

    BetSelectBox* box = nullptr;
    std::vector<int> selected;
    Base::EventToken token;
};

// An amount that is not offered, 7 here, falls back to size / 2: index 2 of five bets, 2 of four
// and 0 of one. Where 500 stands at both 1 and 2, the lower index wins.
TEST_F(BetSelectBoxTest, CentringByAmountTakesTheFirstSuchBetOrElseTheMiddleOne) {
    struct Case {
        std::vector<int> chips;
        int chip;
        int index;
    };
    const std::vector<Case> cases{
        {{100, 500, 1000, 5000, 10000}, 1000, 2}, {{100, 500, 1000, 5000, 10000}, 100, 0},
        {{100, 500, 500, 5000}, 500, 1},          {{100, 500, 1000, 5000, 10000}, 7, 2},
        {{100, 500, 1000, 5000}, 7, 2},           {{100}, 7, 0},
    };
    for (const Case& c : cases) {
        // Makes each case start from an empty box; otherwise the refill would keep the place of
        // the case before.
        box->Dispose();
        Fill(c.chips);
        box->SetCenterByChip(c.chip);
        Run(1);
        EXPECT_EQ(box->ItemIndex(), c.index) << c.chip << " of " << c.chips.size();
        BetItem* centred = CardAt(c.index);
        ASSERT_NE(centred, nullptr);
        EXPECT_EQ(Testing::UiDriver::TextOf(*centred->ChipLabel->GetGameObject()),
                  std::to_string(c.chips[static_cast<std::size_t>(c.index)]));
    }
}

TEST_F(BetSelectBoxTest, NextAndBackStepThroughTheBetsAndStopAtTheEnds) {
    Fill({100, 500, 1000});
    ASSERT_EQ(box->ItemIndex(), 1) << "without a catalogue the default is the middle bet";
    // Drops the ids raised while the default bet was applied, so the exact count below is the
    // tap's alone.
    selected.clear();
    ASSERT_TRUE(ui.Tap(*box->_backButton->GetGameObject()));
    Run(1);
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_THAT(selected, ElementsAre(100, 100)) << "once for the request, once for the centre reached; no more";
    EXPECT_FALSE(box->_backButton->IsEnable()) << "at the first bet";
    EXPECT_TRUE(box->_nextButton->IsEnable());
    const std::size_t before = selected.size();
    ui.Tap(*box->_backButton->GetGameObject());
    Run(1);
    EXPECT_EQ(box->ItemIndex(), 0) << "a disabled button takes no tap";
    EXPECT_EQ(selected.size(), before);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ui.Tap(*box->_nextButton->GetGameObject()));
        Run(1);
    }
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_TRUE(box->_backButton->IsEnable());
    EXPECT_FALSE(box->_nextButton->IsEnable()) << "at the last bet";
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), 100);
    EXPECT_EQ(selected.back(), 102);
    for (const int id : selected) EXPECT_TRUE(id >= 100 && id <= 102) << id;
}

TEST_F(BetSelectBoxTest, TappingACardSelectsItsBet) {
    Fill({100, 500, 1000, 5000, 10000});
    BetItem* card = CardAt(3);
    ASSERT_NE(card, nullptr);
    selected.clear();
    ASSERT_TRUE(ui.Tap(*card->GetGameObject()));
    Run(1);
    EXPECT_EQ(box->ItemIndex(), 3);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), 103);
    EXPECT_THAT(selected, testing::Contains(103));
}

TEST_F(BetSelectBoxTest, ACardShowsItsChipsItsPointsAndOneIconClampedIntoTheList) {
    Fill({100, 500});
    BetItem* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Testing::UiDriver::TextOf(*card->PointLabel->GetGameObject()), "10 pts");
    // Returns the index of every visible icon, so comparing with a single element also proves that
    // no second one is lit.
    const auto shownIcons = [card] {
        std::vector<int> shown;
        for (std::size_t i = 0; i < card->Icons.size(); ++i)
            if (card->Icons[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    struct Case {
        int betIndex;
        int shown;
    };
    // The icon list ends at index 4: bet index 9 lights icon 4 and -2 lights icon 0.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{9, 4}, Case{-2, 0}}) {
        card->UpdateData(250, 7, c.betIndex);
        EXPECT_THAT(shownIcons(), ElementsAre(c.shown)) << c.betIndex;
    }
    EXPECT_EQ(Testing::UiDriver::TextOf(*card->ChipLabel->GetGameObject()), "250");
}

TEST_F(BetSelectBoxTest, ACardsPointsFollowALanguageChange) {
    Fill({100, 500});
    // Another language's texts applied, as the language manager does on a switch.
    Translate({{"BET_ITEM_POINT", "[POINT] points"}});
    // No refill follows: the cards on show must rewrite their texts themselves, from the points
    // they hold.
    language->ChangeLanguageHandler.Raise(language.get());
    ASSERT_NE(CardAt(1), nullptr);
    EXPECT_EQ(Testing::UiDriver::TextOf(*CardAt(0)->PointLabel->GetGameObject()), "10 points");
    EXPECT_EQ(Testing::UiDriver::TextOf(*CardAt(1)->PointLabel->GetGameObject()), "20 points");
}

TEST_F(BetSelectBoxTest, TheResultColoursTweenInAndBackWithTheBackgroundSlower) {
    Fill({100});
    BetItem* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    // Six different colours, so that a part taking another part's colour fails.
    card->_backgroundSelected = {1, 0, 0, 1};
    card->_pointSelected = {0, 1, 0, 1};
    card->_pointBackgroundSelected = {0, 0, 1, 1};
    card->_backgroundNormal = {0.5f, 0.5f, 0.5f, 1};
    card->_colorPointNormal = {0.2f, 0.2f, 0.2f, 1};
    card->_pointBackgroundNormal = {0.1f, 0.1f, 0.1f, 1};
    card->ShowResult();
    Run(0.6);
    EXPECT_EQ(card->Background->Color(), card->_backgroundSelected);
    EXPECT_EQ(card->PointLabel->Color(), card->_pointSelected);
    EXPECT_EQ(card->PointBackground->Color(), card->_pointBackgroundSelected);
    card->HideResult();
    // 0.55 s lies between the two durations: the label and its background have arrived, while the
    // card's background arrives within the next 0.1 s.
    Run(0.55);
    EXPECT_EQ(card->PointLabel->Color(), card->_colorPointNormal);
    EXPECT_EQ(card->PointBackground->Color(), card->_pointBackgroundNormal);
    EXPECT_NE(card->Background->Color(), card->_backgroundNormal) << "the background takes 0.6 s";
    Run(0.1);
    EXPECT_EQ(card->Background->Color(), card->_backgroundNormal);
}

TEST_F(BetSelectBoxTest, TheDefaultBetIsAppliedOncePerFillUntilDisposed) {
    Fill({100, 500, 1000, 5000, 10000});
    EXPECT_EQ(box->ItemIndex(), 2);
    box->SetCenterByChip(100);
    Run(1);
    // Called without Dispose, so the default, index 2, must not be applied again over the player's
    // 0.
    box->UpdateData(Bets({100, 500, 1000, 5000, 10000}));
    Run(1);
    EXPECT_EQ(box->ItemIndex(), 0) << "a refill keeps the player's place";
    box->Dispose();
    loop.RunFrames(1);
    EXPECT_TRUE(Cards().empty());
    Fill({100, 500, 1000, 5000, 10000});
    EXPECT_EQ(box->ItemIndex(), 2);
}

} // namespace
