/*
 * Builds the object trees of the rules, report, player report and home popups in code and hands
 * the popup components the controls they work with. Small helpers make the styled labels, buttons,
 * fields and error marks; the builders place these in a popup's content object and store the
 * pointers in its fields. Order matters in three places: a tab is wired while inactive, the tabs
 * and contents of the rules are added in step, and the player report component comes only after
 * its content. Texts are bound to language keys here, or the keys are stored for the popup to use.
 */
#include "screens/lobby/popup/HelpPopupPrefabs.h"

#include "screens/lobby/popup/DornvaleHomePopup.h"
#include "screens/lobby/popup/PopupText.h"
#include "screens/lobby/popup/ReportPopups.h"
#include "screens/lobby/popup/TutorialPopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedDropdown.h"
#include "ui/core/PrefabKit.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Prefabs {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::RichTextLabel;
using Kit::Button;
using Kit::Label;
using Kit::Placed;

namespace Tab = Component::Tab;

// Also fills the backdrop of the rules pages, the dropdown's box and the thin lines of its
// entries, so a change here shows in all of them.
constexpr Engine::Color FieldColor{0.92f, 0.93f, 0.96f, 1};
constexpr Engine::Color MarkColor{0.85f, 0.2f, 0.2f, 1};

// Hands back the label it was given, so that calls can nest and the result can be stored or
// coloured in the same expression.
RichTextLabel* Styled(RichTextLabel* label, float fontSize, Engine::Gui::TextAnchor alignment) {
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    return label;
}

RichTextLabel* Centred(RichTextLabel* label, float fontSize) {
    return Styled(label, fontSize, Engine::Gui::TextAnchor::MiddleCenter);
}

// The label is as large as the button, so centring its text centres it on the face.
EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& key, float fontSize = 28) {
    EnhancedButton* button = Button(name, parent, position, size);
    Centred(Localized(Label("Label", button->GetTransform(), {0, 0}, size), key), fontSize)
        ->SetColor(Kit::ButtonTextColor);
    return button;
}

// Starts hidden; the caller keeps the pointer in the popup so that the mark can be switched on
// later.
GameObject* ErrorMark(const std::string& name, Transform* parent, Engine::Vector2 position) {
    GameObject* mark = Kit::Box(name, parent, position, {36, 36}, MarkColor);
    mark->SetActive(false);
    return mark;
}

// A field with its greyed hint, shown while it is empty.
Engine::Gui::InputField* FormField(const std::string& name, Transform* parent, Engine::Vector2 position,
                                   Engine::Vector2 size, const std::string& hintKey) {
    Engine::Gui::InputField* field = Kit::Field(name, parent, position, size);
    field->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(FieldColor);
    // Height tells a multi-line field from a single-line one: the 160 high message field starts
    // its text at the top left, the 56 high email field centres it vertically.
    const auto alignment = size.y > 80 ? Engine::Gui::TextAnchor::UpperLeft : Engine::Gui::TextAnchor::MiddleLeft;
    // The typed text and the hint sit inset from the field's edges.
    if (auto* typed = dynamic_cast<RichTextLabel*>(field->TextComponent())) {
        // The minimum offset moves the lower left corner inwards and the maximum offset the upper
        // right one, hence the negative signs.
        Kit::RectOf(typed->GetGameObject())->SetOffsetMin({12, 6});
        Kit::RectOf(typed->GetGameObject())->SetOffsetMax({-12, -6});
        Styled(typed, 24, alignment);
    }
    // Takes the same insets off both sides, so the hint lines up with the typed text: a 560 by 56
    // field leaves 536 by 44.
    const Engine::Vector2 inner{size.x - 24, size.y - 12};
    RichTextLabel* hint = Styled(Localized(Label("Placeholder", field->GetTransform(), {0, 0}, inner), hintKey), 24, alignment);
    hint->SetColor({0.55f, 0.55f, 0.6f, 1});
    // The hint lies over the field, so it must let a press through for the field to receive it.
    hint->SetRaycastTarget(false);
    field->SetPlaceholder(hint);
    return field;
}

// ---- The rules ----

struct VariantRules {
    const char* tabKey;
    const char* pageKey;  // of the page texts: TUTORIAL_<pageKey>_<page>_TITLE and _CONTENT
    // Pages are numbered from 1 up to and including this count, so every number in that range
    // needs its two texts.
    int pages;
};

// The order is the order of the tabs, and the position of an entry is the number of its tab, its
// key in TabKeys and its group of pages.
constexpr VariantRules Rules[] = {
    {"TUTORIAL_TAB_BASIC", "BASIC", 4},
    {"TUTORIAL_TAB_REVOLUTION", "REVOLUTION", 3},
    {"TUTORIAL_TAB_EQUALZING", "EQUALZING", 3},
};

constexpr Engine::Vector2 TutorialSize{900, 620};
// Shared by the backdrop, the variants and their pages, which all lie centred on one another.
constexpr Engine::Vector2 PageSize{820, 330};

// Makes one page with an empty title and content label; the texts are not set here, only their
// keys are stored.
Tutorial::TutorialPage* BuildTutorialPage(Transform* parent, const std::string& pageKey, int page) {
    GameObject* object = Placed("Page" + std::to_string(page), parent, {0, 0}, PageSize);
    auto* view = object->AddComponent<Tutorial::TutorialPage>();
    const std::string prefix = "TUTORIAL_" + pageKey + "_" + std::to_string(page);
    // Page 2 of BASIC gets TUTORIAL_BASIC_2_TITLE and TUTORIAL_BASIC_2_CONTENT. The keys stand in
    // the same order as the labels added to ListContents below, title first, and the two lists
    // must stay matched.
    view->ContentKeys = {prefix + "_TITLE", prefix + "_CONTENT"};
    view->ListContents.emplace_back(Centred(Label("Title", object->GetTransform(), {0, 125}, {780, 60}), 34));
    view->ListContents.emplace_back(
        Styled(Label("Content", object->GetTransform(), {0, -35}, {780, 240}), 26, Engine::Gui::TextAnchor::UpperLeft));
    // All pages of a variant occupy the same place, so each starts hidden.
    object->SetActive(false);
    return view;
}

} // namespace

// Lays out a row of tabs, one stack of pages per variant, and the buttons and page label under
// them. The first loop builds each tab with its pages, the second joins them in the tab group.
GameObject* BuildTutorialPopup(Transform* parent) {
    using Tutorial::TutorialPopup;
    auto* popup = Kit::ClosablePopup<TutorialPopup>("TutorialPopup", parent, TutorialSize);
    Transform* content = Kit::Content(popup);
    Centred(Localized(Label("Title", content, {0, 270}, {700, 56}), "TUTORIAL_TITLE"), 36);

    GameObject* bar = Placed("Tabs", content, {0, 195}, {820, 60});
    GameObject* pages = Placed("Pages", content, {0, -20}, PageSize);
    pages->AddComponent<Engine::Gui::Image>()->SetColor(FieldColor);
    std::vector<Tab::TabElement*> tabs;
    const auto count = static_cast<int>(std::size(Rules));
    for (int variant = 0; variant < count; ++variant) {
        const VariantRules& rules = Rules[variant];
        // The three tabs stand at x -270, 0 and 270; at a width of 250 that leaves 20 between
        // neighbours.
        EnhancedButton* button = Button("Tab" + std::to_string(variant), bar->GetTransform(),
                                        {-270.0f + 270.0f * static_cast<float>(variant), 0}, {250, 56});
        GameObject* object = button->GetGameObject();
        // Wired before it wakes, since it subscribes its button then.
        object->SetActive(false);
        auto* tab = object->AddComponent<Tab::TabElement>();
        tab->SetButton(button);
        tab->TabImage = object->GetComponent<Engine::Gui::Image>();
        // This label gets no key of its own; the key goes into the popup's TabKeys below, at the
        // same position as the tab.
        tab->TabTextNew = Centred(Label("Label", button->GetTransform(), {0, 0}, {250, 56}), 26);
        tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
        tab->ActiveColor = Kit::ButtonColor;
        object->SetActive(true);
        tabs.push_back(tab);
        popup->TabKeys.emplace_back(rules.tabKey);

        // Added in loop order, which makes variant 2 the child at index 2 of the pages object. The
        // second loop finds it by that index, so nothing else may be parented to the pages object
        // before it.
        GameObject* series = Placed("Variant" + std::to_string(variant), pages->GetTransform(), {0, 0}, PageSize);
        auto* group = series->AddComponent<Tutorial::TutorialGroupPage>();
        for (int page = 1; page <= rules.pages; ++page)
            group->ListTutorialPage.emplace_back(BuildTutorialPage(series->GetTransform(), rules.pageKey, page));
    }
    auto* group = bar->AddComponent<Tab::TabGroup>();
    for (int variant = 0; variant < count; ++variant) {
        // Tab and content are added in pairs, so both get the same position in the group.
        group->AddTab(tabs[static_cast<std::size_t>(variant)]);
        group->AddContent(pages->GetTransform()->GetChild(variant)->GetGameObject()->GetComponent<Tutorial::TutorialGroupPage>());
    }
    popup->Tabs = group;

    popup->PrevButton = TextButton("PrevButton", content, {-280, -250}, {220, 70}, "TUTORIAL_PREVIOUS");
    popup->PageInfo = Centred(Label("PageInfo", content, {0, -250}, {200, 60}), 30);
    popup->NextButton = TextButton("NextButton", content, {280, -250}, {220, 70}, "TUTORIAL_NEXT");
    return popup->GetGameObject();
}

// Builds the form from the top down, except for the type dropdown, which is made at the end and
// placed between the explanation and the email field.
GameObject* BuildReportPopup(Transform* parent) {
    using Report::ReportPopup;
    constexpr float FieldWidth = 560;
    auto* popup = Kit::ClosablePopup<ReportPopup>("ReportPopup", parent, {720, 620});
    Transform* content = Kit::Content(popup);
    Centred(Localized(Label("Title", content, {0, 265}, {600, 56}), "REPORT_POPUP_TITLE"), 36);
    popup->_content = Centred(Label("Explanation", content, {0, 195}, {640, 70}), 22);

    popup->_emailInput = FormField("EmailInput", content, {-10, 30}, {FieldWidth, 56}, "REPORT_POPUP_EMAIL");
    popup->EmailError = ErrorMark("EmailError", content, {310, 30});
    popup->MessageInput = FormField("MessageInput", content, {-10, -90}, {FieldWidth, 160}, "REPORT_POPUP_MESSAGE");
    // Lets the return key start a new line in the message.
    popup->MessageInput->SetLineType(Engine::Gui::InputField::LineType::MultiLineNewline);
    popup->MessageError = ErrorMark("MessageError", content, {310, -90});
    popup->_sendButton = TextButton("SendButton", content, {0, -240}, {260, 70}, "REPORT_POPUP_SEND");

    // Last, so that its open list lies over the fields.
    GameObject* type = Kit::Box("TypeDropdown", content, {-10, 115}, {FieldWidth, 56}, FieldColor);
    auto* dropdown = type->AddComponent<EnhancedDropdown>();
    popup->TypeDownButton = dropdown;
    // Being 40 narrower than the box and centred in it, the title keeps 20 free at either side. It
    // ignores presses, as does the arrow, so that they reach the dropdown beneath.
    dropdown->_title = Styled(Label("Title", type->GetTransform(), {0, 0}, {FieldWidth - 40, 56}), 26,
                              Engine::Gui::TextAnchor::MiddleLeft);
    dropdown->_title->SetRaycastTarget(false);
    // The centre lies at x 252, so the 24 wide arrow ends at 264, 16 short of the box's right edge
    // at 280.
    Kit::Box("Arrow", type->GetTransform(), {FieldWidth / 2 - 28, 0}, {24, 24}, Kit::ButtonColor)
        ->GetComponent<Engine::Gui::Image>()
        ->SetRaycastTarget(false);
    constexpr float EntryHeight = 44;
    constexpr float ListHeight = EntryHeight * ReportPopup::TypeCount;
    // Half the box's height is 28, so the list hangs directly from its lower edge. With three
    // types, for example, the list would be 132 high and centred at -94, reaching from -28 to
    // -160.
    GameObject* list = Kit::Box("List", type->GetTransform(), {0, -28 - ListHeight / 2}, {FieldWidth, ListHeight},
                                {1, 1, 1, 1});
    // One column of fixed cells: the grid sets where the entries go, so they are built at 0, 0.
    auto* grid = list->AddComponent<Engine::Gui::GridLayoutGroup>();
    grid->SetCellSize({FieldWidth, EntryHeight});
    grid->SetConstraint(Engine::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(Engine::Gui::TextAnchor::UpperCenter);
    dropdown->DropObject = list;
    dropdown->Container = list->GetTransform();
    // Only the recipe for an entry is stored here; it runs with the container that is passed in.
    // The lambda needs no capture because the sizes it uses are compile-time constants.
    dropdown->BaseDropDownItem = Engine::Prefab("ReportTypeItem", [](Transform* container) {
        EnhancedButton* button = Button("Entry", container, {0, 0}, {FieldWidth, EntryHeight});
        button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
        auto* item = button->GetGameObject()->AddComponent<DropDownItem>();
        item->Button = button;
        item->ItemLabel = Styled(Label("Label", button->GetTransform(), {0, 0}, {FieldWidth - 40, EntryHeight}), 24,
                                 Engine::Gui::TextAnchor::MiddleLeft);
        item->ItemLabel->SetRaycastTarget(false);
        // Sits on the entry's lower edge, half its height below the centre.
        item->Line = Kit::Box("Line", button->GetTransform(), {0, -EntryHeight / 2}, {FieldWidth, 1}, FieldColor);
        return button->GetGameObject();
    });
    // The list starts closed.
    list->SetActive(false);
    return popup->GetGameObject();
}

GameObject* BuildReportPlayerPopup(Transform* parent) {
    using ReportPlayer::ReportPlayerPopup;
    // The shell first: the popup registers itself, content and all, when it is added.
    GameObject* object = Kit::PopupShell("ReportPlayerPopup", parent, {600, 380});
    // The shell has no popup component yet to ask for its content, so the content is taken as the
    // shell's first child.
    Transform* content = object->GetTransform()->GetChild(0);
    Centred(Localized(Label("Title", content, {0, 135}, {540, 56}), "INGAME_REPORT_TITLE"), 34);
    auto* text = Centred(Label("Content", content, {0, 25}, {540, 140}), 26);
    EnhancedButton* report = TextButton("CheatReportButton", content, {0, -120}, {280, 70}, "INGAME_REPORT_BUTTON");
    EnhancedButton* close = Look::CloseButton(content, {260, 150});
    // Must stay below the creation of the labels and buttons, since adding the component is what
    // registers the popup. Its fields are filled straight afterwards.
    auto* popup = object->AddComponent<ReportPlayerPopup>();
    popup->_content = text;
    popup->_cheatReportButton = report;
    popup->CloseButton = close;
    return object;
}

// Only the title is added here; the close button comes with the closable shell.
GameObject* BuildHomePopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<DornvaleHomePopup>("HomePopup", parent, {600, 560});
    Centred(Localized(Label("Title", Kit::Content(popup), {0, 220}, {520, 60}), "HOME_POPUP_TITLE"), 34);
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Prefabs
