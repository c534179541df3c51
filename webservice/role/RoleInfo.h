#pragma once

#include <nlohmann/json.hpp>

namespace Com::Ombrix::WebService::Role {

// The player's roles, from the "data" of GET role; an absent key means the role is not held.
class RoleInfo {
public:
    explicit RoleInfo(const nlohmann::json& data);

    bool IsModerator = false;
    bool IsTester = false;
};

} // namespace Com::Ombrix::WebService::Role
