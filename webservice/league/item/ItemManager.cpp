/*
 * Keeps the shop's items and the seconds left in its window in step with the server. An item load
 * stores the list, then asks for the time, whose reply starts or stops the countdown. When the
 * countdown has run out, the tick loads the items again, which closes the loop.
 */
#include "webservice/league/item/ItemManager.h"

#include "core/di/Container.h"
#include "core/utils/DateTimeUtils.h"

namespace Com::Ombrix::WebService::Item {

ItemManager::ItemManager()
    : _shopCountDownTimer(1, 0, [this](Helper::TimerManager::Timer& timer) { OnShopCountDown(timer); }) {}

void ItemManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ItemManager::_service); }

void ItemManager::Dispose() {
    // Stops the ticks first; a zero _remainTime on a running timer would mean an ended window and
    // trigger a reload.
    _shopCountDownTimer.ResetTimer();
    _remainTime = 0;
}

void ItemManager::LoadItems() {
    _service->LoadItems([this](const Response& response) {
        const auto* items = response.DataAs<ItemList>();
        if (response.Code != ResponseCode::Ok || !items) return;
        // May be none even after an Ok reply, since a null payload parses to a list without items.
        _items = items->Items;
        LoadRemainTime();
        LoadItemsHandler.Raise(this);
    });
}

void ItemManager::LoadRemainTime() {
    _service->LoadRemainTime([this](const Response& response) {
        if (response.Code == ResponseCode::NothingFound) {
            // The shop has no window: no countdown and no reloads.
            _remainTime = -1;
            _shopCountDownTimer.ResetTimer();
            return;
        }
        const auto* time = response.DataAs<ItemRemainTime>();
        if (response.Code != ResponseCode::Ok || !time) return;
        _remainTime = time->RemainTime;
        // A reply of 0 leaves the timer as it is, so one already running goes on to reload.
        if (_remainTime > 0) _shopCountDownTimer.StartTimer();
    });
}

void ItemManager::OnShopCountDown(Helper::TimerManager::Timer&) {
    if (_remainTime > 0) {
        // Going from 1 to 0 still raises an update with zero time; the reload comes on the tick
        // after.
        --_remainTime;
        UpdateRemainTimeHandler.Raise(this, RemainTimeUpdatedArgs(Utils::DateTimeUtils::GetTimeSpan(_remainTime)));
    } else if (_remainTime == 0) {
        // The window has ended; while the server still answers 0 this asks again every second.
        LoadItems();
    }
}

void ItemManager::Buy(int itemId) {
    _service->Buy(itemId, [this](const Response& response) {
        const auto* bought = response.DataAs<int>();
        if (response.Code != ResponseCode::Ok || !bought) return;
        // Without a loaded list there is nothing to mark, but the purchase is still announced.
        if (_items)
            for (auto& item : *_items)
                if (item.Id == *bought) item.HasBought = true;
        BuyItemHandler.Raise(this, BuyItemArgs(*bought));
    });
}

} // namespace Com::Ombrix::WebService::Item
