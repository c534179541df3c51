/*
 * Implements the colour picker and its swatches. Both UpdateData overloads end in Open, which
 * copies the colours, activates the box, feeds the scroll and moves the panel to its target; the
 * scroll then calls back into CreateObject, GetSizeItem and SetData for the swatches. SetData
 * gives each swatch a callback, so a click runs through the swatch's OnClick to
 * OnSelecColorHandler, which colours either the skin or one category and closes the box. The
 * avatar module is told of the pick, and the cell or skin swatch that opened the box is not
 * touched here.
 */
#include "screens/shop/avatar/AvatarColorBox.h"

#include "screens/shop/avatar/AvatarModules.h"
#include "screens/shop/avatar/AvatarShopItem.h"

#include "ui/popup/PopupManager.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;
using Helper::EngineHelper;

// ---- AvatarColorItem

void AvatarColorItem::UpdateData(const std::string& color, ColorSelectionHandler handler) {
    // Kept as text because the pick is passed on as this string, not as the colour that was drawn.
    ColorData = color;
    _colorSelectionHandler = std::move(handler);
    // Too short to read: white.
    if (ColorImage) ColorImage->SetColor(color.size() < 6 ? Engine::Color::White() : EngineHelper::HexToColor(color));
    // A swatch may have served another colour before, so its selection mark is switched off each
    // time.
    if (SelectBox) SelectBox->SetActive(false);
}

Engine::Vector2 AvatarColorItem::GetSize() const {
    // Without a layout element there is no preferred size to read, and the result is a default
    // Vector2.
    if (!_layoutElement) return {};
    return {_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()};
}

void AvatarColorItem::OnEnable() {
    BaseView::OnEnable();
    // OnEnable runs at each activation, while the handler is removed only in OnDestroy. The flag
    // keeps a second activation from adding it again, which would report one click twice.
    if (_bound || !SeclectButton) return;
    SeclectButton->ClickHandler.Add(this, &AvatarColorItem::OnClick);
    _bound = true;
}

void AvatarColorItem::OnDestroy() {
    if (_bound && SeclectButton) SeclectButton->ClickHandler.Remove(this, &AvatarColorItem::OnClick);
    _bound = false;
    BaseView::OnDestroy();
}

void AvatarColorItem::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_colorSelectionHandler) _colorSelectionHandler(*this);
}

void AvatarColorItem::Dispose() {
    // The callback captures the box by raw pointer, so it is dropped before the object goes; a
    // click that still arrives finds no handler and does nothing.
    _colorSelectionHandler = nullptr;
    Engine::Object::Destroy(GetGameObject());
}

// ---- AvatarColorBox

void AvatarColorBox::OnEnable() {
    BaseView::OnEnable();
    // The same once-only binding as in the swatch, since the box is switched off and on for every
    // pick.
    if (_closeBound || !CloseButton) return;
    CloseButton->ClickHandler.Add(this, &AvatarColorBox::OnClickClose);
    _closeBound = true;
}

void AvatarColorBox::OnDestroy() {
    if (_closeBound && CloseButton) CloseButton->ClickHandler.Remove(this, &AvatarColorBox::OnClickClose);
    _closeBound = false;
    BaseView::OnDestroy();
}

bool AvatarColorBox::IsOpen() const { return GetGameObject()->ActiveSelf(); }

void AvatarColorBox::UpdateData(AvatarShopItem& avatarShopItem, const std::vector<std::string>& listColor) {
    _avatarShopItem = &avatarShopItem;
    // Remembered apart from the cell reference, because the reference alone cannot tell "opened
    // for the skin" from "the cell has gone".
    _forItem = true;
    // The cell's own position is the fallback; the colour button, when there is one, is the better
    // anchor.
    Engine::Vector3 at = avatarShopItem.GetTransform()->Position();
    if (avatarShopItem.ColorObject) at = avatarShopItem.ColorObject->GetTransform()->Position();
    Open(listColor, at);
}

void AvatarColorBox::UpdateData(const std::vector<std::string>& listColor, Engine::Transform& target) {
    Open(listColor, target.Position());
}

void AvatarColorBox::Open(const std::vector<std::string>& listColor, Engine::Vector3 worldPosition) {
    // Copied before the scroll is touched, since SetData and GetSizeItem check their index against
    // this list.
    _listColor = listColor;
    GetGameObject()->SetActive(true);
    // Init hands the scroll its delegate and has to come before SetSizeData. The flag limits it to
    // the first opening.
    if (!_init && ScrollRect) {
        ScrollRect->Init(this);
        _init = true;
    }
    if (ScrollRect) ScrollRect->SetSizeData(static_cast<int>(_listColor.size()));
    // The box must stand at its target before UpdatePosition, which measures the overhang from the
    // box's own position.
    GetTransform()->SetPosition(worldPosition);
    UpdatePosition();
    if (ScrollRect) ScrollRect->SetScrollNormalizedPosition(0);
}

// Shifts only Root, the inner panel, sideways; the box itself stays on its target. Positions are
// measured in the popup's space with zero in the middle. With a width of 640 and a panel 200 wide,
// the half widths are 320 and 100: a box at 280 would reach 380, so Root moves by -60, and one at
// -300 would reach -400, so Root moves by 80.
void AvatarColorBox::UpdatePosition() {
    auto* root = Root ? dynamic_cast<Engine::Gui::RectTransform*>(Root.Get()) : nullptr;
    auto* self = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
    PopupManager* popups = PopupManager::Instance();
    if (!root || !self || !popups || !popups->RectTransform()) return;
    Engine::Vector3 local = root->LocalPosition();
    // Clears the shift of an earlier opening. Neither branch below runs when the panel fits, so
    // without this the old offset would remain.
    root->SetLocalPosition({0, local.y, local.z});
    const float p = EngineHelper::GetWorldPointInWidget(*popups->RectTransform(), EngineHelper::GetWidgetWorldPoint(*self)).x;
    const float halfScreen = popups->ScreenWidth() / 2;
    const float halfPanel = root->GetRect().width / 2;
    if (p + halfPanel > halfScreen) root->SetLocalPosition({-(p + halfPanel - halfScreen), local.y, local.z});
    else if (p - halfPanel < -halfScreen) root->SetLocalPosition({-halfScreen - (p - halfPanel), local.y, local.z});
}

void AvatarColorBox::Deactive() {
    _avatarShopItem = nullptr;
    _forItem = false;
    GetGameObject()->SetActive(false);
}

void AvatarColorBox::OnSelecColorHandler(AvatarColorItem& item) {
    // Copied, so the colour no longer depends on the swatch while the module's listeners run.
    const std::string color = item.ColorData;
    const auto avatars = Avatars();
    if (avatars) {
        if (!_forItem) avatars->ChangeSkinColor(color);
        // A cell emptied meanwhile colours nothing.
        else if (_avatarShopItem && _avatarShopItem->AvatarItemData)
            avatars->SetCategoryColor(_avatarShopItem->AvatarItemData->CategoryId, color);
    }
    // Comes last, because it clears the cell and the flag that the choice above reads.
    Deactive();
}

Scroll::IEnhancedScrollItem* AvatarColorBox::CreateObject(Scroll::EnhancedScroll&, Scroll::ItemType) {
    // Swatches go under Container when it is set, otherwise straight under the box.
    Engine::GameObject* object = Engine::Object::Instantiate(BaseAvatarColorItem, Container ? Container.Get() : GetTransform());
    if (!object) return nullptr;
    object->SetActive(true);
    // Resets the scale, so the swatch is drawn at its own size relative to its parent.
    object->GetTransform()->SetLocalScale({1, 1, 1});
    return object->GetComponent<AvatarColorItem>();
}

Scroll::ItemType AvatarColorBox::GetType(Scroll::EnhancedScroll&, int) { return typeid(AvatarColorItem); }

Engine::Vector2 AvatarColorBox::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    // An index outside the list gets a default size instead of the swatch size; SetData likewise
    // ignores such an index.
    if (indexData < 0 || static_cast<std::size_t>(indexData) >= _listColor.size()) return {};
    return ColorItemSize;
}

void AvatarColorBox::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* swatch = dynamic_cast<AvatarColorItem*>(&item);
    if (!swatch || indexData < 0 || static_cast<std::size_t>(indexData) >= _listColor.size()) return;
    // The callback holds a raw pointer to the box, so a swatch must not report a pick after the
    // box is destroyed.
    swatch->UpdateData(_listColor[static_cast<std::size_t>(indexData)],
                       [this](AvatarColorItem& picked) { OnSelecColorHandler(picked); });
}

} // namespace Com::Ombrix::View::Popup::Avatar
