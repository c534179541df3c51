/*
 * Builds the quests popup in code: small helpers create buttons, labels, bars and countdowns,
 * larger builders assemble them into a quest page and a daily-login page, and the last function
 * puts both behind two tabs. A builder creates its object, adds the view component, then fills
 * that component's public references with the children it makes. The views skip references that
 * are null, so a forgotten assignment shows up as a missing part and not as an error. Components
 * that read their references on waking are wired while their object is inactive. Positions are
 * offsets between centres, so sizes and positions have to be changed together.
 */
#include "screens/competition/QuestPrefabs.h"

#include "screens/competition/DailyLoginViews.h"
#include "screens/competition/QuestBoost.h"
#include "screens/competition/QuestViews.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/layout/Fitters.h"
#include "ui/progress/ProgressBar.h"
#include "ui/text/Countdowns.h"
#include "ui/widgets/TabGroup.h"
#include "ui/look/LookArt.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::Quest {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Kit::Box;
using Kit::Button;
using Kit::Label;
using Kit::Placed;
using Kit::RectOf;
using Kit::Stretched;

constexpr Engine::Color Panel{0.92f, 0.94f, 0.98f, 1};
// Used for the bars' fill and the booster countdown's background as well as for the rewarded and
// claimed marks, so a change here recolours them together.
constexpr Engine::Color Done{0.3f, 0.7f, 0.35f, 1};
constexpr Engine::Color Pending{0.95f, 0.7f, 0.2f, 1};
constexpr Engine::Color Ahead{0.75f, 0.75f, 0.78f, 1};

// The label is a child of the button and has the same size, so LabelOf can find it again later. An
// empty key leaves it without a caption.
EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& key) {
    EnhancedButton* button = Button(name, parent, position, size);
    Engine::Gui::RichTextLabel* label = Label("Label", button->GetTransform(), {0, 0}, size);
    label->SetColor(Kit::ButtonTextColor);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetFontSize(24);
    // The packages' buttons are captioned by what they sell, once it is known.
    if (!key.empty()) View::Component::Localize::SetCaption(label, View::Component::Localize::Caption::Key(key));
    return button;
}

// A label of one line that fills its box's height (a line stands 1.25 times the font size), or
// smaller where the box is narrow for its longest text.
Engine::Gui::RichTextLabel* Line(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                                 float fontSize = 0) {
    Engine::Gui::RichTextLabel* label = Label(name, parent, position, size);
    // A size of zero or less means "derive it from the box": a box 40 high gives 40 / 1.25 = 32,
    // one 30 high gives 24.
    label->SetFontSize(fontSize > 0 ? fontSize : size.y / 1.25f);
    return label;
}

Engine::Gui::RichTextLabel* LabelOf(EnhancedButton* button) {
    return button->GetGameObject()->GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
}

// A grey bar with a green indicator growing from its left edge; wired before it wakes.
ProgressBar* Bar(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = Box(name, parent, position, size, {0.8f, 0.8f, 0.82f, 1});
    // ProgressBar must not wake before its two references are set, so the object stays inactive
    // until they are.
    object->SetActive(false);
    GameObject* indicator = Placed("Indicator", object->GetTransform(), {0, 0}, {0, size.y});
    indicator->AddComponent<Engine::Gui::Image>()->SetColor(Done);
    auto* rect = RectOf(indicator);
    // Both anchors and the pivot sit at the middle of the left edge. The indicator starts with no
    // width, and widening it then moves just its right end; with a centred pivot it would grow
    // both ways.
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    auto* bar = object->AddComponent<ProgressBar>();
    bar->_bar = RectOf(object);
    bar->_indicator = rect;
    object->SetActive(true);
    return bar;
}

// The countdown component lives on the label's own object, so switching off the countdown's object
// hides the text too. QuestList relies on this for quests without a time limit.
Component::RemainTimeCountDown* Countdown(const std::string& name, Transform* parent, Engine::Vector2 position,
                                          Engine::Vector2 size) {
    auto* label = Label(name, parent, position, size);
    auto* countdown = label->GetGameObject()->AddComponent<Component::RemainTimeCountDown>();
    countdown->_remainTime = label;
    return countdown;
}

// Lays out bar, rate and mark from left to right within the given width. At 480 the bar is 350
// wide and spans -240 to 110, the rate spans 130 to 210, and the mark spans 210 to 240. The bar
// gets what is left after 130 is set aside, so the width must stay well above that.
QuestStatus* Status(Transform* parent, Engine::Vector2 position, float width) {
    GameObject* object = Placed("Status", parent, position, {width, 40});
    auto* status = object->AddComponent<QuestStatus>();
    status->_progressBar = Bar("ProgressBar", object->GetTransform(), {-65, 0}, {width - 130, 24});
    status->_completeRate = Label("CompleteRate", object->GetTransform(), {width / 2 - 70, 0}, {80, 34});
    status->_completeRate->SetFontSize(22);
    // The three marks share one spot; QuestStatus switches them to match the quest's state.
    status->_inprogressStatus = Box("InProgress", object->GetTransform(), {width / 2 - 15, 0}, {30, 30}, Pending);
    status->_completeStatus = Box("Complete", object->GetTransform(), {width / 2 - 15, 0}, {30, 30}, {0.95f, 0.85f, 0.2f, 1});
    status->_rewardedStatus = Box("Rewarded", object->GetTransform(), {width / 2 - 15, 0}, {30, 30}, Done);
    return status;
}

// Both callers create this panel after the content it has to cover, and it stretches over their
// whole box. QuestLoadingPanel hides it once data is available.
QuestLoadingPanel* LoadingPanel(Transform* parent) {
    GameObject* object = Stretched("LoadingPanel", parent);
    object->AddComponent<Engine::Gui::Image>()->SetColor(Panel);
    auto* panel = object->AddComponent<QuestLoadingPanel>();
    panel->_label = Label("Label", object->GetTransform(), {0, 0}, {400, 60});
    return panel;
}

// Serves as the factory behind the list's row prefab. The size given here is a starting value, as
// QuestList sets a preferred size on the rows it creates.
GameObject* BuildQuestItem(Transform* parent) {
    GameObject* object = Placed("QuestItem", parent, {0, 0}, {660, 150});
    auto* item = object->AddComponent<QuestItem>();
    // Without this element QuestItem::SetPreferredSize returns without doing anything.
    item->_layoutElement = object->AddComponent<Engine::Gui::LayoutElement>();
    // The background is a child of its own so that QuestItem can disable its image for alternate
    // rows and leave the texts and the button alone.
    auto* background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    background->SetColor(Panel);
    item->_background = background;
    item->_description = Label("Description", object->GetTransform(), {-120, 25}, {400, 40});
    item->_reward = Label("Reward", object->GetTransform(), {150, 25}, {120, 40});
    // Centred at -60 and 480 wide, the status ends at 180, which leaves 20 before the claim
    // button's left edge at 200.
    item->_status = Status(object->GetTransform(), {-60, -25}, 480);
    item->_claimRewardButton = TextButton("ClaimButton", object->GetTransform(), {260, 0}, {120, 56}, "QUEST_CLAIM");
    return object;
}

QuestList* BuildQuestList(Transform* parent) {
    GameObject* object = Placed("QuestList", parent, {-180, -20}, {680, 460});
    auto* list = object->AddComponent<QuestList>();
    // QuestList divides this box's height to get its row height, so resizing the object also
    // resizes the rows.
    list->_boxView = RectOf(object);
    GameObject* viewport = Stretched("Scroll", object->GetTransform());
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    Kit::VerticalList(viewport);
    list->_scrollRect = viewport->AddComponent<Component::Control::Scroll::EnhancedScroll>();
    // Names the builder from which QuestList::CreateObject instantiates its rows.
    list->_baseQuestItem = Engine::Prefab("QuestItem", BuildQuestItem);
    list->_effectMarker = object->AddComponent<Component::ListItemEffectMarker>();
    // Parented to the page and not to the list, so the list's loading panel does not stretch over
    // it. It spans 210 to 240 vertically and starts right at the list's top edge, -20 + 230 = 210.
    list->_remainTime = Countdown("RemainTime", parent, {-180, 225}, {400, 30});
    list->_loadingPanel = LoadingPanel(object->GetTransform());
    return list;
}

SpecialQuestItem* BuildSpecialQuest(Transform* parent) {
    GameObject* object = Box("SpecialQuest", parent, {350, 110}, {340, 250}, {1, 0.95f, 0.8f, 1});
    auto* item = object->AddComponent<SpecialQuestItem>();
    item->_description = Label("Description", object->GetTransform(), {0, 95}, {320, 40});
    item->_remainTime = Countdown("RemainTime", object->GetTransform(), {0, 55}, {320, 34});
    item->_reward = Label("Reward", object->GetTransform(), {0, 15}, {320, 40});
    // At a width of 320 the same layout leaves a bar of 190.
    item->_status = Status(object->GetTransform(), {0, -40}, 320);
    item->_claimRewardButton = TextButton("ClaimButton", object->GetTransform(), {0, -95}, {160, 50}, "QUEST_CLAIM");
    item->_loadingPanel = LoadingPanel(object->GetTransform());
    return item;
}

// Shop and counter occupy the same area and are both built active; the choice between them is left
// to QuestBoostStatus.
QuestBoostStatus* BuildBoostStatus(Transform* parent) {
    GameObject* object = Placed("BoostStatus", parent, {350, -150}, {340, 220});
    GameObject* shopObject = Stretched("Shop", object->GetTransform());
    auto* shop = shopObject->AddComponent<QuestBoostItemShop>();
    EnhancedButton* first = TextButton("FirstPackage", shopObject->GetTransform(), {0, 50}, {330, 80}, "");
    EnhancedButton* second = TextButton("SecondPackage", shopObject->GetTransform(), {0, -50}, {330, 80}, "");
    shop->_purchaseFirstPackage = first;
    shop->_purchaseSecondPackage = second;
    // The shop gets the labels inside its two buttons, since these were built without a caption.
    shop->_firstPackageLabel = LabelOf(first);
    shop->_secondPackageLabel = LabelOf(second);
    GameObject* counterObject = Box("Counter", object->GetTransform(), {0, 0}, {330, 100}, Done);
    auto* counter = counterObject->AddComponent<QuestBoostTimeCounter>();
    counter->_remainTime = Countdown("RemainTime", counterObject->GetTransform(), {0, 0}, {320, 60});
    // Added after both inner views exist, so its references can be filled at once.
    auto* status = object->AddComponent<QuestBoostStatus>();
    status->_questBoostItemShop = shop;
    status->_questBoostTimeCounter = counter;
    return status;
}

// The list spans -520 to 160 and the right-hand column 180 to 520, inside a page that reaches from
// -530 to 530.
QuestPage* BuildQuestPage(Transform* parent) {
    GameObject* object = Placed("QuestPage", parent, {0, -40}, {1060, 520});
    auto* page = object->AddComponent<QuestPage>();
    page->_listOfQuest = BuildQuestList(object->GetTransform());
    page->_specialQuestItem = BuildSpecialQuest(object->GetTransform());
    page->_questBoostStatus = BuildBoostStatus(object->GetTransform());
    return page;
}

// The index goes into the object's name and nothing else; what a day shows is set on the item
// later.
DailyLoginRewardItem* BuildDay(Transform* parent, int index) {
    GameObject* object = Placed("Day" + std::to_string(index), parent, {0, 0}, {130, 200});
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredHeight(200);
    auto* item = object->AddComponent<DailyLoginRewardItem>();
    auto* background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    background->SetColor(Panel);
    item->_bgImg = background;
    item->_normalBgSprt = nullptr;
    // The special day on the look's rounded panel, the others on the plain one.
    item->_specialBgSprt = Look::Panel();
    // With one day at the special width, the row needs 6 × 130 + 180 for the days and 6 × 10 for
    // the gaps: 1020 of the 1040 available. A second wide day would bring it to 1070.
    item->_normalWidth = 130;
    item->_specialWidth = 180;
    item->_normalTextColor = Kit::TextColor;
    item->_specialTextColor = {0.7f, 0.35f, 0.05f, 1};
    item->_dayTxt = Line("DayText", object->GetTransform(), {0, 75}, {120, 36});
    item->_chipTxt = Line("ChipText", object->GetTransform(), {0, 25}, {120, 40});
    item->_chipLbl = Line("ChipLabel", object->GetTransform(), {0, -10}, {120, 30});
    View::Component::Localize::SetCaption(item->_chipLbl.Get(), View::Component::Localize::Caption::Key("CHIPS"));
    // The claim button and the three state boxes are stacked at the centre of this holder, so the
    // item can swap them without moving anything.
    Transform* marks = Placed("Marks", object->GetTransform(), {0, -65}, {120, 56})->GetTransform();
    item->_claimBtn = TextButton("ClaimButton", marks, {0, 0}, {116, 52}, "QUEST_CLAIM");
    item->_claimedObj = Box("Claimed", marks, {0, 0}, {116, 52}, Done);
    GameObject* cooldown = Box("Cooldown", marks, {0, 0}, {116, 52}, Pending);
    item->_cooldownObj = cooldown;
    // The size is given because the box's height alone would lead to 52 / 1.25 = 41.6. As a child
    // of the cooldown box, the text disappears along with it.
    item->_cooldownText = Line("CooldownText", cooldown->GetTransform(), {0, 0}, {116, 52}, 28);
    item->_noneObj = Box("None", marks, {0, 0}, {116, 52}, Ahead);
    return item;
}

DailyLoginRescuePanel* BuildRescuePanel(Transform* parent) {
    GameObject* object = Box("RescuePanel", parent, {220, -160}, {600, 190}, {1, 0.95f, 0.8f, 1});
    auto* panel = object->AddComponent<DailyLoginRescuePanel>();
    panel->_dayTxt = Line("DayText", object->GetTransform(), {-200, 55}, {180, 40});
    panel->_chipTxt = Line("ChipText", object->GetTransform(), {-200, 5}, {180, 40});
    panel->_rescueTxt = Line("RescueText", object->GetTransform(), {90, 60}, {380, 40}, 24);
    panel->_progressBar = Bar("ProgressBar", object->GetTransform(), {90, 10}, {360, 26});
    // Centred on the bar and created after it, so that the text lies over the fill.
    panel->_progressTxt = Line("ProgressText", object->GetTransform(), {90, 10}, {360, 30});
    // Shares its place with the claim button below, so the two are meant to be shown in turn.
    panel->_watchAdsBtn = TextButton("WatchAdsButton", object->GetTransform(), {90, -55}, {220, 56}, "QUEST_WATCH");
    panel->_claimBtn = TextButton("ClaimButton", object->GetTransform(), {90, -55}, {220, 56}, "QUEST_CLAIM");
    // The panel starts hidden and has to be activated by the view that holds it.
    object->SetActive(false);
    return panel;
}

// Has the same position and size as the quest page, so switching tabs exchanges one for the other
// in place.
DailyLoginTabContent* BuildDailyLoginPage(Transform* parent) {
    GameObject* object = Placed("DailyLoginPage", parent, {0, -40}, {1060, 520});
    auto* page = object->AddComponent<DailyLoginTabContent>();
    GameObject* row = Placed("Days", object->GetTransform(), {0, 130}, {1040, 200});
    auto* group = row->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // With expansion and size control off, the group just positions the days. Their widths remain
    // their own, which lets a special day be wider than its neighbours.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    page->_layout = RectOf(row);
    // Items are appended in display order, so position i in the page's list is the day object
    // named with i.
    for (int i = 0; i < 7; ++i) page->_item.emplace_back(BuildDay(row->GetTransform(), i));
    GameObject* circle = Placed("CycleTime", object->GetTransform(), {0, -5}, {500, 40});
    page->_circleTimeObj = circle;
    page->_circleTime = Line("Label", circle->GetTransform(), {0, 0}, {500, 40});
    GameObject* switchObject = Box("NotificationSwitch", object->GetTransform(), {-400, -160}, {120, 50}, Ahead);
    // The knob spans 5 to 55 in a switch whose right edge is at 60, so it starts on the right
    // side.
    GameObject* knob = Box("Knob", switchObject->GetTransform(), {30, 0}, {50, 46}, Engine::Color::White());
    auto* toggle = switchObject->AddComponent<EnhancedSwitchButton>();
    toggle->PanelObject = RectOf(knob);
    toggle->imageMain = switchObject->GetComponent<Engine::Gui::Image>();
    page->_notiBtn = toggle;
    page->_notiObj = Label("NotificationHint", object->GetTransform(), {-400, -215}, {220, 40})->GetGameObject();
    page->_rescuePanel = BuildRescuePanel(object->GetTransform());
    return page;
}

// The tab component goes onto the button's own object and recolours that button's image. The
// active colour is the ordinary button colour, and the inactive one is paler.
Component::Tab::TabElement* Tab(const std::string& name, Transform* parent, Engine::Vector2 position,
                                const std::string& key) {
    EnhancedButton* button = TextButton(name, parent, position, {240, 56}, key);
    GameObject* object = button->GetGameObject();
    // Wired before it wakes, since it subscribes its button then.
    object->SetActive(false);
    auto* tab = object->AddComponent<Component::Tab::TabElement>();
    tab->SetButton(button);
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    object->SetActive(true);
    return tab;
}

} // namespace

Engine::GameObject* BuildQuestPopup(Engine::Transform* parent) {
    auto* popup = Kit::ClosablePopup<DornvaleQuestPopup>("QuestPopup", parent, {1100, 680});
    Transform* content = Kit::Content(popup);
    // Above the tabs, clear of them.
    popup->_title = Label("Title", content, {0, 306}, {600, 50});
    // The tabs must stay direct children of this bar: QuestPopup::SetTabActive hides the bar by
    // way of the first tab's parent. It spans 220 to 280 vertically, between the title's lower
    // edge at 281 and the pages' upper edge at 220.
    GameObject* bar = Placed("Tabs", content, {0, 250}, {500, 60});
    Component::Tab::TabElement* questTab = Tab("QuestTab", bar->GetTransform(), {-125, 0}, "QUEST_TAB_QUESTS");
    Component::Tab::TabElement* loginTab = Tab("DailyLoginTab", bar->GetTransform(), {125, 0}, "QUEST_TAB_DAILY_LOGIN");
    QuestPage* questPage = BuildQuestPage(content);
    DailyLoginTabContent* loginPage = BuildDailyLoginPage(content);
    auto* tabs = bar->AddComponent<Component::Tab::TabGroup>();
    // Tabs and contents are matched by the order in which they are added, and QuestPopup selects
    // them by QUEST_TAB and DAILY_LOGIN_TAB. Reordering these calls means changing those constants
    // too.
    tabs->AddTab(questTab);
    tabs->AddTab(loginTab);
    tabs->AddContent(questPage);
    tabs->AddContent(loginPage);
    popup->_tab = tabs;
    // The popup also keeps the pages directly, because its OnInit initializes them without going
    // through the tab group.
    popup->_questTab = questPage;
    popup->_dailyLoginTab = loginPage;
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Quest
