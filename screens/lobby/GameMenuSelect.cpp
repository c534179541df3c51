/*
 * Runs the lobby's carousel of bet cards and builds its object tree. Init stores the bets and
 * tells the scroll view how many there are; the scroll view then calls back through the delegate
 * methods for an item's type, size, card and data. A click on a card centres it, while a click on
 * its play button runs the play actions that the card copied when it was created, so those have to
 * be registered before the cards exist. A table join clears the scroll view. The builders at the
 * end wire the same fields that the two classes read.
 */
#include "screens/lobby/GameMenuSelect.h"

#include "ui/effects/ColorGroup.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/game/GameRecords.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::View::Intro {



// GameMenuSelectItem

void GameMenuSelectItem::UpdateData(BetDataPtr data) {
    // The bet is stored before the null test: a card given null keeps its old look, but its play
    // button does nothing, because OnPlay tests _data.
    _data = std::move(data);
    // A recycled card gets UpdateData many times. The flag keeps each button at one subscription,
    // so one click does not run the play actions twice; RemoveButtons clears it, and the next
    // UpdateData subscribes again.
    if (!_isAddEvent) {
        _isAddEvent = true;
        if (_selectButton) _selectButton->ClickHandler.Add(this, &GameMenuSelectItem::OnSelect);
        if (_playNowButton) _playNowButton->ClickHandler.Add(this, &GameMenuSelectItem::OnPlay);
    }
    if (!_data) return;
    const BetData& bet = *_data;
    if (_chipText) _chipText->SetText(std::to_string(bet.Chip()));
    if (_betLockBar) _betLockBar->UpdateData(bet.LockType(), bet.Playable());
    SetChipIcon(bet.Index());
    UpdateHour(bet.LockType(), bet.FromTime(), bet.ToTime());
    if (_timeEventLock) _timeEventLock->UpdateData(bet.LockType(), bet.Playable());
    // OnSetColor has to stay between ResetColor and GenerateColor, so that the group generates
    // from the colours of this bet and not those of the bet the card showed before.
    if (_colorGroup) _colorGroup->ResetColor();
    OnSetColor(bet);
    if (_colorGroup) _colorGroup->GenerateColor();
}

void GameMenuSelectItem::UpdateHour(int lockType, std::int64_t fromTime, std::int64_t toTime) {
    for (const auto& label : _lockTimeLabel)
        if (label) label->UpdateData(lockType, fromTime, toTime);
}

// The card can show its chip in two ways: one image that changes its sprite, or a row of objects
// of which one is active. Either list may be empty. An index outside a list is clamped: with five
// objects and no sprites, index 7 shows object 4 and index -1 shows object 0.
void GameMenuSelectItem::SetChipIcon(int index) {
    if (!_chipIcons.empty()) {
        const int i = std::clamp(index, 0, static_cast<int>(_chipIcons.size()) - 1);
        if (_icon) _icon->SetSprite(_chipIcons[static_cast<std::size_t>(i)]);
        // The clamped index carries over to the object list, so with three sprites and five
        // objects index 4 becomes 2 in both.
        index = i;
    }
    if (_iconsChip.empty()) return;
    const int shown = std::clamp(index, 0, static_cast<int>(_iconsChip.size()) - 1);
    for (std::size_t at = 0; at < _iconsChip.size(); ++at)
        if (_iconsChip[at]) _iconsChip[at]->SetActive(static_cast<int>(at) == shown);
}

// The box colour depends on the bet's type alone. The chip text is set back to white on each
// update, whichever bet the card held before.
void GameMenuSelectItem::OnSetColor(const BetData& data) {
    if (_boxBG) _boxBG->SetColor(data.Type() == WebService::Game::GameBetType::Premium ? _vipColor : _normalColor);
    if (_chipText) _chipText->SetColor(Engine::Color::White());
}

// Reads the preferred size from the layout element, not the card's rectangle; a card without one
// reports zero by zero.
Engine::Vector2 GameMenuSelectItem::GetSize() const {
    return _layout ? Engine::Vector2{_layout->PreferredWidth(), _layout->PreferredHeight()} : Engine::Vector2{};
}

// Passes the index last given through SetIndex, which changes when the scroll view reuses the card
// for another bet.
void GameMenuSelectItem::OnSelect(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (SelectHandler) SelectHandler(_index);
}

void GameMenuSelectItem::OnPlay(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!_data) return;
    // A handler may dispose this card: run on a copy.
    const PlayActions actions = ClickPlayHandler;
    // The local pointer keeps the bet for the whole loop. Dispose resets _data and UpdateData
    // replaces it, yet every action still receives the bet that was clicked.
    const BetDataPtr data = _data;
    for (const auto& action : actions)
        if (action) action(data);
}

void GameMenuSelectItem::RemoveButtons() {
    _isAddEvent = false;
    if (_selectButton) _selectButton->ClickHandler.Remove(this, &GameMenuSelectItem::OnSelect);
    if (_playNowButton) _playNowButton->ClickHandler.Remove(this, &GameMenuSelectItem::OnPlay);
}

// A card taken out of use stops listening to its buttons but keeps its bet and handlers; the next
// UpdateData subscribes it again.
void GameMenuSelectItem::OnDeactive() { RemoveButtons(); }

void GameMenuSelectItem::Dispose() {
    RemoveButtons();
    Engine::Object::Destroy(GetGameObject());
    _data.reset();
    SelectHandler = nullptr;
    // Dropping the handlers also releases whatever they captured. OnPlay loops over its own copy,
    // so clearing the list from inside a play action does not disturb that loop.
    ClickPlayHandler.clear();
}

// GameMenuSelect

namespace {

// Looks the module up on each call and gives null while there is no realtime manager. Callers hold
// the returned pointer just for one statement, so the carousel does not keep the module alive.
std::shared_ptr<Dornvale::DornvaleTableManager> TableModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<Dornvale::DornvaleTableManager>() : nullptr;
}

} // namespace

void GameMenuSelect::Start() { AddEvent(); }

void GameMenuSelect::OnInit() {
    BaseView::OnInit();
    AddEvent();
    // The two side objects are hidden as a pair: if one is missing, the other is left as it is.
    if (_checkLeft && _checkRight) {
        _checkLeft->SetActive(false);
        _checkRight->SetActive(false);
    }
    // Makes this carousel the scroll view's delegate, the source of its cards and sizes.
    if (_scrollRect) _scrollRect->Init(this);
}

void GameMenuSelect::Init(std::vector<BetDataPtr> datas) {
    // The bets must be in place before SetSizeData, because Count, GetType, GetSizeItem and
    // SetData all read them when the scroll view asks.
    _betData = std::move(datas);
    BaseView::Init();
    if (_scrollRect) _scrollRect->SetSizeData(Count());
}

void GameMenuSelect::OnAddEvent() {
    if (_scrollRect) _scrollRect->CenterItemHandler.Add(this, &GameMenuSelect::OnCenterItem);
    if (const auto table = TableModule()) table->TableJoinHandler.Add(this, &GameMenuSelect::OnTableJoin);
}

// Mirrors OnAddEvent. The table module is looked up again, so if it is gone by now there is
// nothing to unsubscribe from.
void GameMenuSelect::OnRemoveEvent() {
    if (_scrollRect) _scrollRect->CenterItemHandler.Remove(this, &GameMenuSelect::OnCenterItem);
    if (const auto table = TableModule()) table->TableJoinHandler.Remove(this, &GameMenuSelect::OnTableJoin);
}

// Null entries are skipped and the first match wins. With bets costing 100, 500 and 1000, a chip
// of 500 centres index 1.
void GameMenuSelect::SetCenterByChip(int chip) {
    if (!_betData) return;
    const auto found = std::find_if(_betData->begin(), _betData->end(),
                                    [chip](const BetDataPtr& bet) { return bet && bet->Chip() == chip; });
    if (found != _betData->end()) CenterBet(static_cast<int>(found - _betData->begin()));
}

void GameMenuSelect::CenterBet(int index) {
    if (_scrollRect) _scrollRect->CenterItem(index, true);
}

// Tokens count up from 1 and are not reused: after 1 and 2 are given out and 1 is removed, the
// next is 3. Zero is therefore free to mean no subscription.
std::uint64_t GameMenuSelect::AddClickPlay(PlayAction action) {
    _clickPlay.emplace_back(++_lastPlayToken, std::move(action));
    return _lastPlayToken;
}

// Affects cards created later. Cards that already exist keep their copy of the action until they
// are disposed. An unknown token removes nothing.
void GameMenuSelect::RemoveClickPlay(std::uint64_t token) {
    std::erase_if(_clickPlay, [token](const auto& entry) { return entry.first == token; });
}

// Passes the centred index on to the carousel's own subscribers, so they need not know the scroll
// view.
void GameMenuSelect::OnCenterItem(const void*, const Scroll::CenterItemEventArgs& args) {
    CenteredHandler.Raise(this, args.Index);
}

void GameMenuSelect::OnTableJoin(const void*, const Base::EventArgs&) {
    if (_scrollRect) _scrollRect->ClearAll();
}

// Gives null when the prefab cannot be instantiated or its root has no GameMenuSelectItem. The new
// card carries no bet yet; SetData fills it.
Scroll::IEnhancedScrollItem* GameMenuSelect::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(_baseGameMenuSelectItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<GameMenuSelectItem>() : nullptr;
    if (!item) return nullptr;
    // The card's handler holds a Ref and tests it on each click instead of capturing this, since a
    // card and the carousel need not end together.
    Engine::Ref<GameMenuSelect> self(this);
    item->SelectHandler = [self](int index) {
        if (self && self->_scrollRect) self->_scrollRect->CenterItem(index, false);
    };
    // Copies the actions in the order they were added, which is also the order OnPlay runs them
    // in.
    for (const auto& entry : _clickPlay) item->ClickPlayHandler.push_back(entry.second);
    return item;
}

// Indices from Count upwards get the type of a plain Engine::Object, so they do not match a bet
// card's type.
Scroll::ItemType GameMenuSelect::GetType(Scroll::EnhancedScroll&, int indexData) {
    return indexData < Count() ? Scroll::ItemType(typeid(GameMenuSelectItem)) : Scroll::ItemType(typeid(Engine::Object));
}

// The scroll view hands items over by their interface, so the card type is checked here. A foreign
// item or an index outside the bets is ignored, which also covers the time before Init, when Count
// is 0.
void GameMenuSelect::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* card = dynamic_cast<GameMenuSelectItem*>(&item);
    if (!card || indexData < 0 || indexData >= Count()) return;
    card->UpdateData((*_betData)[static_cast<std::size_t>(indexData)]);
}

// Every bet has the same size, so the index matters just for the range check.
Engine::Vector2 GameMenuSelect::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= Count()) return {};
    return TemplateSize();
}

// The template's size, measured once on a copy.
Engine::Vector2 GameMenuSelect::TemplateSize() {
    if (!_templateSize) {
        // Zero is stored before measuring, so a prefab that cannot be instantiated or carries no
        // card is tried once and not again on each size request. A card from
        // BuildGameMenuSelectItem measures 220 by 300.
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseGameMenuSelectItem, GetTransform())) {
            if (const auto* item = copy->GetComponent<GameMenuSelectItem>()) _templateSize = item->GetSize();
            // The copy is removed at once, so that it does not linger among the carousel's
            // children.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

// Builders

namespace {

using Engine::Gui::RectTransform;

// The object is created with a RectTransform, which is what makes the cast of its transform valid.
RectTransform* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(size);
    return rect;
}

// The image gives the button a graphic to react with and is set as its target.
EnhancedButton* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    RectTransform* rect = Sized(name, parent, size);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Gui::Image>();
    auto* button = rect->GetGameObject()->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

Engine::Gui::RichTextLabel* Label(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    return Sized(name, parent, size)->GetGameObject()->AddComponent<Engine::Gui::RichTextLabel>();
}

constexpr Engine::Vector2 CardSize{220, 300};
// The card built here fills no sprite list, so SetChipIcon picks among these five objects; bet
// indices from 4 upwards share the last one.
constexpr int ChipIcons = 5;

} // namespace

Engine::GameObject* BuildGameMenuSelectItem(Engine::Transform* parent) {
    RectTransform* rect = Sized("GameMenuSelectItem", parent, CardSize);
    Engine::GameObject* object = rect->GetGameObject();
    // The card is inactive while its parts are added and is returned that way; nothing in this
    // function switches it on.
    object->SetActive(false);
    auto* item = object->AddComponent<GameMenuSelectItem>();
    item->_boxBG = object->AddComponent<Engine::Gui::Image>();
    auto* select = object->AddComponent<EnhancedButton>();
    select->SetTargetGraphic(item->_boxBG.Get());
    item->_selectButton = select;
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    // GetSize reads these two values, so they must agree with the card's rectangle for the
    // carousel to space the cards correctly.
    element->SetPreferredWidth(CardSize.x);
    element->SetPreferredHeight(CardSize.y);
    item->_layout = element;
    item->_colorGroup = object->AddComponent<View::Component::ColorGroup>();
    item->_vipColor = {1, 0.84f, 0.3f, 1};
    item->_normalColor = {0.25f, 0.45f, 0.8f, 1};
    RectTransform* icon = Sized("Icon", rect, {120, 120});
    static_cast<RectTransform*>(icon)->SetAnchoredPosition({0, 50});
    item->_icon = icon->GetGameObject()->AddComponent<Engine::Gui::Image>();
    for (int i = 0; i < ChipIcons; ++i)
        item->_iconsChip.emplace_back(Sized("IconChip" + std::to_string(i), icon, {120, 120})->GetGameObject());
    item->_chipText = Label("Chip", rect, {200, 40});
    static_cast<RectTransform*>(item->_chipText->GetTransform())->SetAnchoredPosition({0, -30});

    EnhancedButton* play = Button("PlayNowButton", rect, {180, 56});
    static_cast<RectTransform*>(play->GetTransform())->SetAnchoredPosition({0, -110});
    Label("Label", play->GetTransform(), {180, 56});
    item->_playNowButton = play;

    Engine::GameObject* lockBar = Sized("LockBar", rect, CardSize)->GetGameObject();
    auto* bar = lockBar->AddComponent<BetLockBar>();
    // The overlay has the play button's size and position, so it covers the button exactly. The
    // bar gets both objects and can switch between them.
    RectTransform* overlay = Sized("Lock", lockBar->GetTransform(), {180, 56});
    overlay->SetAnchoredPosition({0, -110});
    overlay->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    bar->_loadingObject = overlay->GetGameObject();
    bar->_playButton = play->GetGameObject();
    item->_betLockBar = bar;
    // The hours hang under the overlay, so they disappear with it whenever it is inactive.
    auto* hours = Sized("LockTime", overlay, {180, 30})->GetGameObject()->AddComponent<LockTimeLabel>();
    hours->_label = hours->GetGameObject()->AddComponent<Engine::Gui::RichTextLabel>();
    item->_lockTimeLabel.emplace_back(hours);

    RectTransform* marker = Sized("TimeEventLock", rect, {60, 60});
    // With centred anchors the marker spans 50 to 110 across and 90 to 150 up, which puts it flush
    // in the corner of the 220 by 300 card.
    marker->SetAnchoredPosition({80, 120});
    marker->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    item->_timeEventLock = marker->GetGameObject()->AddComponent<TimeEventLock>();
    return object;
}

Engine::GameObject* BuildGameMenuSelect(Engine::Transform* parent) {
    RectTransform* rect = Sized("GameMenuSelect", parent, {760, 320});
    Engine::GameObject* object = rect->GetGameObject();
    auto* menu = object->AddComponent<GameMenuSelect>();
    RectTransform* viewport = Sized("Scroll", rect, {760, 320});
    viewport->GetGameObject()->AddComponent<Engine::Gui::Image>();
    RectTransform* content = Sized("Content", viewport, {0, 0});
    // These anchors and the pivot tie the content to the viewport's left edge at full height, so
    // it grows to the right from zero width as cards are added.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    auto* group = content->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    group->SetSpacing(20);
    // Without forced expansion the cards keep their preferred size. Three of them with two gaps of
    // 20 take 700 of the 760 units in view.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    auto* scrollRect = viewport->GetGameObject()->AddComponent<Engine::Gui::ScrollRect>();
    scrollRect->SetContent(content);
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    auto* scroll = viewport->GetGameObject()->AddComponent<Scroll::EnhancedScroll>();
    scroll->_keepForSnap = true;
    scroll->Snap = true;
    menu->_scrollRect = scroll;
    // TemplateSize and CreateObject both instantiate this prefab, so the measured size is that of
    // the real cards.
    menu->_baseGameMenuSelectItem = Engine::Prefab("GameMenuSelectItem", BuildGameMenuSelectItem);
    menu->_checkLeft = Sized("CheckLeft", rect, {40, 320})->GetGameObject();
    menu->_checkRight = Sized("CheckRight", rect, {40, 320})->GetGameObject();
    // At 360 from the centre and 40 wide, each side object ends at 380, the edge of the 760 wide
    // carousel.
    static_cast<RectTransform*>(menu->_checkLeft->GetTransform())->SetAnchoredPosition({-360, 0});
    static_cast<RectTransform*>(menu->_checkRight->GetTransform())->SetAnchoredPosition({360, 0});
    return object;
}

} // namespace Com::Ombrix::View::Intro
