/*
 * Shows the current variant's bets as cards, a page at a time, and keeps them in step with changes
 * sent by the server. InitBet turns the catalogue into cards, sorts them and collects the visible
 * ones; RefreshUI then counts the pages and starts the coroutine that puts one page into the
 * slots. Bet events update the cards and run that pair again when the set of cards changes. A
 * press travels from the card through the panel's handler to the table manager. The builders at
 * the end create the objects and wire the references that the classes rely on.
 */
#include "screens/lobby/DornvaleBetPanel.h"

#include "screens/lobby/LobbyArt.h"

#include "ui/bet/DornvaleUIUtils.h"
#include "ui/core/PrefabKit.h"
#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/setting/DornvaleGameSettingManager.h"
#include "realtime/setting/GameSettingMessages.h"
#include "realtime/table/DornvaleTableManager.h"
#include "table/look/DornvaleGameUIConfig.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/GameRecords.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::View::Intro {

using Lock = WebService::Game::GameBetLockStatus;
using Dornvale::WebService::Game::DornvaleGameManager;

namespace {

std::shared_ptr<Dornvale::DornvaleTableManager> TableModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<Dornvale::DornvaleTableManager>() : nullptr;
}

std::shared_ptr<DornvaleGameManager> Catalogue() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<DornvaleGameManager>() : nullptr;
}

// The scene's picture where it gives one; the card keeps its own drawn one otherwise.
void ShowGiven(const Engine::Ref<Engine::Gui::Image>& image, const Engine::Gui::SpritePtr& sprite) {
    if (image && sprite) image->SetSprite(sprite);
}

// The search goes on behind the inserted value, so a value that contains the mark isn't replaced
// again. The mark must not be empty, because an empty one is found at every position and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

} // namespace

// PageIndicatorItem

void PageIndicatorItem::Init(int index, std::function<void(int, bool)> clickAction) {
    SetSprite(_normal);
    _isSelected = false;
    _clickAct = std::move(clickAction);
    if (_btn) {
        // Dots are reused when the number of pages changes. Removing the handler before adding it
        // keeps one subscription, so a press isn't reported twice.
        _btn->ClickHandler.Remove(this, &PageIndicatorItem::OnClick);
        _btn->ClickHandler.Add(this, &PageIndicatorItem::OnClick);
    }
    _index = index;
}

void PageIndicatorItem::SetSelect(bool isSelected) {
    // Skipping is sound because Init and Reset set the sprite and the flag together, so the flag
    // tells which sprite is showing.
    if (_isSelected == isSelected) return;
    _isSelected = isSelected;
    SetSprite(isSelected ? _selected : _normal);
}

void PageIndicatorItem::Reset() {
    SetSprite(_normal);
    _isSelected = false;
    _clickAct = nullptr;
    if (_btn) _btn->ClickHandler.Remove(this, &PageIndicatorItem::OnClick);
    _index = -1;
}

void PageIndicatorItem::SetSprite(const Engine::Gui::SpritePtr& sprite) {
    if (_icon && _icon->GetSprite() != sprite) _icon->SetSprite(sprite);
}

void PageIndicatorItem::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The false means not forced: pressing the dot of the page already showing changes nothing.
    if (_clickAct) _clickAct(_index, false);
}

// PageIndicator

void PageIndicator::Initialize(int numItem, std::function<void(int, bool)> clickAct) {
    // The dots form a pool. All are cleared and hidden first, then the first `numItem` are
    // switched on, and new ones are made only when the pool is too short. Going from 3 pages to 2
    // leaves the third dot hidden; going on to 5 reuses three and makes two. For a single page or
    // none the method stops after hiding, so no dots show.
    ResetAllItems();
    if (numItem <= 1) return;
    _clickAct = std::move(clickAct);
    for (int i = 0; i < numItem; ++i) {
        PageIndicatorItem* item = nullptr;
        if (i < static_cast<int>(_items.size()) && _items[static_cast<std::size_t>(i)]) {
            item = _items[static_cast<std::size_t>(i)].Get();
            item->GetGameObject()->SetActive(true);
        } else {
            Engine::GameObject* object = Engine::Object::Instantiate(_baseItem, GetTransform());
            item = object ? object->GetComponent<PageIndicatorItem>() : nullptr;
            if (!item) return;
            object->GetTransform()->SetLocalScale({1, 1, 1});
            object->SetActive(true);
            _items.emplace_back(item);
        }
        item->Init(i, _clickAct);
    }
    Init();
}

void PageIndicator::SetIndicatorNum(int num, bool isSelect) {
    // The range is that of the pool, hidden dots included. If no dots were ever made, as with a
    // single page from the start, the call does nothing, so callers needn't check the page count.
    if (num < 0 || num >= static_cast<int>(_items.size())) return;
    if (const auto& item = _items[static_cast<std::size_t>(num)]) item->SetSelect(isSelect);
}

void PageIndicator::ResetAllItems() {
    for (const auto& item : _items) {
        if (!item) continue;
        item->Reset();
        item->GetGameObject()->SetActive(false);
    }
}

// Counts the dots switched on, which can be fewer than the pool holds.
int PageIndicator::ActiveCount() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const auto& item) {
        return item && item->GetGameObject()->ActiveSelf();
    }));
}

// DornvaleBetItem

void DornvaleBetItem::OnInit() {
    BaseView::OnInit();
    if (_playNowButton) _playNowButton->ClickHandler.Add(this, &DornvaleBetItem::OnClickPlayNowClickHandler);
}

void DornvaleBetItem::UpdateData(std::shared_ptr<DornvaleBetData> data) {
    Data = std::move(data);
    if (PlayNowLabel) PlayNowLabel->SetText(Language::Translate("INTRO_PLAY_NOW"));
    if (const auto* look = Dornvale::DornvaleGameUIConfig::Instance(); look && Data && Data->GameBet) {
        ShowGiven(_icon, look->GetBetSprite(Data->Chip()));
        ShowGiven(_backgroundImg, look->GetBackgroundSprite(Data->Chip()));
        ShowGiven(_variantImg, look->GetVariantBorderSprite(Data->GameBet->VariantId));
    }
    SetRoundText();
    UpdateChip(Data ? Data->Chip() : 0);
    SetBetLockState();
    AddEvent();
}

void DornvaleBetItem::SetRoundText() {
    if (!_pointText || !Data || !Data->GameBet) return;
    std::string text = Language::Translate("BET_ITEM_ROUND");
    ReplaceAll(text, "[ROUND]", std::to_string(Data->GameBet->MaxRound));
    _pointText->SetText(text);
}

void DornvaleBetItem::UpdateChip(int chip) {
    if (_chipText) _chipText->SetText(chip == 0 ? Language::Translate("FREE") : std::to_string(chip));
}

void DornvaleBetItem::SetBetLockState() {
    if (!Data || !Data->GameBet) return;
    const auto& bet = *Data->GameBet;
    const auto show = [](const auto& ref, bool on) {
        if (ref) ref->SetActive(on);
    };
    // The button is a component, so its object has to be switched, unlike the lock references,
    // which can be switched directly.
    const auto showPlay = [this](bool on) {
        if (_playNowButton) _playNowButton->GetGameObject()->SetActive(on);
    };
    switch (bet.LockType) {
    case Lock::None:
        show(_lockObj, false), show(_timeLockObj, false), showPlay(true);
        break;
    case Lock::Permanent:
        show(_lockObj, true), show(_timeLockObj, false), showPlay(false);
        break;
    case Lock::TimeEvent:
    case Lock::TimeVisible:
        // The time badge stays in both states and only its padlock changes. A timed bet with
        // Playable false shows the lock overlay and the closed padlock and has no play button;
        // once Playable is true the overlay goes, the padlock opens and the button returns.
        show(_lockObj, !bet.Playable), show(_timeLockObj, true), showPlay(bet.Playable);
        if (_timeLockImage) _timeLockImage->SetSprite(bet.Playable ? _timeLockOpenSprite : _timeLockCloseSprite);
        if (_timeLockInfoTxt) {
            const auto* utils = Common::DornvaleUIUtils::Instance();
            _timeLockInfoTxt->SetText(utils ? utils->GetTimeLockText(&bet) : std::string());
        }
        break;
    // An unknown lock type leaves the card as it was.
    default:
        break;
    }
}

bool DornvaleBetItem::IsVisible() const {
    if (!Data) return false;
    // Only a TimeVisible bet outside its window is left out of the pages. A TimeEvent bet that
    // can't be played keeps its place and shows as locked.
    return !(Data->LockType() == static_cast<int>(Lock::TimeVisible) && !Data->Playable());
}

void DornvaleBetItem::Show() { GetGameObject()->SetActive(true); }
void DornvaleBetItem::Hide() { GetGameObject()->SetActive(false); }

void DornvaleBetItem::Dispose() {
    Engine::Object::Destroy(GetGameObject());
    // The empty Data also serves as a mark: OnRemoveVariant finds disposed cards in the panel's
    // other lists by it.
    Data.reset();
    ClickPlayHandler = nullptr;
}

void DornvaleBetItem::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    if (PlayNowLabel) PlayNowLabel->SetText(Language::Translate("INTRO_PLAY_NOW"));
    SetRoundText();
    if (Data) UpdateChip(Data->Chip());
    SetBetLockState();
}

void DornvaleBetItem::OnClickPlayNowClickHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (Data && ClickPlayHandler) ClickPlayHandler(Data);
}

// DornvaleBetPanel

void DornvaleBetPanel::OnInit() {
    BaseView::OnInit();
    AddEvent();
    // InitBet has to run before RefreshUI, which counts the pages from the visible cards InitBet
    // collects.
    InitBet();
    RefreshUI();
}

void DornvaleBetPanel::OnAddEvent() {
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        if (auto settings = sf->GetModule<Dornvale::DornvaleGameSettingManager>()) {
            settings->UpdateBetHandler.Add(this, &DornvaleBetPanel::OnBetUpdate);
            settings->RemoveVariantHandler.Add(this, &DornvaleBetPanel::OnRemoveVariant);
            settings->RemoveBetHandler.Add(this, &DornvaleBetPanel::OnRemoveBet);
            // Held weakly, so the panel doesn't keep the manager alive, and OnRemoveEvent
            // unsubscribes from the very instance used here, even if the global manager has since
            // changed.
            _settings = settings;
        }
    }
    if (auto games = Catalogue()) {
        games->BetAddedHandler.Add(this, &DornvaleBetPanel::OnBetAdded);
        _games = games;
    }
}

void DornvaleBetPanel::OnRemoveEvent() {
    if (const auto settings = _settings.lock()) {
        settings->UpdateBetHandler.Remove(this, &DornvaleBetPanel::OnBetUpdate);
        settings->RemoveVariantHandler.Remove(this, &DornvaleBetPanel::OnRemoveVariant);
        settings->RemoveBetHandler.Remove(this, &DornvaleBetPanel::OnRemoveBet);
    }
    if (const auto games = _games.lock()) games->BetAddedHandler.Remove(this, &DornvaleBetPanel::OnBetAdded);
    _settings.reset();
    _games.reset();
}

int DornvaleBetPanel::GetVariant() const {
    const auto table = TableModule();
    return table ? static_cast<int>(table->GameVariant()) : 0;
}

// Brings the cards in line with the catalogue for the variant now chosen at the table. Cards are
// kept per variant, so switching back to an earlier variant reuses its cards and only adds the
// missing ones. It can be called repeatedly; it leaves every card hidden, and a page must be shown
// afterwards.
void DornvaleBetPanel::InitBet() {
    const int variant = GetVariant();
    const auto games = Catalogue();
    std::vector<std::shared_ptr<DornvaleBetData>> datas;
    std::string variantName;
    if (games) {
        if (const auto record = games->GetVariant(variant)) variantName = record->Name;
        const auto bets = games->GetGameBet(variant);
        for (std::size_t i = 0; i < bets.size(); ++i)
            datas.push_back(std::make_shared<DornvaleBetData>(static_cast<int>(i), games->GetVariant(bets[i]->VariantId),
                                                              bets[i]));
    }
    _listBetData[variant] = datas;
    // This list still holds the cards of the previous call, possibly of another variant; they must
    // be hidden before it is replaced below.
    for (const auto& item : _allBetsItem)
        if (item) item->Hide();
    Engine::Ref<DornvaleBetPanel> self(this);
    // Set before any card is made, because InitBetItem copies it into the new card. The copy may
    // be called later, hence the test of `self` on each press.
    ClickPlayHandler = [self](const BetDataPtr& data) {
        if (self) self->OnClickPlayHandler(data);
    };
    auto found = _listBetUI.find(variant);
    if (found != _listBetUI.end()) {
        auto& cards = found->second;
        // References to destroyed cards must go first: the search and the sort below use each card
        // without a null check.
        std::erase_if(cards, [](const Engine::Ref<DornvaleBetItem>& card) { return !card; });
        for (const auto& data : datas) {
            // Bets are matched by id. A card already there keeps the data object it has; only a
            // bet without a card gets a new one.
            const bool known = std::any_of(cards.begin(), cards.end(), [&data](const auto& card) {
                return card->Data && card->Data->Id() == data->Id();
            });
            if (!known)
                if (DornvaleBetItem* card = InitBetItem(data, variantName)) cards.emplace_back(card);
        }
    } else {
        auto& cards = _listBetUI[variant];
        for (const auto& data : datas)
            if (DornvaleBetItem* card = InitBetItem(data, variantName)) cards.emplace_back(card);
        found = _listBetUI.find(variant);
    }
    auto& cards = found->second;
    // Cheapest first, with a card without data counted as 0. Cards with equal chips may come in
    // either order, since std::sort doesn't keep the earlier one.
    std::sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return (a->Data ? a->Data->Chip() : 0) < (b->Data ? b->Data->Chip() : 0);
    });
    _allBetsItem = cards;
    // Pages are cut from this list alone, so a hidden bet leaves no gap: the next visible card
    // moves up into its place.
    _visibleItems.clear();
    for (const auto& card : _allBetsItem)
        if (card->IsVisible()) _visibleItems.push_back(card);
    // From here on ShowNextBet and ShowPrevBet react; before this they do nothing.
    _firstInit = true;
}

DornvaleBetItem* DornvaleBetPanel::InitBetItem(const std::shared_ptr<DornvaleBetData>& data,
                                               const std::string& variantName) {
    Engine::Transform* parent = _root ? _root->GetTransform() : GetTransform();
    Engine::GameObject* object = Engine::Object::Instantiate(_baseBetItem, parent);
    auto* card = object ? object->GetComponent<DornvaleBetItem>() : nullptr;
    // Without a prefab or its card component no card is made, and InitBet leaves that bet out.
    if (!card) return nullptr;
    object->SetName(object->Name() + "_" + variantName + "_" + std::to_string(data->Id()));
    card->Init();
    // New cards wait hidden at the parking position until IEShowBetGroup moves them to a slot and
    // shows them.
    if (_hideBetItemPos) object->GetTransform()->SetPosition(_hideBetItemPos->Position());
    object->GetTransform()->SetLocalScale({1, 1, 1});
    card->ClickPlayHandler = ClickPlayHandler;
    card->UpdateData(data);
    card->Hide();
    return card;
}

void DornvaleBetPanel::InitIndicator() {
    const int visible = static_cast<int>(_visibleItems.size());
    // Division rounded up. If a page took 3 cards, 7 visible ones would give (7 + 2) / 3 = 3
    // pages, the last with one card, and 0 visible ones would give 0 pages.
    _numOfPages = (visible + MAX_NUM_ITEM - 1) / MAX_NUM_ITEM;
    if (!_pageIndicator) return;
    Engine::Ref<DornvaleBetPanel> self(this);
    _pageIndicator->Initialize(_numOfPages, [self](int page, bool force) {
        if (self) self->ShowBetGroup(page, force);
    });
}

// Returns to the first page. The load is forced because the index is already 0, and an unforced
// call for the same page would stop before placing the new cards.
void DornvaleBetPanel::RefreshUI() {
    InitIndicator();
    _currentGroupBetIndex = 0;
    StartCoroutine(IEShowBetGroup(0, true));
}

// Unlike RefreshUI this leaves the current index alone, so the coroutine can still clear the dot
// of the page being left before it selects the first.
void DornvaleBetPanel::UpdateUI() {
    InitIndicator();
    if (_pageIndicator) _pageIndicator->SetIndicatorNum(0, true);
    StartCoroutine(IEShowBetGroup(0, true));
}

void DornvaleBetPanel::ShowBetGroup(int groupIndex, bool force) { StartCoroutine(IEShowBetGroup(groupIndex, force)); }

void DornvaleBetPanel::ShowNextBet() {
    // No check against the last page is needed here, since the coroutine limits the index.
    if (_firstInit) StartCoroutine(IEShowBetGroup(_currentGroupBetIndex + 1, false));
}

void DornvaleBetPanel::ShowPrevBet() {
    if (_firstInit) StartCoroutine(IEShowBetGroup(_currentGroupBetIndex - 1, false));
}

void DornvaleBetPanel::ShowCurrentBetGroup(bool force) { StartCoroutine(IEShowBetGroup(_currentGroupBetIndex, force)); }

// Puts one page on screen in two steps: the first hides the old cards and switches on the slots
// needed, the second, after the frame has ended, moves the new cards to those slots and shows
// them.
Base::Enumerator DornvaleBetPanel::IEShowBetGroup(int groupIndex, bool force) {
    co_yield std::make_shared<Engine::WaitForEndOfFrame>();
    // The order of the two limits matters. With 0 pages the first gives -1 and the second turns it
    // into 0. On the last of 3 pages, Next asks for 3, gets 2, and ends below because that page is
    // already showing.
    if (groupIndex >= _numOfPages) groupIndex = _numOfPages - 1;
    if (groupIndex < 0) groupIndex = 0;
    if ((groupIndex == _currentGroupBetIndex && !force) || _visibleItems.empty() || _listBetUI.empty()) co_return;
    // The old dot is cleared while the index still points to it; after the assignment below it
    // could no longer be found.
    if (_pageIndicator) _pageIndicator->SetIndicatorNum(_currentGroupBetIndex, false);
    _currentGroupBetIndex = groupIndex;
    if (_pageIndicator) _pageIndicator->SetIndicatorNum(groupIndex, true);
    std::array<Engine::Ref<DornvaleBetItem>, MAX_NUM_ITEM> page;
    for (int i = 0; i < MAX_NUM_ITEM; ++i) {
        // Taking three cards to a page, page 1 reads places 3, 4 and 5. Places past the end of the
        // list stay null, and the loops below skip them.
        const std::size_t at = static_cast<std::size_t>(MAX_NUM_ITEM * groupIndex + i);
        if (at < _visibleItems.size()) page[static_cast<std::size_t>(i)] = _visibleItems[at];
    }
    _oldBets = _currentBets;
    // Cards may belong to both the old and the new page, so hiding comes first and the final loop
    // shows them again.
    for (const auto& old : _oldBets)
        if (old) old->Hide();
    for (const auto& slot : _showPostions)
        if (slot) slot->GetGameObject()->SetActive(false);
    _currentBets = page;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (page[i] && _showPostions[i]) _showPostions[i]->GetGameObject()->SetActive(true);
    // The slots stand in a centred layout group, so their places depend on how many are on.
    // Waiting for the end of the frame lets the group arrange them before their positions are
    // copied to the cards.
    co_yield std::make_shared<Engine::WaitForEndOfFrame>();
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (!page[i]) continue;
        if (_showPostions[i]) page[i]->GetTransform()->SetPosition(_showPostions[i]->Position());
        page[i]->Show();
    }
}

void DornvaleBetPanel::Show(float showDelay) {
    if (!_root) return;
    // Switched on before the slide, and also when there is no marker to slide to; the root then
    // simply appears where it stands.
    _root->SetActive(true);
    if (!_showPos) return;
    TweenView::MoveX(_root->GetTransform(), _showPos->LocalPosition().x, 0.5f, true)
        ->SetDelay(showDelay)
        .SetEaseType(Engine::Tween::Ease::OutExpo)
        .Start();
}

void DornvaleBetPanel::Hide(bool isImmediately) {
    if (!_root || !_hidePos) return;
    const float x = _hidePos->LocalPosition().x;
    // The immediate form changes only x and keeps the height. Both forms leave the root active and
    // merely move it aside.
    if (isImmediately) {
        Engine::Vector3 position = _root->GetTransform()->LocalPosition();
        position.x = x;
        _root->GetTransform()->SetLocalPosition(position);
        return;
    }
    TweenView::MoveX(_root->GetTransform(), x, 0.5f, true)->Start();
}

void DornvaleBetPanel::OnClickPlayHandler(const BetDataPtr& data) {
    const auto& sf = Core::GlobalManager::sfManager();
    // Checked before anything is tracked or sent, so a press without a connection ends with the
    // error popup and isn't counted as a play.
    if (!sf || !sf->HasInternet()) {
        if (auto* popups = PopupManager::Instance()) popups->ShowNetworkError();
        return;
    }
    // Handlers carry the base bet type; data of any other kind is ignored.
    const auto* bet = dynamic_cast<const DornvaleBetData*>(data.get());
    if (!bet) return;
    Helper::AnalyticsHelper::Instance().TrackHomeScreenPlayNow(bet->Chip());
    if (const auto table = TableModule()) table->PlayNow(bet->Id(), bet->Chip());
}

void DornvaleBetPanel::OnBetUpdate(const void*, const Smartfox::Setting::BetUpdateMessage& e) {
    bool rebuild = false;
    // Every variant's cards are searched, so cards kept for a variant not on display get the new
    // state too.
    for (auto& [variant, cards] : _listBetUI) {
        for (const auto& card : cards) {
            if (!card || !card->Data || !card->Data->GameBet || card->Data->Id() != e.BetId) continue;
            card->Data->GameBet->UpdateBet(static_cast<Lock>(e.LockType), e.FromTime, e.ToTime, e.Playable);
            // A TimeVisible bet can enter or leave the pages, which shifts the cards behind it, so
            // it may need a full rebuild. The other types keep their place and only have their
            // lock redrawn.
            if (e.LockType == static_cast<int>(Lock::TimeVisible)) {
                const bool active = card->GetGameObject()->ActiveSelf();
                if ((active && !e.Playable) || (!active && e.Playable)) rebuild = true;
            } else {
                card->SetBetLockState();
            }
        }
    }
    // Once, after every card has its new state: a rebuild re-sorts the lists being walked.
    if (rebuild) InitBet(), RefreshUI();
}

void DornvaleBetPanel::OnRemoveVariant(const void*, const Smartfox::Setting::VariantRemoveMessage& e) {
    if (auto data = _listBetData.find(e.VariantId); data != _listBetData.end()) data->second.clear();
    auto cards = _listBetUI.find(e.VariantId);
    if (cards == _listBetUI.end()) return;
    // Dispose empties each card's Data, and the two erasures below depend on that to drop the same
    // cards from the lists of the variant on display. The map entry stays, emptied, and InitBet
    // fills it again if the variant returns.
    for (const auto& card : cards->second)
        if (card) card->Dispose();
    cards->second.clear();
    std::erase_if(_allBetsItem, [](const auto& card) { return !card || !card->Data; });
    std::erase_if(_visibleItems, [](const auto& card) { return !card || !card->Data; });
}

void DornvaleBetPanel::OnRemoveBet(const void*, const Smartfox::Setting::BetRemoveMessage& e) {
    for (auto& [variant, cards] : _listBetUI) {
        const auto found = std::find_if(cards.begin(), cards.end(), [&e](const auto& card) {
            return card && card->Data && card->Data->Id() == e.BetId;
        });
        if (found == cards.end()) continue;
        // The object is destroyed while the iterator is still valid; the erasure after it ends its
        // use.
        Engine::Object::Destroy((*found)->GetGameObject());
        cards.erase(found);
        // InitBet makes a card for each bet of the current variant that has none, so the catalogue
        // must have dropped this bet already or its card would come back. It also changes the
        // lists being walked, which is why the method returns right after.
        InitBet();
        RefreshUI();
        return;
    }
}

void DornvaleBetPanel::OnBetAdded(const void*, const Base::EventArgs&) {
    InitBet();
    RefreshUI();
}

// Builders

namespace {

using Engine::Gui::RectTransform;

RectTransform* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                     Engine::Vector2 position = {}) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Engine::Gui::Image* Picture(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 position = {}) {
    auto* image = Sized(name, parent, size, position)->GetGameObject()->AddComponent<Engine::Gui::Image>();
    // Pictures take no pointer hits, so they can lie over a button without blocking it.
    image->SetRaycastTarget(false);
    return image;
}

constexpr Engine::Vector2 CardSize{240, 320};
// The distance from one slot's centre to the next, not the space between them: with cards 240
// wide, 20 remain free.
constexpr float SlotGap = 260;
constexpr Engine::Color CardColor{0.1f, 0.15f, 0.3f, 1};
constexpr Engine::Color BorderColor{1, 0.8f, 0.3f, 1};
constexpr Engine::Color CostColor{1, 0.84f, 0.3f, 1};
constexpr Engine::Color RoundsColor{0.85f, 0.88f, 0.95f, 1};
constexpr Engine::Color PlayColor{0.2f, 0.66f, 0.3f, 1};
constexpr Engine::Color LockColor{0.05f, 0.07f, 0.12f, 0.85f};

// One line centred in its box: the card's texts sit on it and never wrap over their neighbours.
Engine::Gui::RichTextLabel* Line(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                 Engine::Vector2 size, float fontSize, Engine::Color color) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetWordWrap(false);
    label->SetRaycastTarget(false);
    return label;
}

// A sliced rounded panel in `color`.
Engine::Gui::Image* Panel(Engine::GameObject* object, Engine::Color color, bool rim = false) {
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetSprite(rim ? LobbyArt::RoundedFrame() : LobbyArt::RoundedPanel());
    image->SetType(Engine::Gui::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

} // namespace

Engine::GameObject* BuildPageIndicatorItem(Engine::Transform* parent) {
    RectTransform* rect = Sized("PageIndicatorItem", parent, {24, 24});
    Engine::GameObject* object = rect->GetGameObject();
    // The template is inactive, so a copy stays hidden until PageIndicator switches it on.
    object->SetActive(false);
    auto* item = object->AddComponent<PageIndicatorItem>();
    auto* icon = object->AddComponent<Engine::Gui::Image>();
    item->_icon = icon;
    auto* button = object->AddComponent<EnhancedButton>();
    // The icon is both the dot's picture and the button's graphic, so unlike the decorative
    // pictures it keeps its pointer hits.
    button->SetTargetGraphic(icon);
    item->_btn = button;
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(24);
    element->SetPreferredHeight(24);
    item->_normal = LobbyArt::Dot(false);
    item->_selected = LobbyArt::Dot(true);
    return object;
}

Engine::GameObject* BuildDornvaleBetItem(Engine::Transform* parent) {
    RectTransform* rect = Sized("BetItem", parent, CardSize);
    Engine::GameObject* object = rect->GetGameObject();
    auto* item = object->AddComponent<DornvaleBetItem>();
    item->_backgroundImg = Panel(object, CardColor);
    item->_backgroundImg->SetRaycastTarget(false);
    Engine::GameObject* border = Kit::Placed("VariantBorder", rect, {0, 0}, CardSize);
    item->_variantImg = Panel(border, BorderColor, true);
    item->_variantImg->SetRaycastTarget(false);
    item->_icon = Picture("Icon", rect, {110, 110}, {0, 55});
    item->_icon->SetSprite(LobbyArt::Chip());
    item->_chipText = Line("Chip", rect, {0, -22}, {220, 44}, 34, CostColor);
    item->_pointText = Line("Rounds", rect, {0, -60}, {220, 30}, 22, RoundsColor);
    Engine::GameObject* play = Kit::Placed("PlayNowButton", rect, {0, -115}, {200, 56});
    // The one panel on the card that keeps its pointer hits: presses have to land on it to reach
    // the button, while the label above lets them through.
    auto* playImage = Panel(play, PlayColor);
    auto* button = play->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(playImage);
    item->_playNowButton = button;
    item->PlayNowLabel = Line("Label", play->GetTransform(), {0, 0}, {200, 56}, 24, Engine::Color::White());
    // Where the play button stands, so a locked bet shows its padlock in the button's place.
    Engine::GameObject* lock = Kit::Placed("Lock", rect, {0, -115}, {200, 56});
    Panel(lock, LockColor)->SetRaycastTarget(false);
    Picture("Padlock", lock->GetTransform(), {40, 40})->SetSprite(LobbyArt::Padlock(false));
    item->_lockObj = lock;
    Engine::GameObject* badge = Kit::Placed("TimeLock", rect, {0, 136}, {220, 36});
    item->_timeLockObj = badge;
    item->_timeLockImage = Picture("Image", badge->GetTransform(), {32, 32}, {-92, 0});
    item->_timeLockInfoTxt = Line("Info", badge->GetTransform(), {18, 0}, {180, 36}, 20, Engine::Color::White());
    // Both sprites are stored because SetBetLockState swaps them as the bet becomes playable or
    // stops being so.
    item->_timeLockOpenSprite = LobbyArt::Padlock(true);
    item->_timeLockCloseSprite = LobbyArt::Padlock(false);
    return object;
}

Engine::GameObject* BuildDornvaleBetPanel(Engine::Transform* parent) {
    RectTransform* rect = Sized("BetPanel", parent, {800, 420});
    Engine::GameObject* object = rect->GetGameObject();
    auto* panel = object->AddComponent<DornvaleBetPanel>();
    RectTransform* root = Sized("Root", rect, {800, 420});
    panel->_root = root->GetGameObject();
    // The two markers hang beside the root, not under it: Show and Hide copy their local x to the
    // root, which is only right within the same parent, and as children they would move along with
    // it. The root slides between x 0 and x 1600.
    panel->_showPos = Sized("ShowPos", rect, {0, 0})->GetTransform();
    panel->_hidePos = Sized("HidePos", rect, {0, 0}, {1600, 0})->GetTransform();
    // This one is under the root, as the cards are, far enough to the side that a parked card
    // stays away from the slots.
    panel->_hideBetItemPos = Sized("HideBetItemPos", root, {0, 0}, {3000, 0})->GetTransform();
    // The slots of a page in a centred row: a page of fewer bets stands in the middle, as a full one.
    RectTransform* slots = Sized("Slots", root, {SlotGap * DornvaleBetPanel::MAX_NUM_ITEM, CardSize.y}, {0, 20});
    auto* line = slots->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    // The group wants the free space, so the card width is taken off: 260 - 240 = 20.
    line->SetSpacing(SlotGap - CardSize.x);
    line->SetChildAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // Without forced expansion the slots keep their own width and stay together. Two active slots
    // take 240 + 20 + 240 = 500 and stand in the middle of the row.
    line->SetChildForceExpandWidth(false);
    line->SetChildForceExpandHeight(false);
    for (int i = 0; i < DornvaleBetPanel::MAX_NUM_ITEM; ++i) {
        RectTransform* slot = Sized("Slot" + std::to_string(i), slots, CardSize);
        auto* size = slot->GetGameObject()->AddComponent<Engine::Gui::LayoutElement>();
        // The group takes each slot's size from this element.
        size->SetPreferredWidth(CardSize.x);
        size->SetPreferredHeight(CardSize.y);
        // A slot that is off takes no room in the row; a page switches on only those it has cards
        // for.
        slot->GetGameObject()->SetActive(false);
        panel->_showPostions[static_cast<std::size_t>(i)] = slot;
    }
    RectTransform* dots = Sized("PageIndicator", rect, {200, 30}, {0, -190});
    auto* row = dots->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* indicator = dots->GetGameObject()->AddComponent<PageIndicator>();
    indicator->_baseItem = Engine::Prefab("PageIndicatorItem", BuildPageIndicatorItem);
    panel->_pageIndicator = indicator;
    // Only the template is set here. The cards themselves are made in InitBet once the panel is
    // initialised, so this reference must be in place before then.
    panel->_baseBetItem = Engine::Prefab("BetItem", BuildDornvaleBetItem);
    return object;
}

} // namespace Com::Ombrix::View::Intro
