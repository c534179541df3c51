#pragma once

#include "platform/base/TimeSpan.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Item {

// One item of the ruby shop.
struct Item {
    explicit Item(const nlohmann::json& data);

    // Used in the buy path.
    int Id = 0;
    std::string Name;
    std::string Title;
    std::string Description;
    // Picture path.
    std::string Image;
    // Price in rubies.
    int Ruby = 0;
    // The player owns it.
    bool HasBought = false;
};

// The "data" of GET item.
struct ItemList {
    explicit ItemList(const nlohmann::json& data);

    // None when the server sends null.
    std::optional<std::vector<Item>> Items;
};

// The "data" of GET item/time.
struct ItemRemainTime {
    explicit ItemRemainTime(const nlohmann::json& data);

    // Seconds left in the shop window.
    int RemainTime = 0;
};

struct BuyItemArgs {
    explicit BuyItemArgs(int itemId) : ItemId(itemId) {}

    int ItemId;
};

struct RemainTimeUpdatedArgs {
    explicit RemainTimeUpdatedArgs(Base::TimeSpan timeSpan) : TimeSpan(timeSpan) {}

    // The time left in the shop window.
    Base::TimeSpan TimeSpan;
};

} // namespace Com::Ombrix::WebService::Item
