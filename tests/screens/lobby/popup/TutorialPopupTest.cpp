/*
 * Checks the rules popup: which tabs it offers for a given catalogue, how a series of pages is
 * stepped through, and which analytics events go out on the way. The catalogue comes from canned
 * REST answers, and a test that changes it must do so before opening the popup, because the tabs
 * and the first selection are checked as the opening leaves them. Taps on tabs and on the next and
 * back buttons then move the current page, and the tests read the page indicator, the visible
 * pages, the button states and the event counts.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/popup/HelpPopupPrefabs.h"
#include "screens/lobby/popup/TutorialPopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Application.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Testing;
using nlohmann::json;
namespace Tutorial = Com::Ombrix::View::Popup::Tutorial;

json Variant(int id) { return {{"id", id}, {"title", "V" + std::to_string(id)}, {"name", "v" + std::to_string(id)}}; }

// Only the id, the variant, the lock type and whether it can be played differ between tests; the
// last two let a test offer a variant that cannot be chosen first.
json Bet(int id, int variant, int lockType, bool playable) {
    return {{"id", id},      {"variantId", variant}, {"cost", 100},         {"type", 1}, {"lockType", lockType},
            {"fromTime", 0}, {"toTime", 3600000},    {"canPlay", playable}, {"maxRound", 5}};
}

// The controller on the fake REST server with the real rules popup over a catalogue the test sets;
// tabs and pages are as the builder makes them: basic four pages, revolution and equalizing three.
class TutorialPopupTest : public ControllerFixture {
protected:
    TutorialPopupTest() {
        Engine::Screen::SetResolution(1280, 720, false);
        Translate({{"TUTORIAL_TAB_BASIC", "Basic"}, {"TUTORIAL_TAB_REVOLUTION", "Revolution"},
                   {"TUTORIAL_TAB_EQUALZING", "Equalizing"}, {"TUTORIAL_TITLE", "How to play"},
                   {"TUTORIAL_NEXT", "Next"}, {"TUTORIAL_PREVIOUS", "Back"},
                   {"TUTORIAL_BASIC_1_TITLE", "The deal"},
                   {"TUTORIAL_BASIC_1_CONTENT", "Each player gets thirteen cards."},
                   {"TUTORIAL_BASIC_2_TITLE", "Playing"}, {"TUTORIAL_REVOLUTION_1_TITLE", "A revolution"}});
        popup = Com::Ombrix::View::Popup::Prefabs::BuildTutorialPopup(popupCanvas->GetTransform())
                    ->GetComponent<Tutorial::TutorialPopup>();
        popup->HasShadow = false;
        // In place of the controller's stand-in.
        Engine::Object::Destroy(Popups().RetrieveModule(PopupName::Tutorial)->GetGameObject());
        // Destroying the object is not relied on to clear its registration; the name is freed here
        // so that the real popup can take it.
        Popups().RemovePopup(PopupName::Tutorial);
        Popups().AddPopup(popup);
        Frames(1);
        StartSignedIn();
        Popups().HideAllLoading();
        Frames(30);
        // The default for tests that set no catalogue: three variants, each with a playable bet,
        // so all tabs show and the basic rules come first.
        SetCatalogue({Variant(0), Variant(1), Variant(2)}, {Bet(1, 0, 0, true), Bet(2, 1, 0, true), Bet(3, 2, 0, true)});
    }

    void SetCatalogue(json variants, json bets) {
        Answer("GET", "game/setting/variant", 200, std::move(variants));
        Answer("GET", "game/setting/bet", 200, std::move(bets));
        // Bet requests from earlier loads stay counted, so the number is taken before the reload.
        // Idle alone could already hold before the new request goes out, and the count alone could
        // be reached before its answer is handled.
        const std::size_t before = RequestsTo("GET", "game/setting/bet").size();
        catalogue->ReloadVariant();
        ASSERT_TRUE(PumpUntil([&] { return Idle() && RequestsTo("GET", "game/setting/bet").size() > before; }));
    }

    void Open() {
        Popups().ShowPopup(PopupName::Tutorial);
        Frames(40);
        ASSERT_TRUE(Shown(PopupName::Tutorial));
    }
    void Close() {
        Popups().HidePopup(PopupName::Tutorial);
        Frames(40);
        ASSERT_FALSE(Shown(PopupName::Tutorial));
    }
    // A tap, then time enough for the next one to count.
    void Tap(const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(path)));
        Frames(40);
    }
    // Paths start below "Content" and must exist, as the result is dereferenced directly.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*popup->GetGameObject(), "Content/" + path); }
    bool PartShown(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    std::string PageInfo() { return UiDriver::TextOf(Part("PageInfo")).value_or(""); }
    std::vector<bool> TabsShown() {
        return {PartShown("Tabs/Tab0"), PartShown("Tabs/Tab1"), PartShown("Tabs/Tab2")};
    }
    // The cast is unchecked: the tab's content must be a TutorialGroupPage, which is no longer
    // true of a tab whose content a test has replaced.
    Tutorial::TutorialGroupPage& Series(int variant) {
        return *static_cast<Tutorial::TutorialGroupPage*>(popup->Tabs->TabContents.at(static_cast<std::size_t>(variant)).Get());
    }
    bool NextEnabled() { return popup->NextButton->IsEnable(); }
    bool PrevEnabled() { return popup->PrevButton->IsEnable(); }

    Tutorial::TutorialPopup* popup = nullptr;
};

TEST_F(TutorialPopupTest, OpensOnTheFirstPageOfTheBasicRulesAndStepsToTheLastPage) {
    Open();
    EXPECT_EQ(popup->Tabs->Index(), 0);
    EXPECT_THAT(TabsShown(), testing::ElementsAre(true, true, true));
    EXPECT_TRUE(PartShown("Pages/Variant0/Page1"));
    EXPECT_FALSE(PartShown("Pages/Variant1"));
    EXPECT_EQ(PageInfo(), "1 / 4");
    EXPECT_TRUE(NextEnabled());
    EXPECT_FALSE(PrevEnabled()) << "nothing before the first page";
    EXPECT_EQ(AnalyticsCount("tutorial_open"), 1);
    // Opening selects a tab by itself, and that selection is reported next to the opening.
    EXPECT_EQ(AnalyticsCount("tutorial_select_tab_basic"), 1);
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()),
                testing::IsSupersetOf({"How to play", "Basic", "Revolution", "The deal",
                                       "Each player gets thirteen cards.", "1 / 4", "Next"}));

    EXPECT_FALSE(ui.Screenshot("tutorial-popup").empty());
    const Engine::Gui::Rect next = UiDriver::ScreenRectOf(Part("NextButton"));
    const Engine::Color blue = ui.PixelAt(static_cast<int>(next.x + 6), static_cast<int>(next.y + 6));
    EXPECT_GT(blue.b, blue.r + 0.3f) << "the next button is drawn";
    const Engine::Gui::Rect page = UiDriver::ScreenRectOf(Part("Pages"));
    const Engine::Color paper = ui.PixelAt(static_cast<int>(page.x + 4), static_cast<int>(page.y + page.height - 4));
    EXPECT_GT(paper.r, 0.85f) << "the page's light panel is drawn";

    Tap("NextButton");
    EXPECT_EQ(PageInfo(), "2 / 4");
    EXPECT_FALSE(PartShown("Pages/Variant0/Page1"));
    EXPECT_TRUE(PartShown("Pages/Variant0/Page2"));
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()), testing::Contains("Playing"));
    EXPECT_TRUE(PrevEnabled());
    Tap("NextButton");
    // Two steps from page 1 lead to page 3 of 4, so the series is not complete yet; the third step
    // reaches the last page and sends the event.
    EXPECT_EQ(AnalyticsCount("tutorial_complete"), 0);
    Tap("NextButton");
    EXPECT_EQ(PageInfo(), "4 / 4");
    EXPECT_FALSE(NextEnabled()) << "nothing after the last page";
    EXPECT_TRUE(PrevEnabled());
    EXPECT_EQ(AnalyticsCount("tutorial_complete"), 1);
    ASSERT_TRUE(ui.Tap(Part("NextButton")));
    Frames(40);
    EXPECT_EQ(PageInfo(), "4 / 4") << "a disabled next does nothing";
    Tap("PrevButton");
    EXPECT_EQ(PageInfo(), "3 / 4");
    EXPECT_TRUE(NextEnabled());
}

TEST_F(TutorialPopupTest, ATabChangeAndEveryOpeningStartTheSeriesAgainAtItsFirstPage) {
    Open();
    // Leaves the basic rules on page 2, so that coming back to page 1 later shows a real reset.
    Tap("NextButton");
    Tap("Tabs/Tab1");
    EXPECT_EQ(popup->Tabs->Index(), 1);
    EXPECT_EQ(PageInfo(), "1 / 3");
    EXPECT_TRUE(PartShown("Pages/Variant1/Page1"));
    EXPECT_FALSE(PartShown("Pages/Variant0"));
    EXPECT_EQ(AnalyticsCount("tutorial_select_tab_revolution"), 1);
    Tap("NextButton");
    Tap("Tabs/Tab0");
    EXPECT_EQ(PageInfo(), "1 / 4") << "the basic rules start again";
    EXPECT_TRUE(PartShown("Pages/Variant0/Page1"));
    EXPECT_FALSE(PartShown("Pages/Variant0/Page2"));

    // The popup is closed on the third tab at page 2, so the next opening has both a tab and a
    // page to reset.
    Tap("Tabs/Tab2");
    Tap("NextButton");
    Close();
    EXPECT_FALSE(PartShown("Pages/Variant2")) << "closing resets the tabs";
    Open();
    EXPECT_EQ(popup->Tabs->Index(), 0);
    EXPECT_EQ(PageInfo(), "1 / 4");
    EXPECT_EQ(AnalyticsCount("tutorial_open"), 2);
    // Three selections: the first opening, the return from the second tab, and the second opening.
    EXPECT_EQ(AnalyticsCount("tutorial_select_tab_basic"), 3);
}

TEST_F(TutorialPopupTest, TheTabsFollowTheCatalogueAndTheFirstTabIsTheFirstVariantOnOffer) {
    struct Case {
        const char* name;
        json variants;
        json bets;
        std::vector<bool> shown;
        int selected;
    };
    // Tabs follow the variants and not the bets: in the first case only variant 0 has a bet, yet
    // three tabs show. In the second, variant 0 has none and is still selected. In the third,
    // variant 1 shows its tab, but its only bet is locked and not playable, so the selection falls
    // on 2.
    const Case cases[] = {
        {"all three", json::array({Variant(0), Variant(1), Variant(2)}), json::array({Bet(1, 0, 0, true)}),
         {true, true, true}, 0},
        {"basic without bets keeps its tab and is chosen", json::array({Variant(0), Variant(2)}),
         json::array({Bet(3, 2, 0, true)}), {true, false, true}, 0},
        {"without basic, the first variant on offer", json::array({Variant(1), Variant(2)}),
         json::array({Bet(2, 1, 3, false), Bet(3, 2, 0, true)}), {false, true, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCatalogue(c.variants, c.bets);
        Open();
        EXPECT_EQ(TabsShown(), c.shown);
        EXPECT_EQ(popup->Tabs->Index(), c.selected);
        EXPECT_EQ(PageInfo(), c.selected == 0 ? "1 / 4" : "1 / 3");
        // Closed after each case so that the next opening chooses its tab from the new catalogue.
        Close();
    }
}

TEST_F(TutorialPopupTest, WithoutAnyVariantNoTabIsChosenAndThePagesStayHidden) {
    SetCatalogue(json::array(), json::array());
    Open();
    EXPECT_THAT(TabsShown(), testing::ElementsAre(false, false, false));
    // -1 means that no tab is selected.
    EXPECT_EQ(popup->Tabs->Index(), -1);
    for (const char* series : {"Pages/Variant0", "Pages/Variant1", "Pages/Variant2"}) EXPECT_FALSE(PartShown(series));
    // The button can still be tapped with no page behind it; the press must leave the selection
    // alone and count no completion.
    ASSERT_TRUE(ui.Tap(Part("NextButton")));
    Frames(40);
    EXPECT_EQ(popup->Tabs->Index(), -1) << "nothing to step, nothing broken";
    EXPECT_EQ(AnalyticsCount("tutorial_complete"), 0);
}

TEST_F(TutorialPopupTest, AOnePageSeriesReadsOneOfOneAndEachIndicatorUpdateThereCompletesAgain) {
    // Shortens only the series' list; the later page objects stay in the scene but can no longer
    // be reached by stepping.
    Series(0).ListTutorialPage.resize(1);
    Open();
    EXPECT_EQ(PageInfo(), "1 / 1");
    EXPECT_FALSE(NextEnabled());
    // The single page is first and last at once, and the last-page state wins: next is off and
    // back stays on.
    EXPECT_TRUE(PrevEnabled());
    EXPECT_EQ(AnalyticsCount("tutorial_complete"), 2) << "the tab change and the opening each update the indicator";
    Tap("PrevButton");
    EXPECT_EQ(PageInfo(), "1 / 1");
    EXPECT_TRUE(PartShown("Pages/Variant0/Page1"));
    // Back has no earlier page to go to, but the press updates the indicator again, which raises
    // the count from 2 to 3.
    EXPECT_EQ(AnalyticsCount("tutorial_complete"), 3);
}

TEST_F(TutorialPopupTest, ATabWithAnEmptyLabelOrAPageOfAnotherKindLeavesEventsAndIndicatorAlone) {
    Translate({{"TUTORIAL_TAB_REVOLUTION", ""}});
    // The equalizing tab holds a plain page instead of a series.
    Engine::GameObject* plain = Box("Plain", Part("Pages").GetTransform(), {0, 0}, {100, 100});
    // From here on the third tab's content is no series, so Series(2) must not be used in this
    // test.
    popup->Tabs->TabContents.at(2) = plain->AddComponent<Com::Ombrix::View::Component::Tab::TabContent>();
    Open();
    Tap("Tabs/Tab1");
    EXPECT_EQ(popup->Tabs->Index(), 1);
    // Both spellings are checked, with and without the trailing underscore, so an event name built
    // from the empty label would be noticed either way.
    EXPECT_EQ(AnalyticsCount("tutorial_select_tab_"), 0);
    EXPECT_EQ(AnalyticsCount("tutorial_select_tab"), 0) << "an empty label sends no tab event";
    // Moves on to page 2 so that an untouched indicator can be told from a freshly reset "1 / 3"
    // after the next tab change.
    Tap("NextButton");
    EXPECT_EQ(PageInfo(), "2 / 3");

    Tap("Tabs/Tab2");
    EXPECT_EQ(popup->Tabs->Index(), 2);
    // A page of another kind leaves no current series, so the next button below has nothing to
    // step.
    EXPECT_EQ(popup->CurrentPage.Get(), nullptr);
    EXPECT_EQ(PageInfo(), "2 / 3") << "the indicator is left as it was";
    ASSERT_TRUE(ui.Tap(Part("NextButton")));
    Frames(40);
    EXPECT_EQ(PageInfo(), "2 / 3");
}

} // namespace
