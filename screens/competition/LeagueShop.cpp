/*
 * Runs the ruby shop. Showing the tab makes the list take the items from the item manager and tell
 * the scroll how many there are; the scroll then calls back for sizes, cards and their data. A
 * purchase goes from the click through a confirmation to ItemManager::Buy, and the card counts it
 * as done when BuyItemHandler reports its id. Views keep a weak pointer to the manager they
 * subscribed to, so they unsubscribe from that same one without keeping it alive. ShopList has to
 * be initialised before it is shown, since that connects it to the scroll.
 */
#include "screens/competition/LeagueShop.h"

#include "screens/competition/LeagueViews.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/AnimatedTexts.h"

#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/league/item/ItemManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::League {

namespace {

using WebService::Credit::CreditManager;
using WebService::Item::ItemManager;

// Gives null when there is no service manager, so callers test the result before use.
std::shared_ptr<ItemManager> ItemModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<ItemManager>() : nullptr;
}

std::shared_ptr<CreditManager> CreditModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<CreditManager>() : nullptr;
}

// Without a credit module the balance counts as 0, which leaves any item with a positive price
// locked.
int Rubies() {
    const auto credit = CreditModule();
    return credit ? credit->Ruby() : 0;
}

} // namespace

// --- ShopItem

void ShopItem::OnInit() {
    // Made once: the confirmation keeps them for as long as it is open.
    Engine::Ref<ShopItem> self(this);
    // The handlers hold a checked reference instead of a bare this, because the popup can outlast
    // the card; answering it after the card is gone then does nothing.
    _confirmHandler = [self] {
        if (self) self->OnConfirmBuy();
    };
    _cancelHandler = [self] {
        if (self) self->OnCancelBuy();
    };
}

void ShopItem::OnEnable() {
    BaseView::OnEnable();
    AddEvent();
}

void ShopItem::OnDisable() {
    RemoveEvent();
    BaseView::OnDisable();
}

void ShopItem::OnAddEvent() {
    if (_buyButton) _buyButton->ClickHandler.Add(this, &ShopItem::OnClickBuy);
    // The manager is remembered along with the subscription, so removal does not depend on a later
    // lookup finding the same one.
    if (const auto items = ItemModule()) {
        items->BuyItemHandler.Add(this, &ShopItem::OnBuyItem);
        _items = items;
    }
    if (const auto credit = CreditModule()) {
        credit->UpdateRubyHandler.Add(this, &ShopItem::OnUpdateRuby);
        _credit = credit;
    }
}

// Can run more than once, from OnDisable, OnDeactive and Dispose. Resetting the weak pointers
// makes a repeated call skip both managers.
void ShopItem::OnRemoveEvent() {
    if (_buyButton) _buyButton->ClickHandler.Remove(this, &ShopItem::OnClickBuy);
    if (const auto items = _items.lock()) items->BuyItemHandler.Remove(this, &ShopItem::OnBuyItem);
    if (const auto credit = _credit.lock()) credit->UpdateRubyHandler.Remove(this, &ShopItem::OnUpdateRuby);
    _items.reset();
    _credit.reset();
}

// Ends the card for good: events go first so no manager calls into it, then the handlers and the
// picture, and last the object itself.
void ShopItem::Dispose() {
    RemoveEvent();
    _confirmHandler = nullptr;
    _cancelHandler = nullptr;
    if (_thumbnail) _thumbnail->Reset();
    Engine::Object::Destroy(GetGameObject());
}

// Fills a card for one item. The price and the owned flag must be stored before SetPurchasable at
// the end, which reads both. An empty image name starts no download.
void ShopItem::UpdateData(int itemId, int price, const std::string& name, const std::string& image, bool hasBought) {
    _itemPrice = price;
    _itemId = itemId;
    _image = image;
    if (_rubyIcon) _rubyIcon->SetActive(!hasBought);
    if (_price) _price->SetText(hasBought ? Language::Translate("OWN") : Base::Format("{0}", price));
    if (_name) _name->SetText(name);
    if (_thumbnail && !image.empty()) _thumbnail->DownloadImage(image);
    _hasBought = hasBought;
    SetPurchasable(Rubies());
}

// Decides between the buy button and the locked panel. At a price of 50, a balance of 50 unlocks
// the button and 49 shows the panel; an owned item is locked at any balance.
void ShopItem::SetPurchasable(int ruby) {
    const bool purchasable = !_hasBought && ruby >= _itemPrice;
    if (_buyButton) {
        _buyButton->SetIsEnable(purchasable);
        _buyButton->GetGameObject()->SetActive(purchasable);
    }
    if (_panel) _panel->SetActive(!purchasable);
    if (_price) _price->SetColor(purchasable ? _enableColor : _disableColor);
}

// Changes just the icon and the price text; the button, panel and colour belong to SetPurchasable.
void ShopItem::MarkBought() {
    _hasBought = true;
    if (_rubyIcon) _rubyIcon->SetActive(false);
    if (_price) _price->SetText(Language::Translate("OWN"));
}

// Checks the balance again at the click, then asks for confirmation. The view is tracked only for
// items the player can afford.
void ShopItem::OnClickBuy(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    if (Rubies() < _itemPrice) {
        if (popups) popups->ShowLocalizedMessage("MESSAGE_POPUP_WARNING_TITLE", "NOT_ENOUGH_RUBY");
        return;
    }
    Helper::AnalyticsHelper::Instance().TrackViewItem(_itemId);
    // Blocks a second click while the confirmation is open; OnCancelBuy enables the button again.
    if (_buyButton) _buyButton->SetIsEnable(false);
    if (!popups) return;
    popups->ShowPopup(PopupName::Message, Base::Table{{"isConfirm", true},
                                                      {"title", Language::Translate("CONFIRM_MESSAGE_TITLE")},
                                                      {"content", Language::Translate("CONFIRM_BUY_LEAGUE_ITEM")},
                                                      {"handler", _confirmHandler},
                                                      {"cancelHandler", _cancelHandler},
                                                      {"notSupportBack", true},
                                                      {"image", _image}});
}

void ShopItem::OnCancelBuy() {
    if (_buyButton) _buyButton->SetIsEnable(true);
}

// The flag is set before the request, so a ruby update that arrives ahead of the purchase reply
// already locks the card.
void ShopItem::OnConfirmBuy() {
    _hasBought = true;
    if (const auto items = ItemModule()) items->Buy(_itemId);
}

// The event reaches every subscribed card, so the id picks out the one that was bought.
void ShopItem::OnBuyItem(const void*, const WebService::Item::BuyItemArgs& args) {
    if (args.ItemId != _itemId) return;
    Helper::AnalyticsHelper::Instance().TrackBuyLeagueItem(_itemId, _itemPrice);
    MarkBought();
}

void ShopItem::OnUpdateRuby(const void*, const WebService::Credit::UpdateRubyArgs& args) { SetPurchasable(args.Ruby); }

// Derives the size once from the area's height at a ratio of 2 to 3: a height of 300 gives 200 by
// 300. While the result is zero it is measured again on the next call.
Engine::Vector2 ShopItem::GetSize() {
    if (_itemSize.x == 0 && _itemSize.y == 0 && _parentTransform) {
        const float height = _parentTransform->GetRect().height;
        _itemSize = {height / 1.5f, height};
        if (auto* element = GetGameObject()->GetComponent<Engine::Gui::LayoutElement>()) {
            element->SetPreferredWidth(_itemSize.x);
            element->SetPreferredHeight(_itemSize.y);
        }
    }
    return _itemSize;
}

// --- ShopList

void ShopList::OnInit() {
    // The scroll needs its delegate before ReadItems gives it a count, because its callbacks land
    // in this class.
    if (_scrollView) _scrollView->Init(this);
    if (const auto items = ItemModule()) {
        items->LoadItemsHandler.Add(this, &ShopList::OnLoadItems);
        _items = items;
    }
}

void ShopList::OnDestroy() {
    if (const auto items = _items.lock()) items->LoadItemsHandler.Remove(this, &ShopList::OnLoadItems);
    BaseView::OnDestroy();
}

// Refreshes the list's own copy of the items. With no manager or no items loaded the copy is empty
// and the scroll gets no new count.
void ShopList::ReadItems() {
    const auto items = ItemModule();
    _shopItems = items ? items->Items() : std::nullopt;
    if (_shopItems && _scrollView) _scrollView->SetSizeData(static_cast<int>(_shopItems->size()));
}

void ShopList::Show() { ReadItems(); }

void ShopList::Hide() {
    if (_scrollView) _scrollView->ClearAll();
}

// Old cards are cleared before the new data is read, so none stays bound to an index of the
// previous list.
void ShopList::OnLoadItems(const void*, const Base::EventArgs&) {
    if (_scrollView) _scrollView->ClearAll();
    ReadItems();
}

// Returns null if the prefab gives no ShopItem. Init comes first because it creates the
// confirmation handlers the card needs for a purchase.
Scroll::IEnhancedScrollItem* ShopList::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(_baseShopItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<ShopItem>() : nullptr;
    if (!item) return nullptr;
    item->Init();
    // Each card sizes itself from its area, as the template did.
    (void)item->GetSize();
    return item;
}

Scroll::ItemType ShopList::GetType(Scroll::EnhancedScroll&, int) { return typeid(ShopItem); }

void ShopList::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* card = dynamic_cast<ShopItem*>(&item);
    // Indexes are checked against the current copy, so a request beyond its end leaves the card as
    // it was.
    if (!card || !_shopItems || indexData < 0 || indexData >= static_cast<int>(_shopItems->size())) return;
    const auto& entry = (*_shopItems)[static_cast<std::size_t>(indexData)];
    card->UpdateData(entry.Id, entry.Ruby, entry.Title, entry.Image, entry.HasBought);
}

Engine::Vector2 ShopList::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (!_shopItems || indexData < 0 || indexData >= static_cast<int>(_shopItems->size())) return {};
    return TemplateSize();
}

// Measured once on a copy of the template.
Engine::Vector2 ShopList::TemplateSize() {
    // A zero size is stored first, so a failed measurement is not repeated for each item. The copy
    // is destroyed at once so that it never stays among the visible objects.
    if (!_templateSize) {
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseShopItem, GetTransform())) {
            if (auto* item = copy->GetComponent<ShopItem>()) _templateSize = item->GetSize();
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

// --- ShopRubyComponent

void ShopRubyComponent::Show() {
    // Reads the balance directly, since the event only reports changes made while subscribed.
    if (_rubyLabel) _rubyLabel->SetValue(Rubies());
}

void ShopRubyComponent::OnEnable() {
    BaseView::OnEnable();
    if (const auto credit = CreditModule()) {
        credit->UpdateRubyHandler.Add(this, &ShopRubyComponent::OnUpdateRuby);
        _credit = credit;
    }
}

void ShopRubyComponent::OnDisable() {
    if (const auto credit = _credit.lock()) credit->UpdateRubyHandler.Remove(this, &ShopRubyComponent::OnUpdateRuby);
    _credit.reset();
    BaseView::OnDisable();
}

void ShopRubyComponent::OnUpdateRuby(const void*, const WebService::Credit::UpdateRubyArgs& args) {
    if (_rubyLabel) _rubyLabel->SetValue(args.Ruby);
}

// --- ShopCountDown

void ShopCountDown::CheckShowRemainTime() {
    const auto items = ItemModule();
    // Hides through alpha and not by deactivating: OnDisable would drop the subscription, and no
    // later update could bring the countdown back.
    if (_canvasGroup) _canvasGroup->SetAlpha(items && items->RemainTime() > 0 ? 1.0f : 0.0f);
}

void ShopCountDown::OnEnable() {
    BaseView::OnEnable();
    CheckShowRemainTime();
    if (const auto items = ItemModule()) {
        items->UpdateRemainTimeHandler.Add(this, &ShopCountDown::OnUpdateRemainTime);
        _items = items;
    }
}

void ShopCountDown::OnDisable() {
    if (const auto items = _items.lock()) items->UpdateRemainTimeHandler.Remove(this, &ShopCountDown::OnUpdateRemainTime);
    _items.reset();
    BaseView::OnDisable();
}

void ShopCountDown::OnUpdateRemainTime(const void*, const WebService::Item::RemainTimeUpdatedArgs& args) {
    // Visibility follows the manager's remaining time, while the text uses the span carried by the
    // event.
    CheckShowRemainTime();
    if (_countdownLabel) _countdownLabel->SetText(LeagueCountdown::GetTimeString(args.TimeSpan));
}

// --- ShopTab

void ShopTab::OnInit() {
    if (_shopList) _shopList->Init();
}

void ShopTab::Show() {
    TabContent::Show();
    if (_shopList) _shopList->Show();
    if (_rubyComponent) _rubyComponent->Show();
}

// Clears the cards on leaving the tab; the next Show reads the items and builds them again.
void ShopTab::Hide() {
    TabContent::Hide();
    if (_shopList) _shopList->Hide();
}

} // namespace Com::Ombrix::View::Popup::League
