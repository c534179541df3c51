/*
 * Opens, fills and taps a drop-down whose objects are built in code, and checks the entries, the
 * title and the order of its events. The fixture's handlers write to one list: "shown" or "hidden"
 * when the drop-down announces its state, the label when it announces a choice. Values are given
 * first and the entries are made only later, when the list is opened or an entry is chosen, so a
 * test that taps an entry must open the list and lay the entries out before.
 */
#include "ui/controls/EnhancedDropdown.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Value = EnhancedDropdown::DropdownValue;
using testing::ElementsAre;

class DropdownTest : public Testing::UiScene {
protected:
    // Sizes the entries and spaces them in LayOutEntries, so the two agree.
    static constexpr float EntryHeight = 40;

    // A drop-down at the top of the screen with its title, and its panel below it, hidden; each
    // entry has a label, a line, an alternate background and a chosen mark.
    DropdownTest() {
        Engine::Object::Instantiate(Engine::Prefab("Dropdown", [this](Engine::Transform* parent) {
            Engine::GameObject* object = ImageBox("Dropdown", parent, {100, 540}, {200, 50});
            dropdown = object->AddComponent<EnhancedDropdown>();
            dropdown->_title = Box("Title", object->GetTransform(), {0, 0}, {200, 50})->AddComponent<Engine::Gui::RichTextLabel>();
            // The title covers the whole drop-down and would otherwise take the tap meant for it.
            dropdown->_title->SetRaycastTarget(false);
            Engine::GameObject* panel = Box("Panel", parent, {100, 0}, {200, 500});
            dropdown->DropObject = panel;
            dropdown->Container = panel->GetTransform();
            dropdown->BaseDropDownItem = Engine::Prefab("Entry", [](Engine::Transform* container) {
                Engine::GameObject* entry = ImageBox("Entry", container, {0, 0}, {200, EntryHeight});
                auto* button = entry->AddComponent<EnhancedButton>();
                button->SetTargetGraphic(entry->GetComponent<Engine::Gui::Image>());
                auto* item = entry->AddComponent<DropDownItem>();
                item->Button = button;
                item->ItemLabel = Box("Label", entry->GetTransform(), {0, 0}, {200, EntryHeight})
                                      ->AddComponent<Engine::Gui::RichTextLabel>();
                item->ItemLabel->SetRaycastTarget(false);
                item->Line = Box("Line", entry->GetTransform(), {0, 0}, {200, 1});
                item->_bg = Box("Bg", entry->GetTransform(), {0, 0}, {200, EntryHeight});
                // Starts hidden like the mark below, so a visible one in a test was switched on by
                // the drop-down.
                item->_bg->SetActive(false);
                item->_selectedIcon = Box("Selected", entry->GetTransform(), {0, 0}, {10, 10});
                item->_selectedIcon->SetActive(false);
                return entry;
            });
            return object;
        }), CanvasRect());
        // The state is read while the event is being raised, so the drop-down must have set it
        // before it tells its listeners.
        showToken = dropdown->ShowDropdownHandler.Add([this](const void*, const Base::EventArgs&) {
            told.push_back(dropdown->IsShowDropDown() ? "shown" : "hidden");
        });
        selectToken = dropdown->OnSelectHandler.Add([this](const void*, const Value& v) { told.push_back(v.Label); });
        // Past the buttons' first half second.
        Run(1);
    }
    // Both handlers use members of the fixture, which are gone before the UiScene base is torn
    // down.
    ~DropdownTest() override {
        dropdown->ShowDropdownHandler.Remove(showToken);
        dropdown->OnSelectHandler.Remove(selectToken);
    }

    // Keys are the integers from 0, which is what SetKey is asked for; Values(3) holds SORT_0 to
    // SORT_2 under keys 0 to 2.
    static std::vector<Value> Values(int count, const std::string& prefix = "SORT_") {
        std::vector<Value> values;
        for (int i = 0; i < count; ++i) values.push_back({i, prefix + std::to_string(i)});
        return values;
    }
    // The entries one under the other from the top of the panel.
    void LayOutEntries() {
        // 460 is the panel's height of 500 less one entry of 40: entry 0 lies at 460, entry 2 at
        // 380.
        for (std::size_t i = 0; i < dropdown->Items().size(); ++i)
            RectOf(dropdown->Items()[i]->GetGameObject())->SetAnchoredPosition({0, 460 - EntryHeight * static_cast<float>(i)});
    }
    std::string Title() const { return dropdown->_title->Text(); }
    bool PanelShown() const { return dropdown->DropObject->ActiveSelf(); }

    EnhancedDropdown* dropdown = nullptr;
    std::vector<std::string> told;
    Base::EventToken showToken, selectToken;
};

// Giving the values makes no entries; choosing does. The choice is told between two "hidden"
// events, and an index equal to the count, 3 here, throws.
TEST_F(DropdownTest, SetDefaultChoosesAnEntryAndLeavesTheListHidden) {
    dropdown->UpdateValue(Values(3));
    EXPECT_TRUE(dropdown->Items().empty());
    dropdown->SetDefault(0);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(dropdown->IsShowDropDown());
    EXPECT_EQ(Title(), "SORT_0");
    EXPECT_THAT(told, ElementsAre("hidden", "SORT_0", "hidden"));
    EXPECT_EQ(dropdown->Items().size(), 3u);
    EXPECT_THROW(dropdown->SetDefault(3), std::out_of_range);
}

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnEntryHidesItThenReportsTheChoice) {
    dropdown->UpdateValue(Values(3));
    dropdown->_useSelectItem = true;
    ASSERT_TRUE(ui.Tap(*dropdown->GetGameObject()));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(dropdown->Items().size(), 3u);
    // Each entry is made at {0, 0}, so until they are laid out they share one spot and a tap could
    // not pick entry 2.
    LayOutEntries();

    ASSERT_TRUE(ui.Tap(*dropdown->Items()[2]->GetGameObject()));
    EXPECT_FALSE(PanelShown());
    // The list is closed before the choice is told, so a listener to the choice finds it hidden.
    EXPECT_THAT(told, ElementsAre("shown", "hidden", "SORT_2"));
    EXPECT_EQ(Title(), "SORT_2");
    EXPECT_EQ(dropdown->ValueSelect().Label, "SORT_2");
    std::vector<bool> marked;
    for (const auto& item : dropdown->Items()) marked.push_back(item->_selectedIcon->ActiveSelf());
    EXPECT_THAT(marked, ElementsAre(false, false, true));
}

TEST_F(DropdownTest, EntriesAlternateTheirBackgroundAndTheLastHasNoLine) {
    dropdown->UpdateValue(Values(7));
    dropdown->Show();
    std::vector<bool> backgrounds, lines;
    for (const auto& item : dropdown->Items()) {
        backgrounds.push_back(item->_bg->ActiveSelf());
        lines.push_back(item->Line->ActiveSelf());
    }
    // Odd indices get the background; of the seven entries the one at index 6 lacks the line.
    EXPECT_THAT(backgrounds, ElementsAre(false, true, false, true, false, true, false));
    EXPECT_THAT(lines, ElementsAre(true, true, true, true, true, true, false));
}

TEST_F(DropdownTest, NewValuesOfTheSameNumberRelabelTheEntriesInPlace) {
    dropdown->UpdateValue(Values(3));
    dropdown->SetDefault(1);
    // Comparing the object, not just the label, shows that the entry was kept and not made anew.
    const Engine::GameObject* first = dropdown->Items()[0]->GetGameObject();
    dropdown->UpdateValue(Values(3, "TRI_"));
    EXPECT_EQ(dropdown->Items()[0]->GetGameObject(), first);
    std::vector<std::string> labels;
    for (const auto& item : dropdown->Items()) labels.push_back(item->ItemLabel->Text());
    EXPECT_THAT(labels, ElementsAre("TRI_0", "TRI_1", "TRI_2"));
    // The title keeps the label chosen earlier, although entry 1 now reads TRI_1.
    EXPECT_EQ(Title(), "SORT_1");
}

TEST_F(DropdownTest, SetKeyChoosesTheEntryWithAnEqualKeyAndOtherwiseChangesNothing) {
    dropdown->UpdateValue(Values(3));
    dropdown->SetKey(ControlValue(2));
    EXPECT_EQ(Title(), "SORT_2");
    EXPECT_FALSE(dropdown->IsShowDropDown());
    told.clear();

    dropdown->SetKey(ControlValue(9));
    dropdown->SetKey(ControlValue(std::string("2")));  // another type is another key
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Title(), "SORT_2");
    EXPECT_FALSE(dropdown->IsShowDropDown());
    // The list still opens with one tap.
    ASSERT_TRUE(ui.Tap(*dropdown->GetGameObject()));
    EXPECT_TRUE(PanelShown());
}

TEST_F(DropdownTest, AnArrowStartsClosedAndFlipsOncePerAcceptedClick) {
    Engine::GameObject* object = nullptr;
    DropDownIcon* icon = nullptr;
    const auto open = std::make_shared<Engine::Gui::Sprite>("open", Engine::Vector2{10, 10});
    const auto closed = std::make_shared<Engine::Gui::Sprite>("closed", Engine::Vector2{10, 10});
    // The builder runs inside Instantiate and fills both pointers through its reference captures.
    Engine::Object::Instantiate(Engine::Prefab("Arrow", [&](Engine::Transform* parent) {
        object = ImageBox("Arrow", parent, {500, 100}, {60, 60});
        object->AddComponent<EnhancedButton>()->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
        icon = object->AddComponent<DropDownIcon>();
        icon->Icons = {object->GetComponent<Engine::Gui::Image>()};
        icon->OpenIcon = open;
        icon->CloseIcon = closed;
        return object;
    }), CanvasRect());
    EXPECT_FALSE(icon->IsOpen());
    EXPECT_EQ(Testing::UiDriver::SpriteOf(*object), "closed");
    // The button accepts a tap at most every half second: the first one opens, the second comes
    // too soon and is dropped, and the third, after the wait, closes.
    ui.Tap(*object);
    ui.Tap(*object);
    EXPECT_TRUE(icon->IsOpen());
    EXPECT_EQ(Testing::UiDriver::SpriteOf(*object), "open");
    Run(0.5);
    ui.Tap(*object);
    EXPECT_FALSE(icon->IsOpen());
}

} // namespace
