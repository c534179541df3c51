#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Com::Ombrix::WebService::Account {

// The player's own account, from the "data" of GET app/account. "id" and "createTime" are
// required; the other keys default to empty or false.
class Profile {
public:
    explicit Profile(const nlohmann::json& data);

    int Id = 0;
    std::string Locale;
    bool HasFacebookAccount = false;
    // As the server sends it; nothing reads it.
    std::int64_t CreateTime = 0;

    // The guest name with the id when the server's name is empty or the default one.
    std::string Name() const;
    // Stores the raw text.
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

// Another player's account, from the "data" of GET app/account/{id}. Only "id" is required.
class PlayerProfile {
public:
    explicit PlayerProfile(const nlohmann::json& data);

    int AccountId = 0;
    std::string FacebookId;
    // A picture path on the image host.
    std::string Avatar;

    // The guest name with the id when the server's name is empty or the default one.
    std::string Name() const;

private:
    std::string _name;
};

} // namespace Com::Ombrix::WebService::Account
