/*
 * Builds the shop's popups and list rows in code and registers the popups by name as prefabs. Each
 * builder creates the object tree, stores the parts its component needs in that component's public
 * references, and returns the root object. The order of creation matters, because later siblings
 * lie over earlier ones: backgrounds come first and the close button is moved to the end. Rows and
 * tabs are switched off while their component is added and filled, then switched on. Two templates
 * build the rows for both shop popups, so a change to one reaches both shops.
 */
#include "screens/shop/ShopPrefabs.h"

#include "screens/shop/DornvaleShopPopup.h"
#include "screens/shop/NoMoneyPopup.h"
#include "screens/shop/PiggyBankPopup.h"
#include "screens/shop/PromotionPopup.h"
#include "screens/shop/ShopPopup.h"
#include "screens/shop/StartTotemPopup.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/text/Countdowns.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::View::Popup {

namespace {

using Engine::GameObject;
using Engine::Transform;

using Kit::Button;
using Kit::ClosablePopup;
using Kit::Content;
using Kit::Label;
using Kit::LabelledButton;
using Kit::Placed;
using Kit::Stretched;

// Positions are offsets from the middle of the parent, with y pointing up. The button at -140 with
// a height of 80 reaches from -180 to -100, inside a popup whose lower edge is at -210.
GameObject* BuildNoMoneyPopup(Transform* parent) {
    auto* popup = ClosablePopup<NoMoneyPopup>("NoMoneyPopup", parent, {640, 420});
    Transform* content = Content(popup);
    Label("Title", content, {0, 150}, {560, 60});
    Label("Body", content, {0, 30}, {560, 160});
    popup->StoreButton = LabelledButton("StoreButton", content, {0, -140}, {280, 80});
    return popup->GetGameObject();
}

GameObject* BuildStartTotemPopup(Transform* parent) {
    auto* popup = ClosablePopup<StartTotemPopup>("StartTotemPopup", parent, {640, 560});
    Transform* content = Content(popup);
    // The picture for false comes first and the one for true second. The icon made next is given
    // no sprite here, so choosing between the two is left to the popup.
    popup->_sprites = {Look::FreeChips(false), Look::FreeChips(true)};
    popup->_icon = Placed("Icon", content, {0, 90}, {220, 220})->AddComponent<Engine::Gui::Image>();
    popup->Title = Label("Title", content, {0, 240}, {560, 60});
    popup->Content = Label("Content", content, {0, -80}, {560, 100});
    popup->AcceptTotemButton = Button("AcceptButton", content, {0, -200}, {280, 80});
    // The label is a child of the button with the button's own size, so centring the text centres
    // it on the button.
    auto* accept = Label("Label", popup->AcceptTotemButton->GetTransform(), {0, 0}, {280, 80});
    accept->SetColor(Kit::ButtonTextColor);
    accept->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // Sets a language key and not finished words, so the caption can be looked up in the player's
    // language.
    Component::Localize::SetCaption(accept, Component::Localize::Caption::Key("START_TOTEM_POPUP_ACCEPT"));
    return popup->GetGameObject();
}

GameObject* BuildPiggyBankPopup(Transform* parent) {
    auto* popup = ClosablePopup<PiggyBankPopup>("PiggyBankPopup", parent, {720, 560});
    Transform* content = Content(popup);
    // Made first and as large as the popup, so that everything added afterwards lies over the
    // picture.
    popup->_background = Component::Prefabs::BuildDownloadableImage(content, {720, 560});
    popup->_background->GetGameObject()->SetName("Background");
    // Gathers the texts and the button under one object, which lets the popup hide them all
    // through _content and leave the background alone.
    GameObject* panel = Stretched("Panel", content);
    Transform* inner = panel->GetTransform();
    popup->_content = panel;
    popup->_title = Label("Title", inner, {0, 220}, {600, 60});
    popup->_description = Label("Description", inner, {0, 140}, {600, 80});
    // Two lines of it fill the box.
    popup->_description->SetFontSize(30);
    // The two amounts leave a gap for the pig: the left box ends at -150 + 120 = -30, the right
    // one starts at 150 - 120 = 30, and the pig is 60 wide. Moving one means moving the others.
    popup->_amountLabel = Label("Amount", inner, {-150, 20}, {240, 60});
    popup->_finalAmountLabel = Label("FinalAmount", inner, {150, 20}, {240, 60});
    // The pig between what it holds and what it will hold.
    auto* pig = Placed("Piggy", inner, {0, 20}, {60, 60})->AddComponent<Engine::Gui::Image>();
    pig->SetSprite(Look::PiggyBank());
    // A purely decorative image; it must not catch pointer input meant for what lies beneath it.
    pig->SetRaycastTarget(false);
    // The countdown sits on an object of its own and writes into the label created as its child.
    auto* countDown = Placed("CountDown", inner, {0, -80}, {300, 50})->AddComponent<Component::MajorTimeCountDown>();
    countDown->_remainTime = Label("Time", countDown->GetTransform(), {0, 0}, {300, 50});
    popup->_countDown = countDown;
    popup->_purchaseButton = Button("PurchaseButton", inner, {0, -200}, {320, 80});
    popup->_purchaseLabel = Label("Label", popup->_purchaseButton->GetTransform(), {0, 0}, {320, 80});
    popup->_purchaseLabel->SetColor(Kit::ButtonTextColor);
    popup->_purchaseLabel->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // ClosablePopup made the close button before the background and the panel were added. As the
    // last sibling it lies over them and can still be pressed.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

GameObject* BuildPromotionPopup(Transform* parent) {
    auto* popup = ClosablePopup<PromotionPopup>("PromotionPopup", parent, {760, 560});
    Transform* content = Content(popup);
    popup->_background = Component::Prefabs::BuildDownloadableImage(content, {760, 560});
    popup->_background->GetGameObject()->SetName("Background");
    // Lies over the background and under the panel because of where it is created. It covers the
    // whole popup, so it is kept from catching pointer input.
    popup->_ray = Placed("Ray", content, {0, 0}, {760, 560});
    popup->_ray->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    // Holds the texts and the buy button, so that _contentPopup can show or hide them as one.
    GameObject* panel = Stretched("Panel", content);
    Transform* inner = panel->GetTransform();
    popup->_contentPopup = panel;
    popup->_titleText = Label("Title", inner, {0, 220}, {640, 60});
    popup->_rateText = Label("Rate", inner, {-260, 120}, {160, 80});
    popup->_oldCreditText = Label("OldCredit", inner, {0, 120}, {240, 60});
    popup->_newCreditText = Label("NewCredit", inner, {0, 50}, {300, 70});
    popup->_contentText = Label("Description", inner, {0, -40}, {640, 80});
    popup->_priceText = Label("Price", inner, {0, -120}, {400, 50});
    popup->GetButton = Button("GetButton", inner, {0, -200}, {300, 80});
    popup->GetButtonLabel = Label("Label", popup->GetButton->GetTransform(), {0, 0}, {300, 80});
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

namespace ShopUi = ::Com::Ombrix::Dornvale::View::Popup;

// Rows shaded grey where the list alternates.
constexpr Engine::Color RowShade{0.9f, 0.92f, 0.96f, 1};
// For a tab that is not selected; the selected one takes the ordinary button colour.
constexpr Engine::Color TabColor{0.75f, 0.8f, 0.9f, 1};

// Gives the object a preferred size, which layout groups go by and which ShopItem::GetSize reads
// back. The element is returned for rows that keep a reference to it.
Engine::Gui::LayoutElement* SizedForLayout(GameObject* object, Engine::Vector2 size) {
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
    return element;
}

// One body serves both package rows, as ShopItem inherits the references of DornvaleShopItem that
// are filled here. A row is 680 wide, so its parts lie between -340 and 340: the icon from -325 to
// -275, the chips from -240 to 20 and the button from 130 to 330.
template <class Row> GameObject* BuildPackageRow(Transform* parent) {
    constexpr Engine::Vector2 size{680, 60};
    GameObject* object = Placed("ShopItem", parent, {0, 0}, size);
    // Off while the component is added, so that the row does not come to life before its
    // references are filled. It is switched on again at the end.
    object->SetActive(false);
    auto* row = object->AddComponent<Row>();
    // ShopItem::GetSize reads this element, so the generic shop measures a package row as 680 by
    // 60.
    row->_layoutElement = SizedForLayout(object, size);
    auto* background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    background->SetColor(RowShade);
    background->SetRaycastTarget(false);
    row->_background = background;
    // The placed object fixes the 50 by 50 frame, and the picture stretches to fill it.
    GameObject* icon = Placed("Icon", object->GetTransform(), {-300, 0}, {50, 50});
    row->_iconChipImage = Stretched("Picture", icon->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    row->Chip = Label("Chip", object->GetTransform(), {-110, 0}, {260, 50});
    row->PurchaseButton = Button("PurchaseButton", object->GetTransform(), {230, 0}, {200, 50});
    row->PurchaseButtonLabel = Label("Label", row->PurchaseButton->GetTransform(), {0, 0}, {200, 50});
    row->PurchaseButtonLabel->SetColor(Kit::ButtonTextColor);
    row->PurchaseButtonLabel->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    object->SetActive(true);
    return object;
}

GameObject* BuildDornvaleShopItem(Transform* parent) { return BuildPackageRow<ShopUi::DornvaleShopItem>(parent); }

// Where a promotion row writes the words after its day and hour counts, and whether the row keeps
// its shape when a list resizes it.
struct PromotionRowLook {
    // Middle of the box for the unit words. The counts end at 130 and the buy button starts at
    // 230, so the box has to fit between: 181 with a width of 96 reaches from 133 to 229.
    float unitX;
    float unitWidth;
    // Adds an aspect fitter to the row. The generic shop needs it, because
    // ShopPopup::PromotionAspect reads the shape from it.
    bool keepsAspect;
};

template <class Row>
GameObject* BuildPromotionRow(Transform* parent, const PromotionRowLook& look,
                              Engine::Ref<EnhancedButton> Row::*purchaseButton) {
    // The parts lie between -350 and 350 across and between -55 and 55 in height. These bounds
    // also give the row its aspect.
    constexpr Engine::Vector2 size{700, 110};
    GameObject* object = Placed("PromotionItem", parent, {0, 0}, size);
    object->SetActive(false);
    auto* row = object->AddComponent<Row>();
    SizedForLayout(object, size);
    // 700 / 110 is about 6.36. Taking it from the size keeps the two in step if the row is
    // redesigned.
    if (look.keepsAspect) object->AddComponent<Engine::Gui::AspectRatioFitter>()->SetAspectRatio(size.x / size.y);
    auto* background = Stretched("Background", object->GetTransform())->AddComponent<Engine::Gui::Image>();
    background->SetColor(RowShade);
    background->SetRaycastTarget(false);
    row->_background = background;
    row->_downloadableImage = Component::Prefabs::BuildDownloadableImage(object->GetTransform(), {100, 100});
    row->_downloadableImage->GetGameObject()->SetName("Picture");
    // Moves the 100 wide picture to the left end, from -340 to -240, just clear of the title,
    // which starts at -230.
    Kit::RectOf(row->_downloadableImage->GetGameObject())->SetAnchoredPosition({-290, 0});
    // The texts share one canvas group, so the row can hide them with a single alpha while the
    // picture is loading.
    GameObject* info = Stretched("Info", object->GetTransform());
    row->_infoCanvasGroup = info->AddComponent<Engine::Gui::CanvasGroup>();
    Transform* inner = info->GetTransform();
    // Left to right: the picture with the rate across its foot; the title, the description on two
    // lines and the chips before and after; the time left; the price. The texts clear one another
    // and stay legible in a 1280x720 window.
    const auto text = [inner](const std::string& name, Engine::Vector2 position, Engine::Vector2 box, int fontSize,
                              Engine::Gui::TextAnchor anchor = Engine::Gui::TextAnchor::MiddleLeft) {
        Engine::Gui::RichTextLabel* label = Label(name, inner, position, box);
        label->SetFontSize(fontSize);
        label->SetAlignment(anchor);
        return label;
    };
    // Reaches from -53 to -27 in height, across the lower edge of the picture, which ends at -50.
    row->_rateChipText = text("Rate", {-290, -40}, {100, 26}, 20, Engine::Gui::TextAnchor::MiddleCenter);
    row->_title = text("Title", {-90, 38}, {280, 30}, 24);
    row->_description = text("Description", {-90, 2}, {280, 44}, 18, Engine::Gui::TextAnchor::UpperLeft);
    row->_oldChipText = text("OldChip", {-170, -36}, {120, 28}, 20);
    row->_newChipText = text("NewChip", {-40, -36}, {120, 28}, 20);
    // Aligned right and ending at 130, while the unit word beside it is aligned left, so that
    // count and word read as one whatever the number of digits.
    row->_dayText = text("DayText", {110, 18}, {40, 30}, 22, Engine::Gui::TextAnchor::MiddleRight);
    row->_dayLabel = text("DayLabel", {look.unitX, 18}, {look.unitWidth, 30}, 18);
    row->_hourText = text("HourText", {110, -18}, {40, 30}, 22, Engine::Gui::TextAnchor::MiddleRight);
    row->_hourLabel = text("HourLabel", {look.unitX, -18}, {look.unitWidth, 30}, 18);
    // Hangs on the row and not on the info object, so the button stays visible while the texts are
    // hidden.
    EnhancedButton* button = Button("PurchaseButton", object->GetTransform(), {285, 0}, {110, 60});
    // Stores the button in whichever member the caller named, since the two row classes call it
    // differently.
    row->*purchaseButton = button;
    row->PurchaseButtonLabel = Label("Label", button->GetTransform(), {0, 0}, {110, 60});
    row->PurchaseButtonLabel->SetColor(Kit::ButtonTextColor);
    row->PurchaseButtonLabel->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    object->SetActive(true);
    return object;
}

GameObject* BuildDornvalePromotionItem(Transform* parent) {
    using Row = ShopUi::DornvalePromotionItem;
    // No aspect fitter here: the rows of this shop stand in a plain vertical layout at their
    // preferred size.
    return BuildPromotionRow<Row>(parent, {180, 90, false}, &Row::PurchaseButton);
}

// A vertical list of rows inside a page.
Transform* ListContainer(Transform* page, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* container = Placed("Container", page, position, size);
    auto* layout = container->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    // Rows keep the preferred size set by SizedForLayout and are not stretched to fill the
    // container.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(Engine::Gui::TextAnchor::UpperCenter);
    return container->GetTransform();
}

// Makes a labelled button and turns it into a tab by adding a tab element that points at the
// button's own parts.
Component::Tab::TabElement* BuildTab(const std::string& name, Transform* parent, Engine::Vector2 position) {
    auto* button = LabelledButton(name, parent, position, {220, 50});
    GameObject* object = button->GetGameObject();
    object->SetActive(false);
    button->Label()->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    auto* tab = object->AddComponent<Component::Tab::TabElement>();
    tab->SetButton(button->Button.Get());
    // This is the image of the button object itself, so the normal and active colours below tint
    // the whole button.
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->TabTextNew = button->Label();
    tab->NormalColor = TabColor;
    tab->ActiveColor = Kit::ButtonColor;
    object->SetActive(true);
    return tab;
}

GameObject* BuildDornvaleShopPopup(Transform* parent) {
    constexpr Engine::Vector2 size{760, 560};
    auto* popup = ClosablePopup<ShopUi::Shop::DornvaleShopPopup>("ShopPopup", parent, size);
    Transform* content = Content(popup);
    popup->_titleTxt = Label("Title", content, {-150, 240}, {400, 50});
    popup->_chipText = Label("Chip", content, {160, 240}, {200, 50});

    GameObject* tabs = Placed("Tabs", content, {0, 180}, {480, 50});
    // Off until both the tabs and their pages have been added, because the group should not start
    // with half of its entries.
    tabs->SetActive(false);
    auto* group = tabs->AddComponent<Component::Tab::TabGroup>();
    // The order here must match the order of TabContents further down: entry 0 is the promotions
    // and entry 1 the packages.
    group->Tabs.emplace_back(BuildTab("PromotionTab", tabs->GetTransform(), {-120, 0}));
    group->Tabs.emplace_back(BuildTab("PackageTab", tabs->GetTransform(), {120, 0}));
    popup->_tabGroup = group;

    GameObject* promotionPage = Placed("PromotionPage", content, {0, -50}, {720, 400});
    auto* promotionTab = promotionPage->AddComponent<ShopUi::League::DornvalePromotionTab>();
    // The tab page and its list are two components on the same object, joined by the reference set
    // below.
    auto* promoList = promotionPage->AddComponent<ShopUi::DornvaleShopPromoList>();
    promoList->_basePromotionItem = Engine::Prefab("DornvalePromotionItem", BuildDornvalePromotionItem);
    promoList->_container = ListContainer(promotionPage->GetTransform(), {0, -20}, {700, 350});
    promotionTab->_promotionList = promoList;
    // Both pages occupy the same place and start hidden, so neither covers the other before a tab
    // is chosen.
    promotionPage->SetActive(false);

    GameObject* packagePage = Placed("PackagePage", content, {0, -50}, {720, 400});
    auto* shopTab = packagePage->AddComponent<ShopUi::Shop::DornvaleShopTab>();
    auto* shopList = packagePage->AddComponent<ShopUi::DornvaleShopList>();
    shopList->_baseShopItem = Engine::Prefab("DornvaleShopItem", BuildDornvaleShopItem);
    shopList->_titleTxt = Label("ListTitle", packagePage->GetTransform(), {0, 175}, {600, 40});
    shopList->_titleTxt->SetFontSize(30);
    // Reaches from -190 to 150, which leaves room for the list title, whose box starts at 155. The
    // promotion page has no title and its container is 10 taller.
    shopList->_container = ListContainer(packagePage->GetTransform(), {0, -20}, {700, 340});
    // Despite its name, this member holds the package list here.
    shopTab->_promotionList = shopList;
    packagePage->SetActive(false);
    popup->_shopTab = shopTab;
    // Same order as the tabs above, so that each tab opens its own page.
    group->TabContents.emplace_back(promotionTab);
    group->TabContents.emplace_back(shopTab);
    tabs->SetActive(true);

    auto* vip = Label("VipLabel", content, {0, -250}, {600, 44});
    // The popup and the package list refer to one and the same label. When either switches it off,
    // it is gone for both.
    shopList->_vipText = vip;
    shopList->_vipObject = vip->GetGameObject();
    popup->_vipObject = vip->GetGameObject();
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

GameObject* BuildGenericShopItem(Transform* parent) { return BuildPackageRow<Shop::ShopItem>(parent); }

GameObject* BuildGenericPromotionItem(Transform* parent) {
    using Row = Shop::PromotionItem;
    // The fitter asked for by true is required here. Without it the popup would measure an aspect
    // of 0 and give the promotion rows an empty size.
    return BuildPromotionRow<Row>(parent, {181, 96, true}, &Row::_purchaseButton);
}

// Both tabs share one recycling list; the tab bar has no pages.
GameObject* BuildGenericShopPopup(Transform* parent) {
    constexpr Engine::Vector2 size{760, 560};
    auto* popup = ClosablePopup<ShopPopup>("GenericShopPopup", parent, size);
    Transform* content = Content(popup);
    popup->Title = Label("Title", content, {-150, 240}, {400, 50});
    popup->_chipText = Label("Chip", content, {160, 240}, {200, 50});

    GameObject* tabs = Placed("Tabs", content, {0, 180}, {480, 50});
    // Switched on again only when the popup and its list are set up.
    tabs->SetActive(false);
    auto* group = tabs->AddComponent<Component::Tab::TabGroup>();
    auto* promotionTab = BuildTab("PromotionTab", tabs->GetTransform(), {-120, 0});
    auto* packageTab = BuildTab("PackageTab", tabs->GetTransform(), {120, 0});
    // These positions are ShopPopup::PromotionTab, 0, and ShopPopup::PackageTab, 1. Swapping the
    // two lines would show each list under the wrong tab.
    group->Tabs.emplace_back(promotionTab);
    group->Tabs.emplace_back(packageTab);
    popup->TabGroup = group;

    GameObject* viewport = Placed("Scroll", content, {0, -60}, {720, 380});
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    // Clips rows that scroll beyond the viewport, which would otherwise run over the tabs and the
    // footer.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 6;
    rows.childAlignment = Engine::Gui::TextAnchor::UpperCenter;
    Kit::VerticalList(viewport, rows);
    // Added to the viewport after its vertical list has been set up. It stays without a delegate
    // until ShopPopup::OnInit passes the popup to it.
    popup->_enhancedScroll = viewport->AddComponent<Shop::Scroll::EnhancedScroll>();
    // Each prefab pairs a name with a builder function. The popup holds these row templates
    // itself, so they are not registered by name below.
    popup->_baseShopItem = Engine::Prefab("ShopItem", BuildGenericShopItem);
    popup->_basePromotionItem = Engine::Prefab("PromotionItem", BuildGenericPromotionItem);
    tabs->SetActive(true);

    Engine::Gui::RichTextLabel* vip = Label("VipLabel", content, {0, -250}, {600, 44});
    popup->_vipObject = vip->GetGameObject();
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace

// Has to run before any of these popups is asked for by name. Only popups are registered; the row
// templates are given directly to the popups that use them.
void RegisterShopPrefabs() {
    Engine::Prefabs::Register(Engine::Prefab("NoMoneyPopup", BuildNoMoneyPopup));
    Engine::Prefabs::Register(Engine::Prefab("StartTotemPopup", BuildStartTotemPopup));
    Engine::Prefabs::Register(Engine::Prefab("PiggyBankPopup", BuildPiggyBankPopup));
    Engine::Prefabs::Register(Engine::Prefab("PromotionPopup", BuildPromotionPopup));
    Engine::Prefabs::Register(Engine::Prefab("ShopPopup", BuildDornvaleShopPopup));
    // Answers the same popup name as "ShopPopup": a popup canvas holds one of the two.
    Engine::Prefabs::Register(Engine::Prefab("GenericShopPopup", BuildGenericShopPopup));
}

// The names must match the registrations above letter for letter. GenericShopPopup is left out
// because it shares its popup name with ShopPopup.
const std::vector<std::string>& ShopPopupPrefabs() {
    // Created on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names{"NoMoneyPopup", "StartTotemPopup", "PiggyBankPopup",
                                                 "PromotionPopup", "ShopPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
