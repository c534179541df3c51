#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Facebook {

// A game account and the social-network id linked to it (GET facebook/me, GET facebook).
struct FacebookAccount {
    explicit FacebookAccount(const nlohmann::json& data);
    std::string FacebookId;
    int AccountId = 0;
};

// Built from a list; a null value leaves Accounts absent.
struct FacebookAccountList {
    explicit FacebookAccountList(const nlohmann::json& data);
    std::optional<std::vector<FacebookAccount>> Accounts;
};

struct FacebookSetting {
    explicit FacebookSetting(const nlohmann::json& data);
    std::string ContactUrl;
    std::string FanpageUrl;
    std::string Permissions;
};

// The "data" of the social network's picture query.
struct FacebookAvatar {
    explicit FacebookAvatar(const nlohmann::json& data);
    std::string Url;
};

} // namespace Com::Ombrix::WebService::Facebook
