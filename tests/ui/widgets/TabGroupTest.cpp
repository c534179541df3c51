/*
 * Checks a tab group: which tab is selected, which page is visible, how tabs are coloured and when
 * listeners are told. The fixture builds the group while it is inactive, wakes it and runs a
 * frame, after which tests select by index or by a real tap. Two records show what happened: the
 * indices told by the group's change event, and the order in which pages were reset and hidden.
 * Later tests cover adding and removing tabs, replacing a button, labels and the title variable.
 */
#include "ui/widgets/TabGroup.h"

#include "core/language/LanguageManager.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A plain text's content (its getter shares the class's name).
const std::string& ShownBy(const Engine::Gui::TextGraphic& text) { return text.Text(); }

using namespace Com::Ombrix::View::Component::Tab;
using Com::Ombrix::View::EnhancedButton;
using testing::ElementsAre;

const Engine::Color Normal{0.2f, 0.2f, 0.2f, 1};
const Engine::Color Active{1, 0.5f, 0, 1};

// A page that records what happens to it into a shared log.
class LoggingPage : public TabContent {
public:
    // Logs without hiding anything, so an entry for hide comes from a separate call to Hide.
    void Reset() override { log->push_back("reset " + GetGameObject()->Name()); }
    void Hide() override {
        log->push_back("hide " + GetGameObject()->Name());
        TabContent::Hide();
    }
    // Not owned, and it must be set before the page is first reset or hidden, as neither method
    // checks it for null.
    std::vector<std::string>* log = nullptr;
};

class TabGroupTest : public Testing::UiScene {
protected:
    // Tabs side by side, 100 wide, at the top of the screen; pages below.
    void Build(int tabCount, int pageCount) {
        groupObject = Box("Tabs", CanvasRect(), {0, 0}, {800, 600});
        // Keeps the group asleep until its tabs, its pages and the listener are in place, so that
        // waking sees complete lists.
        groupObject->SetActive(false);
        group = groupObject->AddComponent<TabGroup>();
        for (int i = 0; i < tabCount; ++i) group->Tabs.emplace_back(MakeTab("Tab" + std::to_string(i), i));
        for (int i = 0; i < pageCount; ++i) {
            Engine::GameObject* page = Box("Page" + std::to_string(i), groupObject->GetTransform(), {0, 0}, {800, 400});
            auto* content = page->AddComponent<LoggingPage>();
            content->log = &log;
            group->TabContents.emplace_back(content);
        }
        // Stores the group's index at the moment of the event, so the recorded values also prove
        // that the index is updated before listeners are told.
        changes = group->ChangeHandler.Add([this](const void*, const Base::EventArgs&) { changed.push_back(group->Index()); });
        groupObject->SetActive(true);
        loop.RunFrames(1);
        // Waking may already hide pages, so the log starts empty for the test itself.
        log.clear();
    }
    // Needs groupObject, so Build has to run first. The tab is placed by its number, each 100
    // further right, to keep the tap areas apart.
    TabElement* MakeTab(const std::string& name, int i) {
        Engine::GameObject* object = ImageBox(name, groupObject->GetTransform(), {100.0f * i, 500}, {100, 100});
        object->SetActive(false);
        auto* button = object->AddComponent<EnhancedButton>();
        button->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
        // The button and the tab share one image. Without a transition the button leaves the
        // colour to the tab.
        button->SetTransition(Engine::Gui::Selectable::Transition::None);
        auto* tab = object->AddComponent<TabElement>();
        tab->SetButton(button);
        tab->TabImage = object->GetComponent<Engine::Gui::Image>();
        tab->NormalColor = Normal;
        tab->ActiveColor = Active;
        object->SetActive(true);
        return tab;
    }
    // The index is not checked, so it must lie within the list. After RemoveAll there is no valid
    // one.
    TabElement* Tab(int i) const { return group->Tabs[static_cast<std::size_t>(i)].Get(); }
    Engine::Color ColorOf(int i) const { return Tab(i)->TabImage->Color(); }
    bool PageShown(int i) const { return group->TabContents[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf(); }

    Engine::GameObject* groupObject = nullptr;
    TabGroup* group = nullptr;
    std::vector<int> changed;
    std::vector<std::string> log;
    Base::EventToken changes;
};

// An index of -1 means that nothing is selected, and then both the current page and the value are
// null.
TEST_F(TabGroupTest, BeforeTheFirstSelectionEveryTabIsNormalAndEveryPageHidden) {
    Build(3, 3);
    EXPECT_EQ(group->Index(), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tab(i)->Index(), i);
        EXPECT_EQ(ColorOf(i), Normal);
        EXPECT_FALSE(PageShown(i));
    }
    EXPECT_EQ(group->CurrentContent(), nullptr);
    EXPECT_EQ(group->IndexValue(), nullptr);
}

TEST_F(TabGroupTest, SelectingMovesTheActiveLookAndThePageAndTellsOnlyOnRealChanges) {
    Build(3, 3);
    // Of the six calls three are real changes: 1, 2 and 0. The second 1 repeats the selection, and
    // -1 and 3 lie outside the tabs 0 to 2, so these leave it as it is.
    for (int index : {1, 1, -1, 3, 2, 0}) group->SetIndex(index);
    EXPECT_THAT(changed, ElementsAre(1, 2, 0));
    EXPECT_EQ(ColorOf(0), Active);
    EXPECT_EQ(ColorOf(1), Normal);
    EXPECT_EQ(ColorOf(2), Normal);
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(2));
    EXPECT_EQ(group->CurrentContent(), group->TabContents[0].Get());
}

TEST_F(TabGroupTest, ATapOnATabSelectsItAndATapOnTheSelectedOneTellsNothing) {
    Build(3, 3);
    // The value is kept as std::any, so it must be read back as the very type that was stored,
    // here int.
    Tab(2)->SetValue(42);
    Tab(2)->SetLabel("Shop");
    Run(1);
    EXPECT_TRUE(ui.Tap(*Tab(2)->GetGameObject()));
    EXPECT_EQ(group->Index(), 2);
    EXPECT_EQ(std::any_cast<int>(*group->IndexValue()), 42);
    EXPECT_EQ(group->CurrentLabel(), "Shop");
    // Spoils the colour by hand. The second tap restores it, which shows that a tap on the
    // selected tab still refreshes its look although no event is raised.
    Tab(2)->TabImage->SetColor(Normal);
    Run(1);
    EXPECT_TRUE(ui.Tap(*Tab(2)->GetGameObject()));
    EXPECT_EQ(ColorOf(2), Active);
    EXPECT_THAT(changed, ElementsAre(2));
}

TEST_F(TabGroupTest, ATabWithoutAPageHidesTheOldPageAndShowsNone) {
    // Three tabs but two pages, so the tab at index 2 has none. Selecting it is valid and leaves
    // no page on screen.
    Build(3, 2);
    group->SetIndex(1);
    group->SetIndex(2);
    EXPECT_FALSE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    EXPECT_EQ(group->CurrentContent(), nullptr);
    group->SetIndex(0);
    EXPECT_TRUE(PageShown(0));
}

TEST_F(TabGroupTest, ResetClearsEachPageBeforeHidingItLastFirstAndTellsNothing) {
    Build(2, 2);
    group->SetIndex(1);
    // Drops what the selection itself logged, so that the entries below belong to Reset.
    log.clear();
    group->Reset();
    EXPECT_THAT(log, ElementsAre("reset Page1", "hide Page1", "reset Page0", "hide Page0"));
    EXPECT_EQ(group->Index(), -1);
    EXPECT_EQ(ColorOf(1), Normal);
    EXPECT_THAT(changed, ElementsAre(1));
    // Reset went back to -1, so choosing the same tab again counts as a change and is told.
    group->SetIndex(1);
    EXPECT_THAT(changed, ElementsAre(1, 1));
}

// After this call the group no longer treats tab 0 as the one to switch off. The next selection
// therefore leaves its colour and its page on, beside those of tab 1.
TEST_F(TabGroupTest, AfterOnHideContentTheNextSelectionDeactivatesNothing) {
    Build(2, 2);
    group->SetIndex(0);
    group->OnHideContent();
    group->SetIndex(1);
    EXPECT_EQ(ColorOf(0), Active);
    EXPECT_TRUE(PageShown(0));
    EXPECT_TRUE(PageShown(1));
}

TEST_F(TabGroupTest, RemoveAllKeepsTheObjectsOfTabsMarkedDoNotDisposeButOutOfTheGroup) {
    Build(2, 1);
    Tab(0)->DoNotDispose = true;
    // Taken before RemoveAll, because the group's list is empty afterwards. The references turn
    // false when their objects are destroyed, which happens by the end of the next frame.
    Engine::Ref<Engine::GameObject> kept = Tab(0)->GetGameObject();
    Engine::Ref<Engine::GameObject> gone = Tab(1)->GetGameObject();
    Engine::Ref<TabElement> keptTab = Tab(0);
    group->SetIndex(1);
    group->RemoveAll();
    loop.RunFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(group->Tabs.empty());
    EXPECT_TRUE(group->TabContents.empty());
    EXPECT_EQ(group->Index(), -1);
    // Calls the click handler of the surviving tab directly. The group must have let go of it, so
    // the record still holds the one change from before, and RemoveAll itself added none.
    keptTab->OnClickHandler();
    EXPECT_THAT(changed, ElementsAre(1));
}

TEST_F(TabGroupTest, TabsAddedAtRunTimeAreNumberedAndSelectable) {
    Build(1, 0);
    TabElement* added = MakeTab("Added", 1);
    // A new tab goes to the end and gets its position as index, here 1 after the existing 0.
    group->AddTab(added);
    EXPECT_EQ(added->Index(), 1);
    Run(1);
    EXPECT_TRUE(ui.Tap(*added->GetGameObject()));
    EXPECT_EQ(group->Index(), 1);
    group->DeactiveTab(1);
    // An index past the end is ignored.
    group->DeactiveTab(5);
    EXPECT_FALSE(added->Visibility());
    group->ActiveTab(1);
    EXPECT_TRUE(added->Visibility());
}

TEST_F(TabGroupTest, AButtonSetAfterTheTabWokeSelectsItOnceAndOneReplacedNoLonger) {
    Build(1, 0);
    auto button = [this](const std::string& name, float x) {
        Engine::GameObject* object = ImageBox(name, groupObject->GetTransform(), {x, 500}, {100, 100});
        auto* made = object->AddComponent<EnhancedButton>();
        made->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
        made->SetTransition(Engine::Gui::Selectable::Transition::None);
        return made;
    };
    EnhancedButton* first = button("Late", 100);
    // Awake at once, with no button yet: the button comes afterwards, and is set twice.
    auto* late = first->GetGameObject()->AddComponent<TabElement>();
    late->SetButton(first);
    // Setting the same button again must not hook it up twice, or one tap would raise the event
    // two times.
    late->SetButton(first);
    group->AddTab(late);
    int raised = 0;
    const auto token = late->ActiveHandler.Add([&raised](const void*, const Base::EventArgs&) { ++raised; });
    Run(1);
    EXPECT_TRUE(ui.Tap(*first->GetGameObject()));
    EXPECT_EQ(group->Index(), 1);
    EXPECT_EQ(raised, 1) << "hooked up once";

    EnhancedButton* second = button("Other", 300);
    late->SetButton(second);
    // Moves the selection away, so that a tap which still reached the late tab would show as index
    // 1.
    group->SetIndex(0);
    Run(1);
    EXPECT_TRUE(ui.Tap(*first->GetGameObject()));
    EXPECT_EQ(group->Index(), 0) << "the replaced button no longer selects the tab";
    // Time has to pass between taps, as a button does not take a press straight after another.
    Run(1);
    EXPECT_TRUE(ui.Tap(*second->GetGameObject()));
    EXPECT_EQ(group->Index(), 1);
    // One from the first button and one from the second. The tap on the replaced button added
    // nothing.
    EXPECT_EQ(raised, 2);
    late->ActiveHandler.Remove(token);
}

// Selecting a hidden tab works, but its colour is applied when it becomes visible again.
TEST_F(TabGroupTest, AnInactiveTabKeepsItsColoursUntilItIsShownAgain) {
    Build(2, 0);
    Tab(1)->SetVisibility(false);
    group->SetIndex(1);
    EXPECT_EQ(ColorOf(1), Normal);
    Tab(1)->SetVisibility(true);
    EXPECT_EQ(ColorOf(1), Active);
}

TEST_F(TabGroupTest, TheLabelGoesToTheFirstTextThatExists) {
    Build(1, 0);
    TabElement* tab = Tab(0);
    EXPECT_EQ(tab->Label(), "");
    // With no text attached the tab keeps the label itself, so Label can still return it.
    tab->SetLabel("kept");
    EXPECT_EQ(tab->Label(), "kept");
    auto* text = Box("Text", tab->GetGameObject()->GetTransform(), {0, 0}, {100, 20})->AddComponent<Engine::Gui::Text>();
    tab->TabText = text;
    tab->SetLabel("Friends");
    EXPECT_EQ(ShownBy(*text), "Friends");
    EXPECT_EQ(tab->Label(), "Friends");
}

// Each key belongs to the tab with the same index. With two keys for four tabs, index 3 has none
// and gets the default key.
TEST_F(TabGroupTest, TheTitleFollowsTheTabAndFallsBackToTheDefaultKey) {
    Build(4, 0);
    groupObject->SetActive(false);
    auto* title = groupObject->AddComponent<TabTitleLocalize>();
    title->Keys = {"tab_friends", "tab_chat"};
    title->LocalizeVariable = "TITLE";
    title->DefaultKey = "tab_other";
    groupObject->SetActive(true);
    // Waking writes nothing, so the variable stays empty until the first selection.
    EXPECT_EQ(language->GetLocalizeVariable("TITLE"), "");
    struct Case {
        int index;
        std::string key;
    };
    for (const Case& c : std::vector<Case>{{1, "tab_chat"}, {0, "tab_friends"}, {3, "tab_other"}}) {
        group->SetIndex(c.index);
        EXPECT_EQ(language->GetLocalizeVariable("TITLE"), c.key) << c.index;
    }
    // The title must still follow the group after being disabled and enabled. The selection goes
    // from 3 to 0, a real change, so the variable has to be written anew.
    groupObject->SetActive(false);
    groupObject->SetActive(true);
    group->SetIndex(0);
    EXPECT_EQ(language->GetLocalizeVariable("TITLE"), "tab_friends");
}

} // namespace
