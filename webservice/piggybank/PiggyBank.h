#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Com::Ombrix::WebService::PiggyBank {

// The player's pot of chips, bought open in the store: the "data" of GET piggybank. Every key but
// "id" is required, and no text may be null.
class PiggyBank {
public:
    explicit PiggyBank(const nlohmann::json& data);

    // -1 when the server sends none.
    int Id() const { return _id; }
    int Amount() const { return _amount; }
    // The pot while boosted.
    int BoostAmount() const { return _boostAmount; }
    float Price() const { return _price; }
    // Seconds the boost still lasts.
    std::int64_t BoostRemainTime() const { return _boostRemainTime; }
    // The store's product id.
    const std::string& PackageId() const { return _packageId; }
    const std::string& Link() const { return _link; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const std::string& Image() const { return _image; }
    const std::string& Thumbnail() const { return _thumbnail; }

    bool IsBoosted() const { return _amount < _boostAmount; }
    int Reward() const { return IsBoosted() ? _boostAmount : _amount; }

    void UpdateRemainTime() { --_boostRemainTime; }

private:
    int _id = -1;
    int _amount = 0;
    int _boostAmount = 0;
    float _price = 0;
    std::int64_t _boostRemainTime = 0;
    std::string _packageId;
    std::string _link;
    std::string _title;
    std::string _description;
    std::string _image;
    std::string _thumbnail;
};

} // namespace Com::Ombrix::WebService::PiggyBank
