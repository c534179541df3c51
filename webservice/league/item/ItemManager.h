#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/league/item/IItemService.h"
#include "webservice/league/item/ItemRecords.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::Item {

// The ruby shop of the league popup: its items, the time left in the current sale window counted
// down each second, a reload when the window ends, and purchases.
class ItemManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // After a successful item load, once the window's time has been asked for.
    Base::Event<> LoadItemsHandler;
    // Every countdown second while time is left.
    Base::Event<RemainTimeUpdatedArgs> UpdateRemainTimeHandler;
    // After a purchase the server accepted.
    Base::Event<BuyItemArgs> BuyItemHandler;

    ItemManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadItems(); }
    // The item list stays until the next load.
    void Dispose() override;

    void LoadItems();
    // The shop item calls it once the player has confirmed.
    void Buy(int itemId);

    // None before the first successful load.
    std::optional<std::vector<Item>> Items() const { return _items; }
    // Seconds left in the window; -1 when the server has none.
    int RemainTime() const { return _remainTime; }

private:
    void LoadRemainTime();
    void OnShopCountDown(Helper::TimerManager::Timer& timer);

    std::shared_ptr<IItemService> _service;
    std::optional<std::vector<Item>> _items;
    int _remainTime = 0;
    Helper::TimerManager::Timer _shopCountDownTimer;
};

} // namespace Com::Ombrix::WebService::Item
