/*
 * Builds the arena's widget trees in code and wires each created widget into the public field its
 * component reads. BuildArenaPopup lays out the tabs, their four pages, the prize ladder and the
 * bottom buttons, while BuildArenaStreakPanel makes a separate ladder for use elsewhere. The small
 * helpers at the top fix the shared look, and the row builders double as prefabs that lists can
 * copy. Parts that depend on the arena's state start inactive, and the popup's code switches them
 * on. Positions are offsets from the parent, so moving a parent carries its children along.
 */
#include "screens/competition/arena/ArenaPrefabs.h"

#include "screens/competition/arena/ArenaLeaderboard.h"
#include "screens/competition/arena/ArenaPanels.h"
#include "screens/competition/arena/ArenaPopup.h"
#include "screens/competition/arena/ArenaRewardWidgets.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Popup::Arena {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Kit::Box;
using Kit::Button;
using Kit::Placed;
using Kit::RectOf;
using Kit::Stretched;
using View::Component::Tab::TabElement;

constexpr Engine::Color Plum{0.32f, 0.16f, 0.45f, 1};
constexpr Engine::Color Pale{0.92f, 0.94f, 0.98f, 1};
constexpr Engine::Color Lilac{0.85f, 0.82f, 0.95f, 1};
// Marks a highlighted row, both in the leaderboard and in the streak panel's list.
constexpr Engine::Color Own{1, 0.85f, 0.35f, 1};
constexpr Engine::Color Gold{0.95f, 0.75f, 0.2f, 1};
// The text colour of reward rows that are not enabled.
constexpr Engine::Color Grey{0.55f, 0.55f, 0.6f, 1};
constexpr Engine::Color White{1, 1, 1, 1};

// Every label built here goes through this function, so size, colour and centring are decided in
// one place. The colour falls back to the kit's when none is given.
Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                 float fontSize, Engine::Color color = Kit::TextColor) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

DownloadableImage* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    // The shared builder takes just a parent and a size, so the name and the position have to be
    // set afterwards.
    DownloadableImage* image = View::Component::Prefabs::BuildDownloadableImage(parent, size);
    image->GetGameObject()->SetName(name);
    RectOf(image->GetGameObject())->SetAnchoredPosition(position);
    return image;
}

// A tappable avatar with the look's stand-in shown until a picture arrives.
View::Component::PlayerAvatar* Avatar(Transform* parent, Vector2 position, Vector2 size, GameObject** stand) {
    *stand = Look::AvatarStandIn(parent, position, size)->GetGameObject();
    GameObject* object = Placed("Avatar", parent, position, size);
    auto* avatar = object->AddComponent<View::Component::PlayerAvatar>();
    avatar->RealAvatar = Stretched("Picture", object->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    avatar->Button = Button("Button", object->GetTransform(), {0, 0}, size);
    // The button is there for taps only; the picture shows through.
    avatar->Button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    return avatar;
}

// One state that never changes: the parameters are what the panel drives, the look is free.
Engine::Animator* Marker(GameObject* object) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorControllerParameter state{"StreakState", Engine::AnimatorControllerParameterType::Int};
    // Starts at -1 rather than an integer's usual 0, so the first state the panel sets, 0
    // included, counts as a change.
    state.defaultInt = -1;
    controller->parameters.push_back(state);
    controller->parameters.push_back({"IsAnimated", Engine::AnimatorControllerParameterType::Bool});
    // The single state has no motion, so setting the parameters moves nothing. The controller
    // still has to hold one, and its parameter names must match those the panel sets.
    controller->states = {{"Idle", nullptr}};
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    return animator;
}

TabElement* Tab(const std::string& name, Transform* parent, Vector2 position, const std::string& key) {
    EnhancedButton* button = Button(name, parent, position, {180, 50});
    // Bound to a language key instead of a fixed text, so the caption is not tied to the language
    // in use when the tab is built.
    View::Component::Localize::SetCaption(Text("Label", button->GetTransform(), {0, 0}, {180, 50}, 22, Kit::ButtonTextColor), View::Component::Localize::Caption::Key(key));
    GameObject* object = button->GetGameObject();
    // Wired before it wakes, since it subscribes its button then.
    object->SetActive(false);
    auto* tab = object->AddComponent<TabElement>();
    tab->SetButton(button);
    // The button's own image doubles as the tab's, so the normal and active colours below tint the
    // whole button.
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    // Woken last, when the button, image and colours are all in place.
    object->SetActive(true);
    return tab;
}

// The pages share one rectangle and would cover each other, so each starts inactive and the tab
// group shows the chosen one.
GameObject* Page(const std::string& name, Transform* parent) {
    GameObject* object = Box(name, parent, {-190, -10}, {780, 440}, Pale);
    object->SetActive(false);
    return object;
}

// --- Reward ladder

ArenaRewardPanel* BuildRewardPanel(Transform* parent) {
    GameObject* object = Box("RewardPanel", parent, {400, 0}, {340, 520}, Plum);
    auto* panel = object->AddComponent<ArenaRewardPanel>();
    Transform* root = object->GetTransform();
    panel->JackpotStreak = Text("JackpotStreak", root, {0, 230}, {320, 40}, 22, Gold);
    panel->WinReward = Text("WinReward", root, {0, 185}, {320, 50}, 36, Gold);
    // Rows step down by 64 with a height of 56, which leaves gaps of 8. Row 0 is centred at 115
    // and row 5 at -205, so its lower edge at -233 stays inside the panel, which ends at -260. A
    // seventh row would not fit.
    for (int i = 0; i < 6; ++i) {
        GameObject* row = Box("Reward" + std::to_string(i), root, {0, 115.f - 64.f * i}, {320, 56}, Lilac);
        auto* item = row->AddComponent<ArenaRewardItem>();
        item->Win = Text("Win", row->GetTransform(), {-80, 0}, {150, 50}, 20);
        item->Reward = Text("Reward", row->GetTransform(), {80, 0}, {150, 50}, 22);
        // Added from top to bottom, so an index into RewardItems is also the row's place in the
        // ladder.
        panel->RewardItems.emplace_back(item);
    }
    // Placed on the panel's own object, where a look added later could move the whole ladder.
    panel->_animator = Marker(object);
    return panel;
}

// Used as a prefab builder, so it has to return a complete row that needs nothing from its
// surroundings; the list decides where it goes.
GameObject* BuildRewardInfoItem(Transform* parent) {
    GameObject* object = Placed("RewardInfoItem", parent, {0, 0}, {320, 48});
    auto* item = object->AddComponent<RewardInfoItem>();
    item->Canvas = object->AddComponent<Engine::Gui::CanvasGroup>();
    // The two backings have the same size and are meant as alternatives. They are created before
    // the texts so that the words lie on top.
    item->BackgroundPanel = Box("Background", object->GetTransform(), {0, 0}, {320, 48}, Lilac);
    item->HighlightPanel = Box("Highlight", object->GetTransform(), {0, 0}, {320, 48}, Own);
    item->Label = Text("Label", object->GetTransform(), {-80, 0}, {150, 44}, 20);
    item->Value = Text("Value", object->GetTransform(), {80, 0}, {150, 44}, 20);
    // The component chooses between these colours at run time. The highlighted text is dark
    // because its backing is bright.
    item->EnableColor = Kit::TextColor;
    item->DisableColor = Grey;
    item->HighlightColor = Plum;
    return object;
}

// --- Tabs

ArenaDescriptionPanel* BuildDescriptionPanel(Transform* parent) {
    GameObject* object = Page("DescriptionPanel", parent);
    auto* panel = object->AddComponent<ArenaDescriptionPanel>();
    // Four columns 180 apart, at x of -270, -90, 90 and 270. The badges are 140 wide, which leaves
    // 40 between neighbours.
    for (int i = 0; i < 4; ++i) {
        const float x = -270.f + 180.f * i;
        // Badge i and rank text i are added in the same pass, because the panel pairs them by
        // index: RankTexts returns one text for each badge.
        panel->_badgeImages.emplace_back(Picture("Badge" + std::to_string(i), object->GetTransform(), {x, 40}, {140, 140}));
        panel->_rankSegment.emplace_back(Text("Rank" + std::to_string(i), object->GetTransform(), {x, -70}, {170, 40}, 22));
    }
    return panel;
}

ArenaInfoPanel* BuildInfoPanel(Transform* parent) {
    GameObject* object = Page("InfoPanel", parent);
    auto* panel = object->AddComponent<ArenaInfoPanel>();
    // The page is in two columns below its titles: picture and remaining time at x -200,
    // description and player count at x 190.
    Transform* root = object->GetTransform();
    panel->_pageTitle = Text("PageTitle", root, {0, 195}, {740, 40}, 28);
    panel->_topTitle = Text("TopTitle", root, {0, 150}, {740, 40}, 24);
    panel->ArenaBackground = Picture("Background", root, {-200, 30}, {340, 200});
    panel->_content = Text("Content", root, {190, 60}, {380, 140}, 20);
    panel->_botTitle = Text("BotTitle", root, {190, -30}, {380, 36}, 22);
    panel->_timeRemainTitle = Text("TimeRemainTitle", root, {-200, -105}, {340, 56}, 22);
    panel->_timeRemainValue = Text("TimeRemainValue", root, {-200, -158}, {340, 40}, 28);
    panel->_userInfoTitle = Text("UserInfoTitle", root, {190, -105}, {380, 56}, 22);
    panel->_registeredUserValue = Text("RegisteredUserValue", root, {190, -158}, {380, 40}, 28);
    // A child of the information page, so it disappears whenever another tab is chosen, whatever
    // its own state.
    GameObject* jackpot = Placed("JackpotPanel", root, {0, -195}, {740, 40});
    auto* winner = jackpot->AddComponent<ArenaJackpotPanel>();
    winner->WinLabel = Text("WinLabel", jackpot->GetTransform(), {-150, 0}, {400, 40}, 22);
    winner->WinReward = Text("WinReward", jackpot->GetTransform(), {220, 0}, {260, 40}, 26);
    // Hidden until something calls the panel's Show, since most visits have no prize to announce.
    jackpot->SetActive(false);
    return panel;
}

// Serves both as the scroll list's prefab and as a direct builder for the fixed top rows, so a
// change here alters both.
GameObject* BuildLeaderboardItem(Transform* parent) {
    GameObject* object = Placed("ArenaLeaderboardItem", parent, {0, 0}, {700, 46});
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    // The preferred size repeats the object's own 700 by 46. A layout group reads this one, so the
    // two must be changed together or rows in the list will differ from the fixed ones.
    layout->SetPreferredWidth(700);
    layout->SetPreferredHeight(46);
    auto* item = object->AddComponent<ArenaLeaderboardItem>();
    item->_layoutElement = layout;
    // Created first and stretched over the row, so that the texts and the avatar are drawn above
    // it.
    item->Background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    // The row picks among these colours when it is filled. Even and normal rows are both white, so
    // the stripes come from the odd rows alone.
    item->HighLightColor = Own;
    item->NormalColor = White;
    item->OddColor = Lilac;
    item->EvenColor = White;
    Transform* root = object->GetTransform();
    item->PlayerRank = Text("Rank", root, {-300, 0}, {90, 40}, 20);
    GameObject* stand = nullptr;
    item->Avatar = Avatar(root, {-220, 0}, {40, 40}, &stand);
    item->DefaultAvatar = stand;
    item->PlayerName = Text("Name", root, {-20, 0}, {320, 40}, 20);
    item->PlayerChip = Text("Chip", root, {250, 0}, {180, 40}, 20);
    return object;
}

ArenaLeaderboardPanel* BuildLeaderboardPanel(Transform* parent) {
    GameObject* object = Page("LeaderboardPanel", parent);
    auto* panel = object->AddComponent<ArenaLeaderboardPanel>();
    Transform* root = object->GetTransform();
    panel->PageTitle = Text("PageTitle", root, {0, 195}, {740, 40}, 28);
    panel->_topTitle = Text("TopTitle", root, {0, 155}, {740, 36}, 22);
    // The first three places stay fixed above the list, at y of 110, 60 and 10, so they remain in
    // sight while the rest scrolls.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = BuildLeaderboardItem(root);
        // Replaces the name shared by all rows, so the fixed ones can be told apart in the object
        // tree.
        row->SetName("Top" + std::to_string(i));
        RectOf(row)->SetAnchoredPosition({0, 110.f - 50.f * i});
        panel->TopItems.emplace_back(row->GetComponent<ArenaLeaderboardItem>());
    }
    // Reaches from y -20 down to -220, the page's lower edge. The last fixed row ends at -13, so
    // the two do not overlap.
    GameObject* viewport = Box("Scroll", root, {0, -120}, {700, 200}, White);
    // Clips rows that scroll past the viewport, which would otherwise be drawn over the fixed rows
    // above.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalList(viewport);
    panel->ScrollView = viewport->AddComponent<Scroll::EnhancedScroll>();
    // Wraps the builder, so the panel can make as many list rows as there are entries instead of a
    // number fixed here.
    panel->BaseArenaLeaderboardItem = Engine::Prefab("ArenaLeaderboardItem", BuildLeaderboardItem);
    // Covers exactly the scroll area and is built after it, so a message takes the list's place
    // while the fixed rows stay visible.
    GameObject* notice = Box("Notice", root, {0, -120}, {700, 200}, Pale);
    panel->_contentText = Text("Text", notice->GetTransform(), {0, 0}, {660, 180}, 24);
    notice->SetActive(false);
    panel->Content = notice;
    return panel;
}

// Used for the three leaders and for the player's own result, so both sides of the page look
// alike. The badge picture is empty until the panel fills it.
ArenaLastSeasonItem* LastSeasonItem(const std::string& name, Transform* parent, Vector2 position) {
    GameObject* object = Box(name, parent, position, {360, 60}, White);
    auto* item = object->AddComponent<ArenaLastSeasonItem>();
    GameObject* stand = nullptr;
    item->Avatar = Avatar(object->GetTransform(), {-140, 0}, {52, 52}, &stand);
    item->DefaultAvatar = stand;
    item->PlayerName = Text("Name", object->GetTransform(), {10, 0}, {220, 44}, 22);
    item->BadgeItem = Picture("Badge", object->GetTransform(), {145, 0}, {48, 48});
    return item;
}

ArenaLastSeasonPanel* BuildLastSeasonPanel(Transform* parent) {
    GameObject* object = Page("LastSeasonPanel", parent);
    auto* panel = object->AddComponent<ArenaLastSeasonPanel>();
    Transform* root = object->GetTransform();
    panel->_pageTitle = Text("PageTitle", root, {0, 195}, {740, 40}, 28);
    panel->_topRankTitle = Text("TopRankTitle", root, {-190, 150}, {360, 36}, 22);
    panel->_myRankTitle = Text("MyRankTitle", root, {190, 150}, {360, 36}, 22);
    // Placed at y of 90, 20 and -50. With a height of 60 that leaves 10 between the rows.
    for (int i = 0; i < 3; ++i)
        panel->_topRankItems.emplace_back(LastSeasonItem("Top" + std::to_string(i), root, {-190, 90.f - 70.f * i}));
    // Level with the first leader but in the right column, above the player's own figures.
    panel->_myRankItem = LastSeasonItem("MyRank", root, {190, 90});
    // Takes the panel's fields by reference and fills them, so each figure's label and value land
    // on one line from a single call. At x 110 the label ends at 210, and the value begins at 215.
    const auto row = [root](const std::string& name, float y, Engine::Ref<Engine::Gui::RichTextLabel>& label,
                            Engine::Ref<Engine::Gui::RichTextLabel>& value) {
        label = Text(name + "Label", root, {110, y}, {200, 40}, 20);
        value = Text(name + "Value", root, {300, y}, {170, 40}, 22);
    };
    // The lines are 50 apart and 40 high; the first, at 20, clears the player's card, which ends
    // at 60.
    row("Position", 20, panel->_positionLabel, panel->_positionValue);
    row("BestStreak", -30, panel->_bestStreakLabel, panel->_bestStreakValue);
    row("Win", -80, panel->_winLabel, panel->_winValue);
    row("ChipWin", -130, panel->_chipWinLabel, panel->_chipWinValue);
    return panel;
}

} // namespace

Engine::GameObject* BuildArenaPopup(Engine::Transform* parent) {
    // The component is created before any of its widgets, so its code has to cope with unset
    // fields until this function returns.
    auto* popup = Kit::ClosablePopup<ArenaPopup>("ArenaPopup", parent, {1200, 680});
    Transform* content = Kit::Content(popup);
    View::Component::Localize::SetCaption(Text("Title", content, {-190, 300}, {400, 50}, 34), View::Component::Localize::Caption::Key("ARENA_POPUP_TITLE"));

    // The bar lines up with the pages: the same centre and the same width of 780.
    GameObject* bar = Placed("Tabs", content, {-190, 240}, {780, 56});
    // The tabs are 180 wide and 190 apart, leaving gaps of 10. Four of them take 750 of the bar's
    // 780.
    TabElement* info = Tab("InfoTab", bar->GetTransform(), {-285, 0}, "ARENA_TAB_INFO");
    TabElement* description = Tab("DescriptionTab", bar->GetTransform(), {-95, 0}, "ARENA_TAB_MEDALS");
    TabElement* leaderboard = Tab("LeaderboardTab", bar->GetTransform(), {95, 0}, "ARENA_TAB_RANKING");
    TabElement* lastSeason = Tab("LastSeasonTab", bar->GetTransform(), {285, 0}, "ARENA_TAB_LAST_SEASON");
    auto* tabs = bar->AddComponent<View::Component::Tab::TabGroup>();
    // The information comes first: it is what a player opening the arena looks for.
    tabs->AddTab(info);
    tabs->AddTab(description);
    tabs->AddTab(leaderboard);
    tabs->AddTab(lastSeason);
    // The pages go in the same order as their tabs, since position is what pairs them. Swapping
    // two calls in one group alone would open the wrong page, and ArenaPopup counts on index 0
    // being the information.
    tabs->AddContent(BuildInfoPanel(content));
    tabs->AddContent(BuildDescriptionPanel(content));
    tabs->AddContent(BuildLeaderboardPanel(content));
    tabs->AddContent(BuildLastSeasonPanel(content));
    popup->Tabs = tabs;

    // Outside the tab group, so the ladder stays visible on every tab. It starts at x 230, clear
    // of the pages, which end at 200.
    popup->RewardPanel = BuildRewardPanel(content);

    popup->FindMatchBtn = Button("FindMatchButton", content, {-300, -295}, {360, 64});
    popup->FindMatchBtnLabel = Text("Label", popup->FindMatchBtn->GetTransform(), {0, 0}, {350, 60}, 22, Kit::ButtonTextColor);
    // The same rectangle as the find button. The popup shows one or the other, so the control
    // stays under the player's finger when a search starts or stops.
    popup->CancelBtn = Button("CancelButton", content, {-300, -295}, {360, 64});
    popup->CancelBtnLabel = Text("Label", popup->CancelBtn->GetTransform(), {0, 0}, {350, 60}, 24, Kit::ButtonTextColor);
    popup->CancelBtn->GetGameObject()->SetActive(false);
    // Fills the space between the find button, which ends at x -120, and the collect button, which
    // starts at 250.
    GameObject* finding = Placed("Finding", content, {0, -295}, {220, 70});
    popup->FindingMatchLabel = Text("Label", finding->GetTransform(), {0, 16}, {220, 34}, 20);
    popup->CountTimeValue = Text("Time", finding->GetTransform(), {0, -18}, {220, 34}, 24);
    // Inactive until a search runs; UpdateFindingMatchComponent switches it together with the
    // cancel button.
    finding->SetActive(false);
    popup->FindingObj = finding;
    popup->CollectRewardBtn = Button("CollectButton", content, {400, -295}, {300, 64});
    popup->CollectRewardBtnLabel =
        Text("Label", popup->CollectRewardBtn->GetTransform(), {0, 0}, {290, 60}, 22, Kit::ButtonTextColor);
    // Hidden from the start, as a player without an entry has nothing to collect.
    // UpdateClaimRewardButton shows it once an account is loaded.
    popup->CollectRewardBtn->GetGameObject()->SetActive(false);
    // Returns the object rather than the component, so callers can treat it like any other popup.
    return popup->GetGameObject();
}

// Stands apart from the popup and returns its component, so the caller can place and drive it.
// Unlike the popup's ladder, its rows are not made here but come from a prefab.
ArenaStreakPanel* BuildArenaStreakPanel(Engine::Transform* parent) {
    GameObject* object = Box("StreakPanel", parent, {0, 0}, {360, 560}, Plum);
    auto* panel = object->AddComponent<ArenaStreakPanel>();
    Transform* root = object->GetTransform();
    panel->TopTitle = Text("TopTitle", root, {0, 250}, {340, 40}, 24, White);
    panel->RemainNumberWin = Text("RemainNumberWin", root, {0, 210}, {340, 36}, 20, White);
    panel->WinReward = Text("WinReward", root, {0, 165}, {340, 48}, 34, Gold);
    GameObject* listObject = Placed("RewardList", root, {0, -70}, {340, 400});
    auto* list = listObject->AddComponent<RewardInfoList>();
    // The rows get a parent of their own, so the layout group arranges them and nothing else that
    // belongs to the list.
    GameObject* rows = Placed("Rows", listObject->GetTransform(), {0, 0}, {340, 400});
    auto* group = rows->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    // With rows 48 high and gaps of 4, seven take 360 of the 400 available; an eighth would need
    // 412 and run over.
    group->SetSpacing(4);
    group->SetChildAlignment(Engine::Gui::TextAnchor::UpperCenter);
    // Without this the group would share out the spare height among the rows, and a short list
    // would be spread over the whole panel.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    // Tells the list where to put the rows it makes. It has to be the object with the layout
    // group, or they would all lie on top of each other.
    list->MainPanel = rows->GetTransform();
    list->BaseRewardInfoItem = Engine::Prefab("RewardInfoItem", BuildRewardInfoItem);
    panel->RewardList = list;
    return panel;
}

} // namespace Com::Ombrix::View::Popup::Arena
