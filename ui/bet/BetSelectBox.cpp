/*
 * Lets the player choose a bet from a row of cards in a recycling scroll view. UpdateData stores
 * the records and tells the scroll view their count; the scroll view then calls back into the box
 * to create, size and fill cards. A tapped card, the back and next buttons and a centre reported
 * by the scroll view all end in Select, which updates the buttons and raises the bet's id.
 * _itemIndex is the position they share, so each path sets it before calling Select. The builders
 * at the end create the card template and the chooser.
 */
#include "ui/bet/BetSelectBox.h"

#include "ui/core/TweenView.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/game/GameManager.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::View::Component {

namespace Scroll = Control::Scroll;

// BetItem

void BetItem::OnInit() {
    BaseView::OnInit();
    AddEvent();
}

void BetItem::OnAddEvent() {
    if (_selectButton) _selectButton->ClickHandler.Add(this, &BetItem::OnSelect);
}

void BetItem::OnRemoveEvent() {
    if (_selectButton) _selectButton->ClickHandler.Remove(this, &BetItem::OnSelect);
}

// Reads the index at the time of the click, because a recycled card is given a new one through
// SetIndex.
void BetItem::OnSelect(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (SelectHandler) SelectHandler(_index);
}

void BetItem::UpdateData(int bet, int point, int betIndex) {
    if (ChipLabel) ChipLabel->SetText(std::to_string(bet));
    SetPoint(point);
    SetBetIcon(betIndex);
}

// Before the first SetPoint there is no value to show, so the label is left alone.
void BetItem::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    if (_point) SetPoint(*_point);
}

// The value is stored even when there is no label, and it is the raw number, so a language change
// can build the text again from the new translation.
void BetItem::SetPoint(int point) {
    _point = point;
    if (!PointLabel) return;
    std::string text = Language::Translate("BET_ITEM_POINT");
    const std::string mark = "[POINT]";
    const std::string value = std::to_string(point);
    // Replaces every mark, going on behind the inserted number so that it is never searched
    // itself. With 50 points, "[POINT] pts" becomes "50 pts"; a translation without the mark is
    // shown as it is.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    PointLabel->SetText(text);
}

// Switches all icons off before one goes on, since a recycled card still shows the icon of its
// former bet.
void BetItem::SetBetIcon(int betIndex) {
    // Without icons `last` would be -1, and std::clamp is undefined when its upper bound is below
    // its lower one.
    if (Icons.empty()) return;
    for (const auto& icon : Icons)
        if (icon) icon->SetActive(false);
    const int last = static_cast<int>(Icons.size()) - 1;
    // An index out of range takes the nearest icon: with five icons, 7 shows the last and -1 the
    // first.
    if (const auto& chosen = Icons[static_cast<std::size_t>(std::clamp(betIndex, 0, last))]) chosen->SetActive(true);
}

// The points label and its background change colour together or not at all, so that the text is
// never recoloured against the wrong backdrop. The card's own background is handled apart from
// them.
void BetItem::ShowResult() {
    if (Background) TweenView::ColorTo(Background.Get(), _backgroundSelected, ColorTime)->Start();
    if (PointLabel && PointBackground) {
        TweenView::ColorTo(PointLabel.Get(), _pointSelected, ColorTime)->Start();
        TweenView::ColorTo(PointBackground.Get(), _pointBackgroundSelected, ColorTime)->Start();
    }
}

void BetItem::HideResult() {
    if (PointLabel && PointBackground) {
        TweenView::ColorTo(PointLabel.Get(), _colorPointNormal, ColorTime)->Start();
        TweenView::ColorTo(PointBackground.Get(), _pointBackgroundNormal, ColorTime)->Start();
    }
    if (Background) TweenView::ColorTo(Background.Get(), _backgroundNormal, HideBackgroundTime)->Start();
}

// A card without a layout element reports a zero size, which TemplateSize would then hand out for
// every card.
Engine::Vector2 BetItem::GetSize() const {
    return _layoutElement ? Engine::Vector2{_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()}
                          : Engine::Vector2{};
}

// The tweens are started on these three graphics by pointer, so they are stopped before the card
// goes. A graphic newly animated in ShowResult or HideResult belongs here too.
void BetItem::KillTweens() {
    if (Background) TweenView::KillAllTweens(Background.Get());
    if (PointLabel) TweenView::KillAllTweens(PointLabel.Get());
    if (PointBackground) TweenView::KillAllTweens(PointBackground.Get());
}

// The handler is cleared first: it holds references to the box and to this card, and no click may
// reach the box from a card on its way out.
void BetItem::Dispose() {
    SelectHandler = nullptr;
    KillTweens();
    Engine::Object::Destroy(GetGameObject());
}

// Covers a card destroyed without Dispose, for instance along with its parent.
void BetItem::OnDestroy() {
    BaseView::OnDestroy();
    KillTweens();
}

// BetSelectBox

void BetSelectBox::OnInit() {
    BaseView::OnInit();
    AddEvent();
    // Makes the box the delegate that the scroll view asks for cards, sizes and data.
    if (_scrollRect) _scrollRect->Init(this);
}

void BetSelectBox::OnAddEvent() {
    if (_scrollRect) _scrollRect->CenterItemHandler.Add(this, &BetSelectBox::OnCenterItem);
    if (_backButton) _backButton->ClickHandler.Add(this, &BetSelectBox::OnBack);
    if (_nextButton) _nextButton->ClickHandler.Add(this, &BetSelectBox::OnNext);
}

void BetSelectBox::OnRemoveEvent() {
    if (_scrollRect) _scrollRect->CenterItemHandler.Remove(this, &BetSelectBox::OnCenterItem);
    if (_backButton) _backButton->ClickHandler.Remove(this, &BetSelectBox::OnBack);
    if (_nextButton) _nextButton->ClickHandler.Remove(this, &BetSelectBox::OnNext);
}

// Init comes first because OnInit connects the scroll view to this box, and the records are stored
// before SetSizeData so that callbacks find the new ones.
void BetSelectBox::UpdateData(std::vector<BetItemData> data) {
    Init();
    _betItemData = std::move(data);
    if (_scrollRect) _scrollRect->SetSizeData(Count());
    // The default bet is centred on the first call only. Later calls refresh the records and leave
    // the player's position alone, until Dispose resets the flag.
    if (_isSetDefault) return;
    _isSetDefault = true;
    // Stays -1 when there is no game manager. No ordinary bet has that amount, so SetCenterByChip
    // falls back to the middle card.
    int defaultBet = -1;
    if (const auto& ws = Core::GlobalManager::wsManager()) {
        const auto games = ws->GetModule<WebService::Game::GameManager>();
        const auto credit = ws->GetModule<WebService::Credit::CreditManager>();
        // Without a credit manager the default is chosen as for a balance of 0 chips.
        if (games) defaultBet = games->GetDefaultBet(credit ? credit->Chip() : 0);
    }
    SetCenterByChip(defaultBet);
}

void BetSelectBox::SetCenterByChip(int chip) {
    if (_betItemData.empty()) return;
    const auto found = std::find_if(_betItemData.begin(), _betItemData.end(),
                                    [chip](const BetItemData& item) { return item.Bet == chip; });
    // Integer division: of four bets the fallback is index 2, the third card; of one it is index
    // 0.
    const int index = found != _betItemData.end() ? static_cast<int>(found - _betItemData.begin()) : Count() / 2;
    // Set here so that back and next step from the new position at once. No id is raised by this
    // method; that waits until the scroll view reports the centre.
    _itemIndex = index;
    if (_scrollRect) _scrollRect->CenterItem(index, true);
}

// Resetting the flag makes the next UpdateData choose a default again. With the records gone,
// Count is 0 and Select and SetData turn away any index that still arrives.
void BetSelectBox::Dispose() {
    _isSetDefault = false;
    _betItemData.clear();
    if (_scrollRect) _scrollRect->ClearAll();
}

void BetSelectBox::OnCenterItem(const void*, const Scroll::CenterItemEventArgs& args) {
    _itemIndex = args.Index;
    // Asking again for the centre just reported would report it again, every frame.
    Select(args.Index, false);
}

// The index is changed before the call, so Select receives the new position. The first card is the
// end here; the choice doesn't wrap round.
void BetSelectBox::OnBack(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_itemIndex <= 0) return;
    Select(--_itemIndex);
}

void BetSelectBox::OnNext(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // With no records the limit is -1, so this also stops an empty chooser.
    if (_itemIndex >= Count() - 1) return;
    Select(++_itemIndex);
}

void BetSelectBox::Select(int index, bool centre) {
    // A stale card or a button pressed past an end has nothing to select.
    if (index < 0 || index >= Count()) return;
    if (centre && _scrollRect) _scrollRect->CenterItem(index, false);
    // Each button is disabled at its own end: of three bets, index 0 disables back and index 2
    // disables next. A single bet disables both.
    if (_backButton) _backButton->SetIsEnable(index > 0);
    if (_nextButton) _nextButton->SetIsEnable(index < Count() - 1);
    // Raised last, when the buttons already fit the new index. The id is not compared with the one
    // before, so a listener can receive the same id again.
    SelectBetHandler.Raise(this, _betItemData[static_cast<std::size_t>(index)].Id);
}

// Returns null when the template can't be instantiated or its root has no BetItem, so the scroll
// view gets no card.
Scroll::IEnhancedScrollItem* BetSelectBox::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(_baseBetItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<BetItem>() : nullptr;
    if (!item) return nullptr;
    // The handler keeps references instead of raw pointers and tests both, since either object may
    // be gone when a click arrives.
    Engine::Ref<BetSelectBox> self(this);
    Engine::Ref<BetItem> card(item);
    // Ignores the number passed in and asks the card for its index, which may have changed since
    // the card was created. Storing it in _itemIndex lets back and next go on from the tapped
    // card.
    item->SelectHandler = [self, card](int) {
        if (self && card) {
            self->_itemIndex = card->Index();
            self->Select(card->Index());
        }
    };
    // Subscribes the card's button, once the handler it calls is in place.
    item->Init();
    return item;
}

// One type for every index, so any card can be reused for any record.
Scroll::ItemType BetSelectBox::GetType(Scroll::EnhancedScroll&, int) { return typeid(BetItem); }

void BetSelectBox::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* card = dynamic_cast<BetItem*>(&item);
    // A foreign item or an index outside the current records leaves the card as it was.
    if (!card || indexData < 0 || indexData >= Count()) return;
    const BetItemData& data = _betItemData[static_cast<std::size_t>(indexData)];
    card->UpdateData(data.Bet, data.Point, data.BetIndex);
}

Engine::Vector2 BetSelectBox::GetSizeItem(Scroll::EnhancedScroll&, int) { return TemplateSize(); }

// The template's size, measured once on a copy.
Engine::Vector2 BetSelectBox::TemplateSize() {
    if (!_templateSize) {
        // The zero is stored first, so that a failed copy is remembered too and not tried again at
        // each size request, and the return below always has a value.
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseBetItem, GetTransform())) {
            if (const auto* item = copy->GetComponent<BetItem>()) _templateSize = item->GetSize();
            // Destroyed at once rather than later, because the copy sits under the box itself and
            // serves only for measuring.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

// Builders

namespace {

using Engine::Gui::RectTransform;

// Sets only the size; callers that need other anchors or a position change them on the returned
// rect.
RectTransform* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(size);
    return rect;
}

EnhancedButton* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    RectTransform* rect = Sized(name, parent, size);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Gui::Image>();
    auto* button = rect->GetGameObject()->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

// Used for the card's rect and for its preferred size, which must agree because the scroll view is
// told the preferred one.
constexpr Engine::Vector2 CardSize{200, 240};
constexpr int ChipIcons = 5;

} // namespace

// The root carries the BetItem that CreateObject and TemplateSize look for; on a child it would
// not be found by their GetComponent.
Engine::GameObject* BuildBetItem(Engine::Transform* parent) {
    RectTransform* rect = Sized("BetItem", parent, CardSize);
    Engine::GameObject* object = rect->GetGameObject();
    object->SetActive(false);
    auto* item = object->AddComponent<BetItem>();
    item->Background = object->AddComponent<Engine::Gui::Image>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(item->Background.Get());
    item->_selectButton = button;
    // GetSize reads its result from this element, here 200 by 240.
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(CardSize.x);
    element->SetPreferredHeight(CardSize.y);
    item->_layoutElement = element;
    // The order of the icons is their meaning: BetIndex picks one by position, 0 to 4.
    for (int i = 0; i < ChipIcons; ++i)
        item->Icons.emplace_back(Sized("Icon" + std::to_string(i), rect, {120, 120})->GetGameObject());
    item->ChipLabel = Sized("Chip", rect, {180, 50})->GetGameObject()->AddComponent<Engine::Gui::RichTextLabel>();
    RectTransform* point = Sized("PointBackground", rect, {180, 40});
    item->PointBackground = point->GetGameObject()->AddComponent<Engine::Gui::Image>();
    item->PointLabel = Sized("Point", point, {180, 40})->GetGameObject()->AddComponent<Engine::Gui::RichTextLabel>();
    return object;
}

// The viewport is 520 wide and a card with its spacing takes 210, so two whole cards and part of a
// third fit at a time.
Engine::GameObject* BuildBetSelectBox(Engine::Transform* parent) {
    RectTransform* rect = Sized("BetSelectBox", parent, {720, 260});
    Engine::GameObject* object = rect->GetGameObject();
    auto* box = object->AddComponent<BetSelectBox>();
    RectTransform* viewport = Sized("Scroll", rect, {520, 260});
    viewport->GetGameObject()->AddComponent<Engine::Gui::Image>();
    viewport->GetGameObject()->AddComponent<Engine::Gui::RectMask2D>();
    // Anchored to the viewport's left edge at full height, with the pivot on the left, so the row
    // starts there and grows to the right from a width of 0.
    RectTransform* content = Sized("Content", viewport, {0, 0});
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    auto* group = content->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    // Keeps the cards from being stretched beyond the size that GetSizeItem reports.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    auto* scrollRect = viewport->GetGameObject()->AddComponent<Engine::Gui::ScrollRect>();
    scrollRect->SetContent(content);
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    auto* scroll = viewport->GetGameObject()->AddComponent<Scroll::EnhancedScroll>();
    scroll->_keepForSnap = true;
    scroll->Snap = true;
    box->_scrollRect = scroll;
    // Both the scroll view's cards and the copy that is measured come from this one template, so
    // their sizes match.
    box->_baseBetItem = Engine::Prefab("BetItem", BuildBetItem);
    box->_backButton = Button("BackButton", rect, {80, 80});
    box->_nextButton = Button("NextButton", rect, {80, 80});
    // At 310 from the centre and 80 wide, the buttons start at 270, just outside the viewport's
    // edge at 260, and end at 350, inside the box's 360.
    static_cast<RectTransform*>(box->_backButton->GetTransform())->SetAnchoredPosition({-310, 0});
    static_cast<RectTransform*>(box->_nextButton->GetTransform())->SetAnchoredPosition({310, 0});
    return object;
}

} // namespace Com::Ombrix::View::Component
