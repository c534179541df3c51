#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Gift {

// The "data" of GET gift; every key is required.
struct GiftInfo {
    explicit GiftInfo(const nlohmann::json& data);

    int SendLimit = 0;
    int ReceiveLimit = 0;
    int SentCounter = 0;
    int ReceivedCounter = 0;
    std::vector<int> SentToIds;
    std::vector<int> ReceiveFromIds;
};

// The "data" of GET gift/stats.
struct GiftStatistic {
    explicit GiftStatistic(const nlohmann::json& data);

    int Earned = 0;
};

// Records of the gift area that the service can send but no call here asks for.
struct GiftLimit {
    explicit GiftLimit(const nlohmann::json& data);

    int Total = 0;
    int Limit = 0;
    int RemainItems = 0;
    bool CanSend = false;
};

struct GiftSent {
    explicit GiftSent(const nlohmann::json& data);

    int Offset = 0;
    int Total = 0;
    std::vector<int> AccountIds;
};

// The giver of a gift that has just arrived.
struct ReceivedArgs {
    int AccountId = 0;
    std::string Name;
};

// The recipient of a gift the player sent.
struct SentArgs {
    int AccountId = 0;
};

// The giver whose gift the player accepted.
struct AcceptedArgs {
    int AccountId = 0;
};

} // namespace Com::Ombrix::WebService::Gift
