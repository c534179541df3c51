/*
 * Fills a recycling list with purchasable items in pairs and tracks which one the player chose.
 * PageSurprise acts as the list's delegate: UpdateData collects the pairs, Show tells the list how
 * many there are, and the list then calls back through CreateObject and SetData. SetData hands
 * each pair to a SurpriseItemGroup, whose cells load their own picture and follow the chip total.
 * A tap travels from SurpriseItem through OnSelectHander to OnSelectItem, which stores the item
 * and updates the send buttons, and Send passes that item on to ClickSendSurpriseHandler.
 */
#include "table/surprise/PageSurprise.h"

#include "table/TableModules.h"

#include "core/utils/UrlUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "ui/picture/PictureSize.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/image/TextureRef.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Com::Ombrix::View::InGame::Suprise {

using SurpriseScroll::EnhancedScroll;
using SurpriseScroll::IEnhancedScrollItem;
using SurpriseScroll::ItemType;
using WebService::Credit::CreditManager;
using WebService::Image::LoadImageHelper;
using WebService::Surprise::Surprise;

// Read on demand rather than stored. The fallback of 0 makes each item with a price above zero
// show as not affordable.
int ChipTotal() {
    const auto credit = WSModule<CreditManager>();
    return credit ? credit->Chip() : 0;
}

// ---- SurpriseItem

void SurpriseItem::Awake() {
    if (SelectObject) SelectObject->SetActive(true);
}

void SurpriseItem::Start() {
    // The click handler is held from Start to OnDestroy. The credit and image handlers are
    // different: they come and go with AddEvent and RemoveEvent each time the cell is put to use
    // or set aside.
    if (SeclectButton) SeclectButton->ClickHandler.Add(this, &SurpriseItem::OnClickSelect);
}

void SurpriseItem::OnDestroy() {
    BaseView::OnDestroy();
    if (SeclectButton) SeclectButton->ClickHandler.Remove(this, &SurpriseItem::OnClickSelect);
    RemoveEvent();
    ReleasePicture();
}

void SurpriseItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto credit = WSModule<CreditManager>()) credit->UpdateCreditHandler.Add(this, &SurpriseItem::OnUpdateCredit);
    if (auto* loader = LoadImageHelper::Instance()) loader->DownloadImageHandler.Add(this, &SurpriseItem::OnDownloadImage);
}

void SurpriseItem::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto credit = WSModule<CreditManager>())
        credit->UpdateCreditHandler.Remove(this, &SurpriseItem::OnUpdateCredit);
    if (auto* loader = LoadImageHelper::Instance())
        loader->DownloadImageHandler.Remove(this, &SurpriseItem::OnDownloadImage);
}

void SurpriseItem::UpdateData(const Surprise& data) {
    // Subscribes before the load below is requested, so that a picture delivered straight away
    // would still be heard.
    AddEvent();
    GetGameObject()->SetActive(true);
    Data = data;
    // Has to follow the assignment of Data, because the price colour is worked out from
    // Data->Price.
    SetStateSelect(false);
    // A reused cell still carries the picture of its former item. The image lets go of that
    // texture and is hidden before ReleasePicture gives the texture back, so it never draws one
    // that has been released.
    if (ItemImage) {
        ItemImage->SetTexture(nullptr);
        ItemImage->GetGameObject()->SetActive(false);
    }
    ReleasePicture();
    _token = InstanceId();
    if (LoadImageHelper::Instance()) {
        const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform());
        const Engine::Vector2 size = rect ? rect->GetRect().Size() : Engine::Vector2{};
        const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(rect);
        LoadImageHelper::Load(Utils::UrlUtils::GetImageUrl(data.Image, static_cast<int>(std::trunc(size.x)),
                                                           static_cast<int>(std::trunc(size.y))),
                              _token, true, pixels.width, pixels.height);
    }
    if (Price) Price->SetText(std::to_string(data.Price));
}

void SurpriseItem::SetStateSelect(bool active) {
    _selected = active;
    if (_selectImg) _selectImg->SetColor(active ? _selectedBGColor : _normalBGColor);
    UpdatePriceColor(ChipTotal());
}

// A price the chips do not cover stays red whatever the selection, so that the list never shows an
// item as affordable when it is not.
void SurpriseItem::UpdatePriceColor(int chips) {
    if (!Price) return;
    // Having exactly the price is enough: with a price of 500, 500 chips give the normal or
    // selected colour and 499 give red.
    if (Data && chips < Data->Price) Price->SetColor(NoMoneyPriceColor);
    else Price->SetColor(_selected ? _selectedPriceColor : _normalPriceColor);
}

void SurpriseItem::OnUpdateCredit(const void*, const WebService::Credit::UpdateCreditEventArgs& args) {
    // Uses the total carried by the event, so an open list recolours its prices without being
    // rebuilt.
    UpdatePriceColor(args.Value);
}

void SurpriseItem::OnDownloadImage(const void*, const WebService::Image::DownloadedImageArgs& args) {
    const auto* token = std::any_cast<int>(&args.Token);
    // The pointer form of any_cast yields null for another token type instead of throwing. The
    // loader's event also reaches cells when SendSurpriseItem loads with a string token, and those
    // downloads are dropped here.
    if (!token || *token != _token || !args.TextureRef) return;
    ReleasePicture();
    _textureRef = args.TextureRef;
    if (ItemImage) {
        ItemImage->SetTexture(_textureRef->GetTexture());
        ItemImage->GetGameObject()->SetActive(true);
    }
}

void SurpriseItem::OnClickSelect(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    SetStateSelect(true);
    if (OnSelectHander) OnSelectHander(this);
}

void SurpriseItem::ReleasePicture() {
    if (!_textureRef) return;
    // The member is emptied before Release is called, so a further call stops at the check above
    // and one picture is not released twice.
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

// Takes the cell out of use but keeps the object, so a later UpdateData can subscribe and show it
// again. Clearing OnSelectHander drops the callback into the page; SetData installs a new one.
void SurpriseItem::Deactive() {
    RemoveEvent();
    ReleasePicture();
    OnSelectHander = nullptr;
    GetGameObject()->SetActive(false);
}

void SurpriseItem::Dispose() {
    Deactive();
    Engine::Object::Destroy(GetGameObject());
}

// ---- SurpriseItemGroup

void SurpriseItemGroup::UpdateData(const std::array<std::optional<Surprise>, 2>& surpriseGroup) {
    for (std::size_t i = 0; i < SurpriseItems.size(); ++i) {
        SurpriseItem* cell = SurpriseItems[i].Get();
        if (!cell) continue;
        // SurpriseItems is scene data and may be longer than the pair, so the index is checked
        // before the slot is read. With three items in all, the second entry fills cell 0 and
        // deactivates cell 1.
        if (i < surpriseGroup.size() && surpriseGroup[i]) cell->UpdateData(*surpriseGroup[i]);
        else cell->Deactive();
    }
}

Engine::Vector2 SurpriseItemGroup::GetSize() {
    if (!_layoutElement) _layoutElement = GetComponent<Engine::Gui::LayoutElement>();
    return _layoutElement ? Engine::Vector2{_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()}
                          : Engine::Vector2{};
}

void SurpriseItemGroup::OnDeactive() {
    for (const auto& cell : SurpriseItems)
        if (cell) cell->Deactive();
}

void SurpriseItemGroup::Dispose() {
    for (const auto& cell : SurpriseItems)
        if (cell) cell->Dispose();
    Engine::Object::Destroy(GetGameObject());
}

// ---- PageSurprise

void PageSurprise::OnInit() {
    BaseView::OnInit();
    // Makes this page the list's delegate, which must be done before Show gives the list a size to
    // fill.
    if (Scroll) Scroll->Init(this);
    if (SendButton) SendButton->ClickHandler.Add(this, &PageSurprise::OnClickSend);
    if (SendAllButton) SendAllButton->ClickHandler.Add(this, &PageSurprise::OnClickSendAll);
}

void PageSurprise::OnDestroy() {
    BaseView::OnDestroy();
    if (SendButton) SendButton->ClickHandler.Remove(this, &PageSurprise::OnClickSend);
    if (SendAllButton) SendAllButton->ClickHandler.Remove(this, &PageSurprise::OnClickSendAll);
}

void PageSurprise::UpdateData(const std::vector<Surprise>& surprises) {
    Init();
    // The list can arrive once from the held category and again from its load: an item already
    // listed is not listed twice.
    std::vector<int> listed;
    for (const auto& group : _surpriseGroups)
        for (const auto& item : group.DataSurprises)
            if (item) listed.push_back(item->Id);
    std::vector<Surprise> fresh;
    for (const auto& item : surprises) {
        if (std::find(listed.begin(), listed.end(), item.Id) != listed.end()) continue;
        // Recording the id here also catches an item that occurs twice within the same call.
        listed.push_back(item.Id);
        fresh.push_back(item);
    }
    // Five new items become three groups: items 0 and 1, items 2 and 3, then item 4 with an empty
    // second slot. Groups from earlier calls are left as they are, so their indexes keep their
    // meaning.
    for (std::size_t i = 0; i < fresh.size(); i += 2) {
        SurpriseGroup group;
        group.DataSurprises[0] = fresh[i];
        if (i + 1 < fresh.size()) group.DataSurprises[1] = fresh[i + 1];
        _surpriseGroups.push_back(std::move(group));
    }
}

void PageSurprise::Show() {
    Init();
    _selectCell = nullptr;
    _selectItem.reset();
    // The list counts entries, not items, so the size is the number of pairs.
    if (Scroll) Scroll->SetSizeData(static_cast<int>(_surpriseGroups.size()));
}

void PageSurprise::Hide() {
    if (SurpriseItem* cell = _selectCell.Get(); cell && cell->Data) cell->SetStateSelect(false);
    _selectCell = nullptr;
    _selectItem.reset();
    // With nothing selected the buttons are disabled, yet canPay is true so that they wear the
    // normal face and not the one for too few chips.
    SetSendButton(SendButton.Get(), false, true, SendButtonNormalSprite, SendButtonNoMoneySprite);
    SetSendButton(SendAllButton.Get(), false, true, SendButtonNormalSprite, SendButtonNoMoneySprite);
    if (Scroll) Scroll->ClearAll();
}

IEnhancedScrollItem* PageSurprise::CreateObject(EnhancedScroll& scroll, ItemType) {
    auto* list = scroll.GetComponent<Engine::Gui::ScrollRect>();
    Engine::GameObject* object = Engine::Object::Instantiate(BaseSurpriseItem, list ? list->Content() : nullptr);
    auto* entry = object ? object->GetComponent<SurpriseItemGroup>() : nullptr;
    if (!entry) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    return entry;
}

// Each entry is of the same kind, so the index does not matter. The answer must agree with
// SurpriseItemGroup::GetType.
ItemType PageSurprise::GetType(EnhancedScroll&, int) { return typeid(SurpriseItemGroup); }

void PageSurprise::SetData(EnhancedScroll&, IEnhancedScrollItem& item, int indexData) {
    auto* entry = dynamic_cast<SurpriseItemGroup*>(&item);
    if (!entry || indexData < 0 || indexData >= static_cast<int>(_surpriseGroups.size())) return;
    entry->UpdateData(_surpriseGroups[static_cast<std::size_t>(indexData)].DataSurprises);
    // The callback holds a Ref and tests it, so a cell that outlives the page does not call into a
    // destroyed object.
    Engine::Ref<PageSurprise> self = this;
    for (const auto& cell : entry->SurpriseItems) {
        if (!cell) continue;
        // UpdateData above has just cleared the mark. Comparing ids restores it when the chosen
        // item scrolls back into view, even in a different cell.
        cell->SetStateSelect(_selectItem && cell->Data && cell->Data->Id == _selectItem->Id);
        cell->OnSelectHander = [self](SurpriseItem* chosen) {
            if (self) self->OnSelectItem(chosen);
        };
    }
}

Engine::Vector2 PageSurprise::GetSizeItem(EnhancedScroll&, int) {
    // The size is measured once on a temporary copy and reused for every index. Zero is stored
    // first, so a prefab that yields no entry is not instantiated again at each call.
    if (!_entrySize) {
        _entrySize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(BaseSurpriseItem, GetTransform())) {
            if (auto* entry = copy->GetComponent<SurpriseItemGroup>()) _entrySize = entry->GetSize();
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_entrySize;
}

void PageSurprise::OnSelectItem(SurpriseItem* cell) {
    if (!cell || !cell->Data) return;
    // The tapped cell has already marked itself in OnClickSelect, so tapping the same cell twice
    // must not clear it here.
    if (SurpriseItem* previous = _selectCell.Get(); previous && previous != cell && previous->Data)
        previous->SetStateSelect(false);
    _selectCell = cell;
    _selectItem = cell->Data;
    const Surprise& item = *_selectItem;
    const int chips = ChipTotal();
    // A shortage of chips changes only the face. The button stays enabled, and Send does not look
    // at the chips either, so a tap still reaches the handler.
    SetSendButton(SendButton.Get(), true, chips >= item.Price, SendButtonNormalSprite, SendButtonNoMoneySprite);
    if (SendAllButton) {
        const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
        // Widened before multiplying, since the product can exceed an int: 500,000,000 for 5
        // players is 2,500,000,000, above the limit of 2,147,483,647. Without a game manager the
        // cost is that of one player.
        const long long cost = static_cast<long long>(item.Price) * (game ? game->RealNumberPlayerCount() : 1);
        SetSendButton(SendAllButton.Get(), true, chips >= cost, SendButtonNormalSprite, SendButtonNoMoneySprite);
    }
}

void PageSurprise::SetSendButton(EnhancedButton* button, bool enable, bool canPay, const Engine::Gui::SpritePtr& normal,
                                 const Engine::Gui::SpritePtr& noMoney) {
    if (!button) return;
    button->SetIsEnable(enable);
    if (auto* image = button->GetImage()) image->SetSprite(canPay ? normal : noMoney);
}

void PageSurprise::OnClickSend(const void*, const ClickArgs&) { Send(false); }
void PageSurprise::OnClickSendAll(const void*, const ClickArgs&) { Send(true); }

void PageSurprise::Send(bool sendAll) {
    // Sends the stored item, not the cell's current one, and does nothing while no handler is set
    // or no item is chosen.
    if (ClickSendSurpriseHandler && _selectItem) ClickSendSurpriseHandler(*_selectItem, sendAll);
}

} // namespace Com::Ombrix::View::InGame::Suprise
