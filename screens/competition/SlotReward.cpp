/*
 * Shows the pay table as a scroll list whose payouts follow the current bet. GetPrize turns a bet
 * into ten rewards, the scroll asks SlotReward for rows and sizes, and SetData pairs symbol set
 * and reward by index. OnBetChanged builds the rewards anew and refreshes the scroll. The order of
 * _symbolSet and of the rewards must therefore stay in step, with ten entries on both sides.
 */
#include "screens/competition/SlotReward.h"

#include "webservice/core/WSManager.h"
#include "webservice/slot/SlotManager.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Component::Slot {

namespace {

std::shared_ptr<WebService::Slot::SlotManager> SlotModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Slot::SlotManager>() : nullptr;
}

// The payout ratios of the first eight rows; the bonus and the jackpot rows follow them.
constexpr std::array<int, 8> PrizesRatio{2, 5, 10, 5, 10, 25, 40, 80};

} // namespace

// --- SlotRewardItem

void SlotRewardItem::UpdateData(const std::vector<int>& symbolSet, int reward, int index) {
    // Striped background: row 0 gets alpha 1, row 1 gets 0, row 2 gets 1 again.
    if (_background) _background->SetAlpha(static_cast<float>((index + 1) % 2));
    if (_rewardLabel) {
        if (reward > 0) _rewardLabel->SetText(fmt::format("{}", reward));
        else if (reward == BonusReward) _rewardLabel->SetText(Language::Translate("SLOT_GAIN_BONUS"));
        else if (reward == JackpotReward) _rewardLabel->SetText(Language::Translate("SLOT_JACKPOT"));
        else if (reward == UnknownReward) _rewardLabel->SetText("");
    }
    for (int i = 0; i < IconCount; ++i) {
        const auto& icon = _icon[static_cast<std::size_t>(i)];
        if (!icon) continue;
        // Icons beyond the set's length are hidden: {0, 0} shows two and hides the third.
        const bool shown = i < static_cast<int>(symbolSet.size());
        icon->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        const int symbol = symbolSet[static_cast<std::size_t>(i)];
        if (symbol >= 0 && symbol < static_cast<int>(_symbol.size()))
            icon->SetSprite(_symbol[static_cast<std::size_t>(symbol)]);
    }
}

Engine::Vector2 SlotRewardItem::GetSize() const {
    return _layout ? Engine::Vector2{_layout->PreferredWidth(), _layout->PreferredHeight()} : Engine::Vector2{};
}

// --- SlotReward

SlotReward::SlotReward()
    : _symbolSet{{0}, {0, 0}, {0, 0, 0}, {1, 2, 3}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5}, {5, 5, 5}} {}

// A bet of 100 gives 200, 500, 1000, 500, 1000, 2500, 4000, 8000, -2, -1. A price of -1 times the
// ratio 2 would give -2, the bonus marker, hence UnknownReward for negative bets.
std::vector<int> SlotReward::GetPrize(int bet) {
    std::vector<int> prizes;
    prizes.reserve(PrizesRatio.size() + 2);
    // A negative bet is no price yet; its products would read as the markers below.
    for (const int ratio : PrizesRatio) prizes.push_back(bet < 0 ? SlotRewardItem::UnknownReward : bet * ratio);
    prizes.push_back(SlotRewardItem::BonusReward);
    prizes.push_back(SlotRewardItem::JackpotReward);
    return prizes;
}

void SlotReward::OnInit() {
    const auto slot = SlotModule();
    // Filled before the scroll gets its size, as SetData reads it when rows are asked for.
    if (_reward.empty()) _reward = GetPrize(slot ? slot->Price() : 0);
    if (_scroll) {
        _scroll->Init(this);
        _scroll->SetSizeData(RowCount());
    }
    if (slot) {
        slot->BetChangedHandler.Add(this, &SlotReward::OnBetChanged);
        _slot = slot;
    }
}

void SlotReward::OnDestroy() {
    // The weak pointer leads back to the module subscribed in OnInit; if that is gone, there is
    // nothing to remove.
    if (const auto slot = _slot.lock()) slot->BetChangedHandler.Remove(this, &SlotReward::OnBetChanged);
    BaseView::OnDestroy();
}

void SlotReward::OnBetChanged(const void*, const WebService::Slot::BetChangedArgs& args) {
    _reward = GetPrize(args.Bet);
    // The row count stays at ten; the scroll is sized again for the sake of the new payouts.
    if (_scroll) _scroll->SetSizeData(RowCount());
}

Scroll::IEnhancedScrollItem* SlotReward::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(_baseRewardItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<SlotRewardItem>() : nullptr;
    if (item) item->Init();
    return item;
}

Scroll::ItemType SlotReward::GetType(Scroll::EnhancedScroll&, int) { return typeid(SlotRewardItem); }

void SlotReward::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<SlotRewardItem*>(&item);
    if (!row || indexData < 0 || indexData >= RowCount()) return;
    const auto index = static_cast<std::size_t>(indexData);
    // Row 3, the set {1, 2, 3}, takes _reward[3], which is five times the bet.
    row->UpdateData(_symbolSet[index], index < _reward.size() ? _reward[index] : 0, indexData);
}

Engine::Vector2 SlotReward::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= RowCount()) return {};
    return TemplateSize();
}

// Measured once on a copy of the template.
Engine::Vector2 SlotReward::TemplateSize() {
    if (!_templateSize) {
        // The zero size is stored first, so a template that cannot be copied or has no
        // SlotRewardItem is tried once only and not again for each row asked about.
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseRewardItem, GetTransform())) {
            if (const auto* item = copy->GetComponent<SlotRewardItem>()) _templateSize = item->GetSize();
            // The copy hangs under this view, so it goes at once and is not left among the
            // children.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

} // namespace Com::Ombrix::View::Component::Slot
