/*
 * Builds the avatar shop's popups in code as trees of objects, and wires each tree up by storing
 * its parts in fields of the popup, cart, cell and tab components. Two popups come out of the same
 * helpers: one with a paged grid and a sort button, the other with a scrolling grid, a chips
 * header and a sort drop-down. Repeated pieces such as tabs, cells, swatches and cart rows are
 * handed over as prefabs around a builder function that takes a parent. Creation order matters,
 * because later siblings are drawn over earlier ones. Registration at the end makes the builders
 * reachable by name.
 */
#include "screens/shop/avatar/AvatarShopPrefabs.h"

#include "screens/shop/avatar/AvatarShopPopup.h"
#include "screens/shop/avatar/AvatarShopPopupBase.h"
#include "screens/shop/avatar/DornvaleAvatarCartBox.h"
#include "screens/shop/avatar/DornvaleAvatarShopItem.h"
#include "screens/shop/avatar/DornvaleAvatarShopPopup.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedDropdown.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/layout/LayerImage.h"
#include "ui/scroll/LazyloadGridView.h"
#include "ui/scroll/ScrollPrefabs.h"
#include "ui/widgets/MessageCount.h"
#include "ui/text/LocalizeTexts.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Camera.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <array>

namespace Com::Ombrix::View::Popup::Avatar {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::TextAnchor;
using Kit::Box;
using Kit::Button;
using Kit::Label;
using Kit::LabelledButton;
using Kit::Placed;
using Kit::RectOf;
using Kit::Stretched;

constexpr Engine::Color CellColor{0.92f, 0.93f, 0.96f, 1};
constexpr Engine::Color CellSelectColor{1.0f, 0.85f, 0.4f, 1};
constexpr Engine::Color TabColor{0.75f, 0.8f, 0.9f, 1};
constexpr Engine::Color PreviewColor{0.85f, 0.9f, 0.95f, 1};
constexpr Engine::Color BadgeColor{0.9f, 0.2f, 0.2f, 1};
constexpr Engine::Color NewColor{0.2f, 0.7f, 0.3f, 1};
constexpr Engine::Color CartPanelColor{0.25f, 0.28f, 0.35f, 1};
// Both item grids and the cells themselves use this size. Four columns with gaps of 10 need 4 *
// 120 + 3 * 10 = 510 across, and two rows need 2 * 150 + 10 = 310, so a change here means resizing
// both grids in the popups.
constexpr Engine::Vector2 CellSize{120, 150};
constexpr float FontSize = 20;
// The least that still reads 12 pixels high in a 1280x720 window.
constexpr float SmallFontSize = 18;
constexpr Engine::Vector2 SwatchSize{50, 50};
// The cart's row area is 200 high, so a row of 190 just fits. Four rows with gaps of 8 take 4 *
// 110 + 3 * 8 = 464 of its 560 width.
constexpr Engine::Vector2 CartRowSize{110, 190};


// Builds a button with a centred caption whose font follows the height: the 28 high delete button
// gets 18, the 40 high page buttons get 20. The caption is either literal text such as "x" or a
// language key wrapped by Caption::Key. Callers that need the clickable part take the result's
// Button.
EnhancedLabelButton* Captioned(const std::string& name, Transform* parent, Engine::Vector2 position,
                               Engine::Vector2 size, const Component::Localize::Caption& caption) {
    auto* button = LabelledButton(name, parent, position, size);
    button->Label()->SetAlignment(TextAnchor::MiddleCenter);
    button->Label()->SetFontSize(size.y < 40 ? SmallFontSize : FontSize);
    Component::Localize::SetCaption(button->Label(), caption);
    return button;
}

// The smaller font starts below a height of 30 here, not 40 as for captioned buttons: a price
// label 24 high gets 18, a footer label 34 high gets 20. No text is set, so the caller or the
// owning component has to supply it.
Engine::Gui::RichTextLabel* Centred(const std::string& name, Transform* parent, Engine::Vector2 position,
                                    Engine::Vector2 size) {
    auto* label = Label(name, parent, position, size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFontSize(size.y < 30 ? SmallFontSize : FontSize);
    return label;
}

// Lays the children out from the left, each at its own size.
void RowLayout(GameObject* object, float spacing) {
    auto* layout = object->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    // With forced expansion on, spare width would be shared out among the children and two tabs in
    // a wide row would drift apart. Turned off, they stay packed at the left with just the spacing
    // between them.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
}

// A horizontal recycling list over `size`, its rows laid out from the left.
Scroll::EnhancedScroll* HorizontalList(const std::string& name, Transform* parent, Engine::Vector2 position,
                                       Engine::Vector2 size, Transform** content) {
    GameObject* object = Placed(name, parent, position, size);
    // The image is fully transparent but still takes pointer hits, so a drag that starts in a gap
    // between two rows also reaches the scroll rect.
    object->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    object->AddComponent<Engine::Gui::RectMask2D>();
    GameObject* list = GameObject::Create<Engine::Gui::RectTransform>("Content", object->GetTransform());
    auto* rect = RectOf(list);
    // The anchors tie the content to the left edge over the full height of the view. With the
    // pivot on that same edge, the content grows to the right when its width changes, and the
    // first row stays at the left. The width itself starts at zero.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    RowLayout(list, 8);
    auto* scrollRect = object->AddComponent<Engine::Gui::ScrollRect>();
    scrollRect->SetContent(rect);
    scrollRect->SetViewport(RectOf(object));
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    *content = list->GetTransform();
    // The returned component sits on the outer, clipping object, while rows belong under the inner
    // transform written to `content`. Callers need both: the first to scroll, the second as the
    // parent of new rows.
    return object->AddComponent<Scroll::EnhancedScroll>();
}

// Makes one tab for either row, with its look and its button already wired to the tab element. The
// object is still inactive when it is returned, unlike the cells, swatches and cart rows below,
// which are switched on at the end of their builders.
GameObject* BuildTab(Transform* parent, Engine::Vector2 size, const std::string& name) {
    GameObject* object = Placed(name, parent, {0, 0}, size);
    object->SetActive(false);
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetColor(TabColor);
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    // The row's layout group takes a tab's size from this element, so it repeats the size given to
    // the object itself.
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
    auto* tab = object->AddComponent<AvatarTabElement>();
    tab->SetButton(button);
    tab->TabImage = image;
    tab->NormalColor = TabColor;
    tab->ActiveColor = Kit::ButtonColor;
    // The icon is a square 8 less than the tab's height: 42 in a 64x50 category tab, 32 in a 56x40
    // sub-category tab. It ignores the pointer, so clicks land on the tab's own image.
    auto* icon = Placed("Icon", object->GetTransform(), {0, 0}, {size.y - 8, size.y - 8})->AddComponent<Engine::Gui::RawImage>();
    icon->SetRaycastTarget(false);
    tab->TabIcon = icon;
    return object;
}

// A prefab's builder gets a parent and nothing else, so the size and name of each kind of tab are
// fixed in these two wrappers. The heights of 50 and 40 match the rows made in BuildTabRows.
GameObject* BuildCategoryTab(Transform* parent) { return BuildTab(parent, {64, 50}, "CategoryTab"); }
GameObject* BuildSubCategoryTab(Transform* parent) { return BuildTab(parent, {56, 40}, "SubCategoryTab"); }

// Builds an item cell for either shop. The cell type is a template parameter, so it must offer the
// fields assigned below, such as BackgroundImage, SelectButton, AvatarImage, Price and
// CloseButton; a type that lacks one fails to compile.
template <class Cell> GameObject* BuildCell(Transform* parent, const std::string& name) {
    GameObject* object = Placed(name, parent, {0, 0}, CellSize);
    // Components added to an inactive object do not wake until it is switched on. The cell
    // therefore starts up at SetActive(true) below, when its fields are filled, instead of at
    // AddComponent, when they would still be empty.
    object->SetActive(false);
    auto* cell = object->AddComponent<Cell>();
    auto* background = object->AddComponent<Engine::Gui::Image>();
    background->SetColor(CellColor);
    cell->BackgroundImage = background;
    cell->NormalColor = CellColor;
    cell->SelectColor = CellSelectColor;
    auto* select = object->AddComponent<EnhancedButton>();
    select->SetTargetGraphic(background);
    cell->SelectButton = select;

    // The frame clips and the picture inside it is a separate object, so a picture that is
    // enlarged or shifted within the frame is cut at 80x128 instead of running over the price and
    // the neighbouring cells.
    GameObject* frame = Placed("Picture", object->GetTransform(), {0, 10}, {80, 128});
    frame->AddComponent<Engine::Gui::RectMask2D>();
    auto* picture = Placed("Avatar", frame->GetTransform(), {0, 0}, {80, 128})->AddComponent<Engine::Gui::RawImage>();
    picture->SetRaycastTarget(false);
    cell->AvatarImage = picture;

    cell->Price = Centred("Price", object->GetTransform(), {0, -62}, {112, 24});
    // Offsets count from the cell's centre, which lies 60 from the sides and 75 from the top and
    // bottom. This badge spans -60 to -12 across and reaches up to 74, so it fills the top left
    // corner just inside the edge.
    GameObject* newBox = Box("NewBox", object->GetTransform(), {-36, 62}, {48, 24}, NewColor);
    cell->NewBox = newBox;
    cell->NewLabel = Centred("Label", newBox->GetTransform(), {0, 0}, {48, 24});
    cell->NewLabel->SetColor(Kit::ButtonTextColor);
    GameObject* idBox = Box("AvatarIdBox", object->GetTransform(), {-36, -36}, {48, 24}, {1, 1, 1, 0.8f});
    cell->AvatarIdBox = idBox;
    cell->AvatarId = Centred("Id", idBox->GetTransform(), {0, 0}, {48, 24});

    auto* colorButton = Button("ColorButton", object->GetTransform(), {42, -34}, {30, 30});
    // ColorObject is the whole button, so switching it off hides the swatch as well. The image
    // stored next is just the 22x22 swatch inside it, which leaves a rim of 4 on each side of the
    // 30x30 button when it is tinted.
    cell->ColorObject = colorButton->GetGameObject();
    cell->AvatarColorImage = Box("Color", colorButton->GetTransform(), {0, 0}, {22, 22}, {1, 1, 1, 1})
                                 ->GetComponent<Engine::Gui::Image>();
    cell->AvatarColorImage->SetRaycastTarget(false);
    // Added after the picture and the labels, so it is drawn over them and takes the pointer
    // before the cell's own select button, which covers the whole cell.
    cell->CloseButton = Look::CloseButton(object->GetTransform(), {44, 60}, {28, 28});
    object->SetActive(true);
    return object;
}

GameObject* BuildShopItem(Transform* parent) { return BuildCell<AvatarShopItem>(parent, "AvatarShopItem"); }
GameObject* BuildDornvaleShopItem(Transform* parent) {
    return BuildCell<::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarShopItem>(parent, "DornvaleAvatarShopItem");
}

GameObject* BuildColorItem(Transform* parent) {
    GameObject* object = Placed("AvatarColorItem", parent, {0, 0}, SwatchSize);
    object->SetActive(false);
    auto* swatch = object->AddComponent<AvatarColorItem>();
    auto* image = object->AddComponent<Engine::Gui::Image>();
    swatch->ColorImage = image;
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    swatch->SeclectButton = button;
    // The colour list is a row layout, so the swatch states its size here. BuildColorBox passes
    // the same SwatchSize to the box as ColorItemSize, and the two have to agree.
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(SwatchSize.x);
    element->SetPreferredHeight(SwatchSize.y);
    swatch->_layoutElement = element;
    // The selection mark is a bar under the swatch, from -26 down to -30, while the swatch ends at
    // -25. That is why the list in BuildColorBox is 60 high: it reaches 30 below its centre, and a
    // lower list would clip the bar.
    GameObject* frame = Box("SelectBox", object->GetTransform(), {0, -28}, {SwatchSize.x, 4}, Kit::ButtonColor);
    frame->SetActive(false);
    swatch->SelectBox = frame;
    object->SetActive(true);
    return object;
}

// The box is returned inactive and stays hidden until it is opened. In its 320 wide panel the list
// runs from -150 to 110 and the close button from 117 to 153, so the two do not overlap.
AvatarColorBox* BuildColorBox(Transform* parent) {
    GameObject* object = Placed("ColorBox", parent, {0, 0}, {320, 80});
    object->SetActive(false);
    auto* box = object->AddComponent<AvatarColorBox>();
    GameObject* root = Box("Root", object->GetTransform(), {0, 0}, {320, 80}, CartPanelColor);
    box->Root = root->GetTransform();
    Transform* content = nullptr;
    box->ScrollRect = HorizontalList("Colors", root->GetTransform(), {-20, 0}, {260, 60}, &content);
    box->Container = content;
    // No swatch is created here. The box receives the builder as a prefab, the size of one swatch
    // and the transform to put them under.
    box->BaseAvatarColorItem = Engine::Prefab("AvatarColorItem", BuildColorItem);
    box->ColorItemSize = SwatchSize;
    box->CloseButton = Look::CloseButton(root->GetTransform(), {135, 0}, {36, 36});
    return box;
}

GameObject* BuildCartItem(Transform* parent) {
    GameObject* object = Placed("AvatarCartItem", parent, {0, 0}, CartRowSize);
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>()->SetColor(CellColor);
    auto* row = object->AddComponent<AvatarCartItem>();
    // Both carts lay their rows out with RowLayout, so the row carries its own preferred size. The
    // scrolling cart is also told this size as CartItemSize.
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(CartRowSize.x);
    element->SetPreferredHeight(CartRowSize.y);
    row->_layoutElement = element;
    GameObject* frame = Placed("Picture", object->GetTransform(), {0, 12}, {86, 138});
    frame->AddComponent<Engine::Gui::RectMask2D>();
    auto* picture = Placed("Avatar", frame->GetTransform(), {0, 0}, {86, 138})->AddComponent<Engine::Gui::RawImage>();
    picture->SetRaycastTarget(false);
    row->AvatarImage = picture;
    row->Price = Centred("Price", object->GetTransform(), {0, -78}, {100, 26});
    // The label is the literal "x" and needs no translation. At 28 high it falls under the limit
    // of 40 and gets the small font.
    row->DeleteButton = Captioned("DeleteButton", object->GetTransform(), {38, 78}, {28, 28}, "x")->Button;
    object->SetActive(true);
    return object;
}

// The cart's darkened screen and its panel, under a hidden object that carries the cart box.
struct CartShell {
    // The darkened screen and the panel have separate canvas groups, so their opacity can be set
    // independently. `inner` is the panel's transform, under which the cart's contents are placed.
    Engine::Gui::CanvasGroup* overlay;
    Engine::Gui::CanvasGroup* box;
    Transform* inner;
};

// Makes the part both carts share. The two cart classes name their fields differently, Overlay and
// Box against _overlay and _box, so the parts go back through `shell` and each caller stores them
// itself. The object is left inactive.
template <class CartBox> CartBox* AddCartBox(Transform* parent, CartShell& shell) {
    GameObject* object = Stretched("CartBox", parent);
    object->SetActive(false);
    auto* box = object->AddComponent<CartBox>();
    GameObject* overlay = Stretched("Overlay", object->GetTransform());
    // The dark image covers the whole parent and keeps taking pointer hits, so the shop behind an
    // open cart cannot be clicked. It is created before the panel and therefore lies under it.
    overlay->AddComponent<Engine::Gui::Image>()->SetColor({0, 0, 0, 0.5f});
    shell.overlay = overlay->AddComponent<Engine::Gui::CanvasGroup>();
    GameObject* panel = Box("Box", object->GetTransform(), {0, 0}, {600, 400}, CartPanelColor);
    shell.box = panel->AddComponent<Engine::Gui::CanvasGroup>();
    shell.inner = panel->GetTransform();
    return box;
}

Engine::Ref<EnhancedButton> CartCloseButton(Transform* inner) {
    return Look::CloseButton(inner, {262, 165}, {44, 44});
}

// The chips, the cart's total and the buy button under the cart's rows.
struct CartFooter {
    Engine::Gui::RichTextLabel* totalChip;
    Engine::Gui::RichTextLabel* cartChip;
    Engine::Ref<EnhancedButton> buyButton;
};

// Lays out the lower part of the 600x400 panel, below the rows, which end at -80. The caption is
// not part of the returned struct because neither cart needs to reach it again; the two amounts
// and the buy button are returned for the caller to store.
CartFooter BuildCartFooter(Transform* inner) {
    auto* chipsCaption = Centred("ChipsCaption", inner, {-200, -110}, {150, 34});
    chipsCaption->SetColor(Kit::ButtonTextColor);
    Component::Localize::SetCaption(chipsCaption, Component::Localize::Caption::Key("AVATAR_SHOP_CHIPS"));
    CartFooter footer{};
    footer.totalChip = Centred("TotalChip", inner, {-40, -110}, {160, 34});
    footer.totalChip->SetColor(Kit::ButtonTextColor);
    footer.cartChip = Centred("CartChip", inner, {-40, -150}, {160, 34});
    footer.buyButton = Captioned("BuyButton", inner, {180, -130}, {180, 56}, Component::Localize::Caption::Key("AVATAR_SHOP_BUY"))->Button;
    return footer;
}

AvatarCartBox* BuildCartBox(Transform* parent) {
    CartShell shell{};
    auto* box = AddCartBox<AvatarCartBox>(parent, shell);
    box->Overlay = shell.overlay;
    box->Box = shell.box;
    Transform* inner = shell.inner;
    box->_title = Centred("Title", inner, {0, 165}, {440, 44});
    box->_title->SetColor(Kit::ButtonTextColor);
    box->CloseButton = CartCloseButton(inner);
    Transform* content = nullptr;
    box->ScrollRect = HorizontalList("Items", inner, {0, 20}, {560, 200}, &content);
    box->Container = content;
    box->BaseAvatarCartItem = Engine::Prefab("AvatarCartItem", BuildCartItem);
    // Must equal the preferred size set in BuildCartItem, because the recycling list is told the
    // row size here instead of measuring a built row.
    box->CartItemSize = CartRowSize;
    const CartFooter footer = BuildCartFooter(inner);
    box->TotalChip = footer.totalChip;
    box->CartChip = footer.cartChip;
    box->BuyButton = footer.buyButton;
    return box;
}

// The product's cart: one row per entry under a plain row, no title.
GameObject* BuildDornvaleCartBox(Transform* parent) {
    CartShell shell{};
    auto* box = AddCartBox<::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarCartBox>(parent, shell);
    box->_overlay = shell.overlay;
    box->_box = shell.box;
    Transform* inner = shell.inner;
    box->_closeButton = CartCloseButton(inner);
    GameObject* rows = Placed("Items", inner, {0, 20}, {560, 200});
    RowLayout(rows, 8);
    box->_container = rows->GetTransform();
    box->_baseAvatarCartItem = Engine::Prefab("AvatarCartItem", BuildCartItem);
    const CartFooter footer = BuildCartFooter(inner);
    box->_totalChip = footer.totalChip;
    box->_cartChip = footer.cartChip;
    box->_normalPriceColor = Kit::ButtonTextColor;
    box->_noMoneyPriceColor = BadgeColor;
    box->_buyBtn = footer.buyButton;
    // Returns the object and not the component because this function is also registered as a
    // prefab builder, which has to return a GameObject. BuildProductAvatarShopPopup fetches the
    // component again with GetComponent.
    return box->GetGameObject();
}

// The layered preview of the outfit, on the left.
void BuildPreview(AvatarShopPopupBase* popup, Transform* content, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* preview = Box("Preview", content, position, size, PreviewColor);
    GameObject* editorObject = Stretched("AvatarEditor", preview->GetTransform());
    auto* editor = editorObject->AddComponent<AvatarEditor>();
    // The editor's object stretches with the preview, but the layer image is given its size in
    // numbers. Passing the same `size` to both keeps the outfit filling its background in either
    // popup, at 220x354 or 200x321.
    editor->_layerImage = ::Com::Ombrix::View::Component::BuildLayerImage(editorObject->GetTransform(), size);
    popup->AvatarEditor = editor;
}

// The gender switch, the skin colour and the reset button in a row at `y`, each `width` wide.
void BuildOutfitButtons(AvatarShopPopupBase* popup, Transform* content, std::array<float, 3> x, float y, float width) {
    auto* sex = Button("SexButton", content, {x[0], y}, {width, 50});
    popup->SexButton = sex;
    // The two gender captions lie exactly on top of each other and both start visible. The popup
    // keeps their objects, not their labels, so that it can switch one on and the other off.
    auto* male = Centred("MaleIcon", sex->GetTransform(), {0, 0}, {width, 50});
    male->SetColor(Kit::ButtonTextColor);
    Component::Localize::SetCaption(male, Component::Localize::Caption::Key("AVATAR_SHOP_MALE_SHORT"));
    popup->MaleIcon = male->GetGameObject();
    auto* female = Centred("FemaleIcon", sex->GetTransform(), {0, 0}, {width, 50});
    female->SetColor(Kit::ButtonTextColor);
    Component::Localize::SetCaption(female, Component::Localize::Caption::Key("AVATAR_SHOP_FEMALE_SHORT"));
    popup->FemaleIcon = female->GetGameObject();
    auto* skin = Button("SkinColorButton", content, {x[1], y}, {width, 50});
    popup->SkinColorButton = skin;
    // The swatch leaves 10 free at each side and 8 above and below, so the button still shows as a
    // frame around the colour: at a width of 70 the swatch is 50x34. It ignores the pointer, which
    // leaves the click to the button.
    popup->SkinColor = Box("SkinColor", skin->GetTransform(), {0, 0}, {width - 20, 34}, {1, 1, 1, 1})->GetComponent<Engine::Gui::Image>();
    popup->SkinColor->SetRaycastTarget(false);
    popup->ResetButton = Captioned("ResetButton", content, {x[2], y}, {width, 50}, Component::Localize::Caption::Key("AVATAR_SHOP_RESET"))->Button;
}

// The category row and the sub-category row under it.
void BuildTabRows(AvatarShopPopupBase* popup, Transform* content, Engine::Vector2 tabsAt, Engine::Vector2 subTabsAt,
                  float subTabsWidth) {
    // With gaps of 6, six category tabs take 6 * 64 + 5 * 6 = 414 of the 440. The sub-category row
    // holds eight tabs in 8 * 56 + 7 * 6 = 490, within both widths in use, 510 and 520.
    GameObject* tabs = Placed("Tabs", content, tabsAt, {440, 50});
    RowLayout(tabs, 6);
    popup->TabGroup = tabs->AddComponent<::Com::Ombrix::View::Component::Tab::TabGroup>();
    popup->BaseTabElement = Engine::Prefab("AvatarCategoryTab", BuildCategoryTab);
    GameObject* subTabs = Placed("SubTabs", content, subTabsAt, {subTabsWidth, 40});
    RowLayout(subTabs, 6);
    popup->SubTabGroup = subTabs->AddComponent<::Com::Ombrix::View::Component::Tab::TabGroup>();
    popup->BaseSubTabElement = Engine::Prefab("AvatarSubCategoryTab", BuildSubCategoryTab);
}

// The accept button and, in its place while the cart holds something, the cart button with its count.
void BuildAcceptAndCart(AvatarShopPopupBase* popup, Transform* content) {
    // Shares its position and size with the cart button below, so the popup has to keep one of the
    // two hidden.
    popup->AcceptButton = Captioned("AcceptButton", content, {250, -250}, {180, 52}, Component::Localize::Caption::Key("AVATAR_SHOP_ACCEPT"))->Button;
    auto* cart = Captioned("CartButton", content, {250, -250}, {180, 52}, Component::Localize::Caption::Key("AVATAR_SHOP_CART"));
    popup->CartButton = cart->Button;
    // A child of the cart button, so it appears and vanishes with it. Centred at 84, 22 on a
    // 180x52 button, it sticks out 11 past the right edge and 13 past the top.
    GameObject* badge = Box("CartCount", cart->GetTransform(), {84, 22}, {34, 34}, BadgeColor);
    auto* count = Centred("Count", badge->GetTransform(), {0, 0}, {34, 34});
    count->SetColor(Kit::ButtonTextColor);
    auto* counter = badge->AddComponent<::Com::Ombrix::View::Component::MessageCount>();
    counter->RichCountText = count;
    popup->CartCount = counter;
}

GameObject* BuildAvatarShopPopup(Transform* parent) {
    constexpr Engine::Vector2 size{780, 580};
    // ClosablePopup supplies the frame, the content area and the close button. The remaining parts
    // hang under the content, with positions counted from its centre.
    auto* popup = Kit::ClosablePopup<AvatarShopPopup>("GenericAvatarShopPopup", parent, size);
    Transform* content = Kit::Content(popup);

    // The preview and the controls under it, on the left.
    BuildPreview(popup, content, {-270, 40}, {220, 354});

    // Uses LabelledButton instead of Captioned because the text is not fixed: it names the current
    // sort order. The popup keeps the label as well as the button so that it can rewrite it.
    auto* sort = LabelledButton("SortButton", content, {-270, 250}, {200, 44});
    sort->Label()->SetAlignment(TextAnchor::MiddleCenter);
    sort->Label()->SetFontSize(FontSize);
    popup->SortButton = sort->Button;
    popup->SortLabel = sort->Label();

    BuildOutfitButtons(popup, content, {-340, -260, -185}, -170, 70);

    // The tab rows over the grid.
    BuildTabRows(popup, content, {70, 240}, {110, 188}, 520);

    // The page of eight items.
    GameObject* grid = Placed("Container", content, {110, 6}, {510, 310});
    auto* gridLayout = grid->AddComponent<Engine::Gui::GridLayoutGroup>();
    gridLayout->SetCellSize(CellSize);
    gridLayout->SetSpacing({10, 10});
    gridLayout->SetConstraint(Engine::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns of 120 with three gaps of 10 fill the container's 510 exactly, and two rows
    // fill its 310, which makes a page of eight. A ninth item would start a third row below the
    // container.
    gridLayout->SetConstraintCount(4);
    popup->Container = grid->GetTransform();
    popup->BaseAvatarShopItem = Engine::Prefab("AvatarShopItem", BuildShopItem);

    popup->StartPageButton = Captioned("StartPageButton", content, {-60, -185}, {56, 40}, "|<")->Button;
    popup->PrevPageButton = Captioned("PrevPageButton", content, {4, -185}, {56, 40}, "<")->Button;
    popup->PageNumber = Centred("PageNumber", content, {110, -185}, {140, 40});
    popup->NextPageButton = Captioned("NextPageButton", content, {216, -185}, {56, 40}, ">")->Button;
    popup->EndPageButton = Captioned("EndPageButton", content, {280, -185}, {56, 40}, ">|")->Button;

    BuildAcceptAndCart(popup, content);

    // The colour box and then the cart come last, so when open they cover the tabs, the grid and
    // the buttons, and the cart covers the colour box.
    popup->ColorBox = BuildColorBox(content);
    popup->CartBox = BuildCartBox(content);
    // Moved to the end of its siblings so that nothing added after it is drawn over the popup's
    // own close button.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}


// One entry of the sort drop-down.
GameObject* BuildSortEntry(Transform* parent) {
    constexpr Engine::Vector2 size{200, 40};
    EnhancedButton* button = Button("SortEntry", parent, {0, 0}, size);
    // The button comes with the kit's colour; white makes the entry blend into the white list
    // panel, with the thin line at its lower edge as the divider.
    button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* item = button->GetGameObject()->AddComponent<DropDownItem>();
    item->Button = button;
    item->ItemLabel = Centred("Label", button->GetTransform(), {0, 0}, {size.x - 16, size.y});
    item->ItemLabel->SetRaycastTarget(false);
    item->Line = Box("Line", button->GetTransform(), {0, -size.y / 2}, {size.x, 1}, TabColor);
    return button->GetGameObject();
}

// The sort drop-down: the chosen order over a panel of the three orders that opens below it.
EnhancedDropdown* BuildSortList(Transform* parent, Engine::Vector2 position) {
    constexpr Engine::Vector2 size{200, 44};
    constexpr float EntryHeight = 40;
    GameObject* object = Box("SortList", parent, position, size, Kit::ButtonColor);
    auto* dropdown = object->AddComponent<EnhancedDropdown>();
    // The title spans -92 to 68, which stops short of the arrow at 72 to 88. Title and arrow both
    // ignore the pointer, so a click on either reaches the box beneath.
    dropdown->_title = Centred("Title", object->GetTransform(), {-12, 0}, {size.x - 40, size.y});
    dropdown->_title->SetColor(Kit::ButtonTextColor);
    dropdown->_title->SetRaycastTarget(false);
    Box("Arrow", object->GetTransform(), {size.x / 2 - 20, 0}, {16, 16}, Kit::ButtonTextColor)
        ->GetComponent<Engine::Gui::Image>()
        ->SetRaycastTarget(false);
    // Room for exactly three entries, 3 * 40 = 120, to match the three sort orders in
    // AvatarShopPopupBase. A fourth order needs a larger factor here, or its entry falls outside
    // the panel.
    constexpr float ListHeight = EntryHeight * 3;
    // The list hangs directly below the box: its centre is at -22 - 60 = -82, which puts its top
    // edge at -22, the lower edge of the 44 high box.
    GameObject* list = Box("List", object->GetTransform(), {0, -size.y / 2 - ListHeight / 2}, {size.x, ListHeight},
                           {1, 1, 1, 1});
    auto* grid = list->AddComponent<Engine::Gui::GridLayoutGroup>();
    grid->SetCellSize({size.x, EntryHeight});
    grid->SetConstraint(Engine::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    dropdown->DropObject = list;
    dropdown->Container = list->GetTransform();
    dropdown->BaseDropDownItem = Engine::Prefab("AvatarSortEntry", BuildSortEntry);
    // The drop-down starts closed. The entries are not built here; the drop-down has the prefab
    // and the container to make them.
    list->SetActive(false);
    return dropdown;
}

GameObject* BuildProductAvatarShopPopup(Transform* parent) {
    using Popup = ::Com::Ombrix::Dornvale::View::Popup::League::DornvaleAvatarShopPopup;
    constexpr Engine::Vector2 size{780, 580};
    auto* popup = Kit::ClosablePopup<Popup>("AvatarShopPopup", parent, size);
    Transform* content = Kit::Content(popup);

    // The chips in the header.
    auto* chipsCaption = Centred("ChipsCaption", content, {40, 250}, {110, 40});
    Component::Localize::SetCaption(chipsCaption, Component::Localize::Caption::Key("AVATAR_SHOP_CHIPS"));
    // Left-aligned so that the amount stays next to its caption however many digits it has: the
    // caption ends at 95 and this label starts at 100.
    popup->_chipText = Label("Chip", content, {190, 250}, {180, 40});
    popup->_chipText->SetFontSize(FontSize);
    popup->_chipText->SetAlignment(TextAnchor::MiddleLeft);

    // The preview and the controls under it, on the left.
    BuildPreview(popup, content, {-275, 40}, {200, 321});

    BuildOutfitButtons(popup, content, {-340, -270, -200}, -250, 66);

    // The tab rows over the grid.
    BuildTabRows(popup, content, {70, 196}, {105, 146}, 510);

    // Every item of the category in a scrolling grid of four columns, two rows in view.
    namespace Scrolls = ::Com::Ombrix::View::Component::Prefabs;
    Scrolls::LazyGridSetup setup;
    setup.viewSize = {540, 320};
    setup.cellSize = CellSize;
    setup.spacing = {10, 10};
    // Two rows need 310, and the 5 above and 5 below bring that to the view's height of 320.
    // Across, the four columns' 510 and the 20 of padding stay within 540.
    setup.padding = {0, 20, 5, 5};
    auto* grid = Scrolls::BuildLazyloadGrid(content, setup);
    grid->GetGameObject()->SetName("Grid");
    // The grid builder takes no position, so the view is moved into place afterwards. Its
    // background is then made transparent but not removed, since it still catches drags between
    // the cells.
    Kit::RectOf(grid->GetGameObject())->SetAnchoredPosition({105, -40});
    grid->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    popup->_lazyloadView = grid;
    popup->_scroll = grid->GetGameObject()->GetComponent<Engine::Gui::ScrollRect>();
    // Container is the inner grid that holds the cells, not the view around it. In the other popup
    // the grid object itself plays this part, as there is no scrolling.
    popup->Container = grid->_grid->GetTransform();
    popup->_baseShopItem = Engine::Prefab("DornvaleAvatarShopItem", BuildDornvaleShopItem);
    popup->_gridCamera = GameObject::Create("GridCamera", grid->GetTransform())->AddComponent<Engine::Gui::Camera>();

    BuildAcceptAndCart(popup, content);

    // After the preview and the grid, so that its open panel lies over them.
    popup->_sortList = BuildSortList(content, {-275, 245});

    popup->ColorBox = BuildColorBox(content);
    popup->CartBox = BuildDornvaleCartBox(content)
                         ->GetComponent<::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarCartBox>();
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace

// Has to run before any of these names is looked up. The popups do not depend on the last two
// entries, since they use the item and cart builders directly; registering them makes each
// available by name on its own.
void RegisterAvatarShopPrefabs() {
    Engine::Prefabs::Register(Engine::Prefab("AvatarShopPopup", BuildProductAvatarShopPopup));
    // Answers the same popup name as "AvatarShopPopup": a popup canvas holds one of the two.
    Engine::Prefabs::Register(Engine::Prefab("GenericAvatarShopPopup", BuildAvatarShopPopup));
    Engine::Prefabs::Register(Engine::Prefab("DornvaleAvatarShopItem", BuildDornvaleShopItem));
    Engine::Prefabs::Register(Engine::Prefab("DornvaleAvatarCartBox", BuildDornvaleCartBox));
}

const std::vector<std::string>& AvatarShopPopupPrefabs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. The name must match one registered above.
    static const std::vector<std::string> names{"AvatarShopPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup::Avatar
