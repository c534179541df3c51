#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Surprise {

// One item a player can buy for others at the table. Every key is required; a missing one, or an
// image that is neither text nor null, throws Base::RecordError.
class Surprise {
public:
    explicit Surprise(const nlohmann::json& data);

    int Id = 0;
    // In chips.
    int Price = 0;
    // The picture's path on the image host; empty for null.
    std::string Image;
};

// The reply of GET surprise/item/{0}: its "data" array, in reply order.
class SurpriseItemList {
public:
    explicit SurpriseItemList(const nlohmann::json& data);

    std::vector<Surprise> Surprises;
};

struct LoadSurpriseCompleteArgs {
    int CategoryId = -1;
    // A copy of the held items.
    std::vector<Surprise> Items;
};

// Ids are the game server's player ids at the table.
struct SendSurpriseEventArgs {
    // -1 when the server names no sender.
    int SendUserId = -1;
    int ItemId = 0;
    // None for an item sent to everyone at the table.
    std::optional<std::vector<int>> RecipientIds;
};

} // namespace Com::Ombrix::WebService::Surprise
