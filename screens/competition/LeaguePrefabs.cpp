/*
 * Assembles the two popups from nested game objects and returns the root of the one asked for.
 * Small helpers make texts, pictures and star rows; the tab builders use them, attach a view
 * component and fill its public fields; the popup builders then place the finished tabs and
 * panels. List rows and shop cards are passed on as prefab factories instead, so they are made
 * when a list asks for one. Some components use their fields as soon as they are enabled, so they
 * are attached to an inactive object that is switched on only after the fields are set.
 */
#include "screens/competition/LeaguePrefabs.h"

#include "screens/competition/LeagueShop.h"
#include "screens/competition/LeagueViews.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/scroll/CenterScrollItemComponent.h"
#include "ui/text/AnimatedTexts.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/TabGroup.h"
#include "ui/look/LookArt.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::League {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Kit::Box;
using Kit::Button;
using Kit::Label;
using Kit::Placed;
using Kit::RectOf;
using Kit::Stretched;

// Band fills the reward rows, Row the normal player rows, the shop cards and every other tier
// panel, and Own the highlighted player row.
constexpr Engine::Color Band{0.32f, 0.16f, 0.45f, 1};
constexpr Engine::Color Row{0.92f, 0.94f, 0.98f, 1};
constexpr Engine::Color Own{1, 0.85f, 0.35f, 1};

// Makes a centred label in one call; the colour falls back to the kit's text colour, so only texts
// on dark rows or buttons pass their own.
Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Engine::Vector2 position,
                                 Engine::Vector2 size, float fontSize, Engine::Color color = Kit::TextColor) {
    Engine::Gui::RichTextLabel* label = Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

// The picture builder takes just a parent and a size, so the name and the position are applied to
// its object afterwards.
DownloadableImage* Picture(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    DownloadableImage* image = View::Component::Prefabs::BuildDownloadableImage(parent, size);
    image->GetGameObject()->SetName(name);
    RectOf(image->GetGameObject())->SetAnchoredPosition(position);
    return image;
}

// Makes a small row of three star images and gives the component both sprites to choose from. The
// images get no sprite here. With i = 0, 1, 2 they sit at x = -30, 0 and 30, and at 24 wide that
// leaves gaps of 6.
MedalStar* Stars(Transform* parent, Engine::Vector2 position) {
    GameObject* object = Placed("Stars", parent, position, {100, 24});
    auto* stars = object->AddComponent<MedalStar>();
    stars->_enableSprite = Look::Star(true);
    stars->_disableSprite = Look::Star(false);
    for (int i = 0; i < 3; ++i)
        stars->_starImages.emplace_back(
            Placed("Star" + std::to_string(i), object->GetTransform(), {-30.f + 30.f * i, 0}, {24, 24})
                ->AddComponent<Engine::Gui::Image>());
    return stars;
}

// Puts a preferred size on a row, which is what a layout group reads when it arranges its
// children. Keep it equal to the size the row was built with, or its fixed inner positions no
// longer match its box.
void Sized(GameObject* object, Engine::Vector2 size) {
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

// Factory for the header row of a reward group. The position is zero because the list's layout
// places the row; the width of 880 leaves 10 on either side inside the 900 wide viewport.
GameObject* BuildRewardItem(Transform* parent) {
    GameObject* object = Box("RewardItem", parent, {0, 0}, {880, 56}, Band);
    Sized(object, {880, 56});
    auto* item = object->AddComponent<RewardItem>();
    item->_downloadableImage = Picture("Medal", object->GetTransform(), {-380, 0}, {48, 48});
    // A default texture is set here because the row is built before any data, and so before any
    // picture address, is known.
    item->_downloadableImage->_defaultImage = Look::Medal(0)->GetTexture();
    item->_medalStar = Stars(object->GetTransform(), {-260, 0});
    item->_reward = Text("Ruby", object->GetTransform(), {300, 0}, {200, 50}, 26, {1, 1, 1, 1});
    return object;
}

// Factory for one player row, with columns at fixed offsets. Rank covers x from -430 to -330, name
// -310 to -10, points 70 to 230 and the button 335 to 425, so they stay clear of each other and
// inside the row's half width of 440.
GameObject* BuildPlayerItem(Transform* parent) {
    GameObject* object = Placed("PlayerRewardItem", parent, {0, 0}, {880, 48});
    Sized(object, {880, 48});
    auto* item = object->AddComponent<PlayerRewardItem>();
    // Created before the texts and the button so that it comes first among the children and lies
    // behind them. Its colour is left to the item, which gets both the normal and the highlight
    // colour.
    auto* background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    item->_background = background;
    item->_normalColor = Row;
    item->_highlightColor = Own;
    item->_rank = Text("Rank", object->GetTransform(), {-380, 0}, {100, 44}, 22);
    item->_name = Text("Name", object->GetTransform(), {-160, 0}, {300, 44}, 22);
    item->_point = Text("Point", object->GetTransform(), {150, 0}, {160, 44}, 22);
    item->_viewProfileButton = Button("ProfileButton", object->GetTransform(), {380, 0}, {90, 40});
    View::Component::Localize::SetCaption(Text("Label", item->_viewProfileButton->GetTransform(), {0, 0}, {90, 40}, 18, Kit::ButtonTextColor), View::Component::Localize::Caption::Key("MESSENGER_VIEW_PROFILE"));
    return object;
}

// Builds the ranking tab: a clipped vertical list, a component for centring on a row, and a
// message line that starts hidden. Both row factories feed the same content panel, so reward rows
// and player rows share one scroll.
LeaderboardTab* BuildLeaderboardTab(Transform* parent) {
    GameObject* object = Placed("LeaderboardTab", parent, {0, -50}, {1060, 540});
    auto* tab = object->AddComponent<LeaderboardTab>();
    GameObject* viewport = Box("Scroll", object->GetTransform(), {0, 0}, {900, 520}, {1, 1, 1, 1});
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 4;
    rows.childAlignment = Engine::Gui::TextAnchor::UpperCenter;
    rows.fitRows = true;
    Engine::Gui::ScrollRect* scrollRect = Kit::VerticalList(viewport, rows);
    Engine::Gui::RectTransform* contentRect = scrollRect->Content();
    // The centring component needs both the scroll rect and its content, so it can be wired only
    // after VerticalList has created them.
    auto* center = viewport->AddComponent<Dornvale::View::Component::CenterScrollItemComponent>();
    center->scrollRect = scrollRect;
    center->contentPanel = contentRect;

    // A holder for the list component alone, hence the size of 1 by 1; the visible rows go into
    // the scroll content set as its container.
    GameObject* listObject = Placed("Leaderboard", object->GetTransform(), {0, 0}, {1, 1});
    auto* list = listObject->AddComponent<LeaderboardList>();
    list->_container = contentRect;
    list->_centerItemComp = center;
    list->_baseRankItem = Engine::Prefab("RewardItem", BuildRewardItem);
    list->_basePlayerRankItem = Engine::Prefab("PlayerRewardItem", BuildPlayerItem);
    tab->_leaderboard = list;

    GameObject* required = Placed("RequiredGame", object->GetTransform(), {0, 0}, {800, 60});
    auto* requiredGame = required->AddComponent<RequiredGameComponent>();
    requiredGame->_requiredGameLabel = Text("Label", required->GetTransform(), {0, 0}, {800, 60}, 28);
    required->SetActive(false);
    tab->_requiredGameComponent = requiredGame;
    return tab;
}

// Builds a division picture above a line of six tier panels. The icons and panels are appended in
// the same loop, so index i in both vectors means the same tier and the two must stay equally
// long.
TierLadderTab* BuildTierLadderTab(Transform* parent) {
    GameObject* object = Placed("TierLadderTab", parent, {0, -50}, {1060, 540});
    auto* tab = object->AddComponent<TierLadderTab>();
    tab->_divisionIcons.emplace_back(Picture("DivisionIcon", object->GetTransform(), {0, 170}, {140, 140}));
    tab->_divisionIcons.back()->_defaultImage = Look::Medal(0)->GetTexture();
    constexpr int Tiers = 6;
    for (int i = 0; i < Tiers; ++i) {
        // Panels are 160 wide and 170 apart: i = 0 gives x = -425 and i = 5 gives 425. The line
        // therefore runs from -505 to 505, inside the tab's 1060, and the remainder test makes
        // neighbours alternate in colour.
        GameObject* panel = Box("Tier" + std::to_string(i), object->GetTransform(), {-425.f + 170.f * i, -60},
                                {160, 240}, i % 2 == 0 ? Row : Engine::Color{0.85f, 0.88f, 0.95f, 1});
        GameObject* rewardObject = Placed("TierReward", panel->GetTransform(), {0, 0}, {160, 240});
        auto* reward = rewardObject->AddComponent<TierReward>();
        reward->_icon = Picture("Icon", rewardObject->GetTransform(), {0, 40}, {110, 110});
        reward->_icon->_defaultImage = Look::Ruby()->GetTexture();
        reward->_reward = Text("Reward", rewardObject->GetTransform(), {0, -70}, {150, 44}, 24);
        tab->_tierIcons.emplace_back(reward);
        tab->_tierPanels.emplace_back(panel);
        // Panels start hidden, so a tier shows up only once something activates its panel.
        panel->SetActive(false);
    }
    return tab;
}

// Builds the information tab from a large picture with a countdown line below it.
DescriptionTab* BuildDescriptionTab(Transform* parent) {
    GameObject* object = Placed("DescriptionTab", parent, {0, -50}, {1060, 540});
    auto* tab = object->AddComponent<DescriptionTab>();
    tab->_thumbnail = Picture("Thumbnail", object->GetTransform(), {0, 40}, {600, 380});
    GameObject* countdown = Placed("Countdown", object->GetTransform(), {0, -220}, {500, 50});
    auto* label = Text("Label", countdown->GetTransform(), {0, 0}, {500, 50}, 28);
    // Switched off while the timer is attached, so the timer is not enabled before its label is
    // assigned. Reactivating earlier would let it start with an empty reference.
    countdown->SetActive(false);
    auto* timer = countdown->AddComponent<LeagueCountdown>();
    timer->_countdownLabel = label;
    countdown->SetActive(true);
    return tab;
}

// Factory for one shop card. It leaves _parentTransform unset, so the caller must supply the area
// the card measures itself against before asking for its size.
GameObject* BuildShopItem(Transform* parent) {
    GameObject* object = Box("ShopItem", parent, {0, 0}, {200, 300}, Row);
    // Added empty; ShopItem::GetSize finds this element and writes the preferred width and height
    // into it.
    object->AddComponent<Engine::Gui::LayoutElement>();
    auto* item = object->AddComponent<ShopItem>();
    item->_thumbnail = Picture("Thumbnail", object->GetTransform(), {0, 50}, {160, 160});
    item->_name = Text("Name", object->GetTransform(), {0, -50}, {190, 36}, 22);
    GameObject* price = Placed("Price", object->GetTransform(), {0, -90}, {190, 36});
    item->_rubyIcon = Box("RubyIcon", price->GetTransform(), {-70, 0}, {28, 28}, {0.85f, 0.1f, 0.3f, 1});
    item->_price = Text("Label", price->GetTransform(), {15, 0}, {130, 36}, 22);
    item->_enableColor = Kit::TextColor;
    item->_disableColor = {0.6f, 0.6f, 0.6f, 1};
    item->_buyButton = Button("BuyButton", object->GetTransform(), {0, -130}, {160, 34});
    View::Component::Localize::SetCaption(Text("Label", item->_buyButton->GetTransform(), {0, 0}, {160, 34}, 20, Kit::ButtonTextColor), View::Component::Localize::Caption::Key("LEAGUE_SHOP_BUY"));
    // Has the same place and size as the buy button. ShopItem shows one or the other, so moving or
    // resizing one means changing both.
    item->_panel = Box("Locked", object->GetTransform(), {0, -130}, {160, 34}, {0.75f, 0.75f, 0.78f, 1});
    return object;
}

// Builds the shop tab: a horizontal card scroll with the ruby balance and the sale countdown
// beneath it. Cards of 200 with a spacing of 10 fill 830 for four of them, so the 1000 wide area
// also shows 160 of a fifth, a hint that it scrolls.
ShopTab* BuildShopTab(Transform* parent) {
    GameObject* object = Placed("ShopTab", parent, {0, -50}, {1060, 540});
    auto* tab = object->AddComponent<ShopTab>();
    GameObject* area = Placed("Items", object->GetTransform(), {0, 20}, {1000, 300});
    GameObject* viewport = Box("Scroll", area->GetTransform(), {0, 0}, {1000, 300}, {1, 1, 1, 1});
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    GameObject* content = GameObject::Create<Engine::Gui::RectTransform>("Content", viewport->GetTransform());
    auto* contentRect = RectOf(content);
    // Anchors the content to the left edge over the viewport's full height. The pivot is on the
    // left too, so the content grows to the right as its width increases and the first card keeps
    // its place.
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    // Without forced expansion, cards keep their preferred size instead of being stretched over
    // spare room when there are few of them.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    auto* scrollRect = viewport->AddComponent<Engine::Gui::ScrollRect>();
    scrollRect->SetContent(contentRect);
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    GameObject* listObject = Placed("ShopList", object->GetTransform(), {0, 0}, {1, 1});
    auto* list = listObject->AddComponent<ShopList>();
    // Sits on the same object as the scroll rect. The list reaches it through this field and
    // registers itself as its delegate in ShopList::OnInit.
    list->_scrollView = viewport->AddComponent<Scroll::EnhancedScroll>();
    // Cards take their size from the card area's height.
    const Engine::Ref<Engine::Gui::RectTransform> areaRect(RectOf(area));
    // Wraps the card builder to hand over the area before anyone asks for the size. Both the
    // visible cards and the copy that ShopList measures come from this factory, so they agree on
    // 200 by 300 for an area 300 high.
    list->_baseShopItem = Engine::Prefab("ShopItem", [areaRect](Transform* itemParent) {
        GameObject* card = BuildShopItem(itemParent);
        card->GetComponent<ShopItem>()->_parentTransform = areaRect;
        return card;
    });
    tab->_shopList = list;
    GameObject* rubies = Placed("Rubies", object->GetTransform(), {-350, -200}, {260, 50});
    Engine::Gui::RichTextLabel* rubyText = Text("Label", rubies->GetTransform(), {0, 0}, {260, 50}, 28);
    // The animated label goes on the text's own object, while the ruby component sits on the
    // parent and sends it new values.
    auto* animated = rubyText->GetGameObject()->AddComponent<View::Component::AnimatedLabel>();
    auto* rubyComponent = rubies->AddComponent<ShopRubyComponent>();
    rubyComponent->_rubyLabel = animated;
    tab->_rubyComponent = rubyComponent;
    GameObject* countdown = Placed("ShopCountDown", object->GetTransform(), {300, -200}, {360, 50});
    // Kept inactive until the label and the canvas group are assigned, because
    // ShopCountDown::OnEnable sets the group's alpha straight away. Enabled too early, it would
    // skip that step and stay visible with no time left.
    countdown->SetActive(false);
    auto* label = countdown->AddComponent<Engine::Gui::RichTextLabel>();
    label->SetFontSize(26);
    label->SetColor(Kit::TextColor);
    auto* timer = countdown->AddComponent<ShopCountDown>();
    timer->_countdownLabel = label;
    timer->_canvasGroup = countdown->AddComponent<Engine::Gui::CanvasGroup>();
    countdown->SetActive(true);
    return tab;
}

// Turns a button into a tab header, using the button's own image as the one that takes the normal
// and active colours.
View::Component::Tab::TabElement* Tab(const std::string& name, Transform* parent, Engine::Vector2 position,
                                      const std::string& key) {
    EnhancedButton* button = Button(name, parent, position, {220, 56});
    View::Component::Localize::SetCaption(Text("Label", button->GetTransform(), {0, 0}, {220, 56}, 24, Kit::ButtonTextColor), View::Component::Localize::Caption::Key(key));
    GameObject* object = button->GetGameObject();
    // Wired before it wakes, since it subscribes its button then.
    object->SetActive(false);
    auto* tab = object->AddComponent<View::Component::Tab::TabElement>();
    tab->SetButton(button);
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    object->SetActive(true);
    return tab;
}

// Makes a row of three lit stars for the reward popup. It keeps the star objects rather than their
// images, and spaces them 36 apart at x = -36, 0 and 36.
View::Component::LeagueStar* StarRow(const std::string& name, Transform* parent, Engine::Vector2 position) {
    GameObject* object = Placed(name, parent, position, {120, 30});
    auto* row = object->AddComponent<View::Component::LeagueStar>();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Placed("Star" + std::to_string(i), object->GetTransform(), {-36.f + 36.f * i, 0}, {28, 28});
        star->AddComponent<Engine::Gui::Image>()->SetSprite(Look::Star(true));
        row->Stars.emplace_back(star);
    }
    return row;
}

} // namespace

// Tabs are 220 wide and 230 apart, so they run from -455 to 455 within the 930 wide bar. A further
// tab would need new positions as well as its own content.
Engine::GameObject* BuildLeaguePopup(Engine::Transform* parent) {
    auto* popup = Kit::ClosablePopup<LeaguePopup>("LeaguePopup", parent, {1100, 680});
    Transform* content = Kit::Content(popup);
    View::Component::Localize::SetCaption(Text("Title", content, {0, 300}, {400, 50}, 34), View::Component::Localize::Caption::Key("LEAGUE_POPUP_TITLE"));
    GameObject* bar = Placed("Tabs", content, {0, 245}, {930, 60});
    View::Component::Tab::TabElement* info = Tab("InfoTab", bar->GetTransform(), {-345, 0}, "LEAGUE_TAB_INFO");
    View::Component::Tab::TabElement* tiers = Tab("TierTab", bar->GetTransform(), {-115, 0}, "LEAGUE_TAB_TIERS");
    View::Component::Tab::TabElement* ranking = Tab("RankingTab", bar->GetTransform(), {115, 0}, "LEAGUE_TAB_RANKING");
    View::Component::Tab::TabElement* shop = Tab("ShopTab", bar->GetTransform(), {345, 0}, "LEAGUE_TAB_SHOP");
    auto* tabs = bar->AddComponent<View::Component::Tab::TabGroup>();
    tabs->AddTab(info);
    tabs->AddTab(tiers);
    tabs->AddTab(ranking);
    tabs->AddTab(shop);
    // Contents are added in the same order as the tabs: information, tiers, ranking, shop. Keep
    // both sequences in step when adding or moving one, so that a tab and its content have the
    // same position.
    tabs->AddContent(BuildDescriptionTab(content));
    tabs->AddContent(BuildTierLadderTab(content));
    tabs->AddContent(BuildLeaderboardTab(content));
    tabs->AddContent(BuildShopTab(content));
    popup->_tabGroup = tabs;
    return popup->GetGameObject();
}

// Places the old medal on the left and the new one on the right, with labels and one button below.
// Each medal and the button have their own canvas group, so their opacity can be changed
// separately.
Engine::GameObject* BuildLeagueRewardPopup(Engine::Transform* parent) {
    auto* popup = Kit::Popup<LeagueRewardPopup>("LeagueRewardPopup", parent, {720, 560});
    Transform* content = Kit::Content(popup);
    // Takes the image already on the popup's content object rather than creating another one.
    popup->_background = content->GetGameObject()->GetComponent<Engine::Gui::Image>();
    // Tiers count from 1 but the medal art from 0, so tier 1 loads Medal(0) and tier 6 loads
    // Medal(5). The sprite for a tier is thus at _medals[tier - 1].
    for (int tier = 1; tier <= 6; ++tier)
        popup->_medals.push_back(Look::Medal(tier - 1));
    GameObject* oldMedal = Placed("OldMedal", content, {-160, 60}, {200, 240});
    // The group is on the holder, not on the medal, so the stars under it fade together with the
    // medal.
    popup->_oldMedalCanvas = oldMedal->AddComponent<Engine::Gui::CanvasGroup>();
    popup->_oldMedal = Box("Medal", oldMedal->GetTransform(), {0, 30}, {160, 160}, {1, 1, 1, 1})
                           ->GetComponent<Engine::Gui::Image>();
    popup->_oldStar = StarRow("Stars", oldMedal->GetTransform(), {0, -80});
    GameObject* newMedal = Placed("NewMedal", content, {160, 60}, {200, 240});
    popup->_newMedalCanvas = newMedal->AddComponent<Engine::Gui::CanvasGroup>();
    popup->_newMedal = Box("Medal", newMedal->GetTransform(), {0, 30}, {160, 160}, {1, 1, 1, 1})
                           ->GetComponent<Engine::Gui::Image>();
    popup->_newStar = StarRow("Stars", newMedal->GetTransform(), {0, -80});
    popup->_rankLabel = Text("RankLabel", content, {0, -110}, {600, 44}, 28);
    popup->_rubyLabel = Text("RubyLabel", content, {0, -160}, {600, 44}, 28);
    GameObject* buttons = Placed("Buttons", content, {0, -230}, {300, 70});
    popup->_buttonCanvas = buttons->AddComponent<Engine::Gui::CanvasGroup>();
    EnhancedButton* ok = Button("OkButton", buttons->GetTransform(), {0, 0}, {220, 60});
    View::Component::Localize::SetCaption(Text("Label", ok->GetTransform(), {0, 0}, {220, 60}, 26, Kit::ButtonTextColor), View::Component::Localize::Caption::Key("OK"));
    // The OK button is registered as the popup's close button, so it needs no click handler here.
    popup->CloseButton = ok;
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::League
