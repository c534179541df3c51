#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Promotion {

// Where an offer is shown.
enum class DisplayType : int { Shop = 0, Popup = 1 };

struct PromotionLocation {
    static constexpr const char* HOME_PAGE = "HomePage";
    static constexpr const char* SPECIAL = "Special";
};

// One time-limited chip offer. Every key is required.
class PromotionPackage {
public:
    explicit PromotionPackage(const nlohmann::json& data);

    int Id = 0;
    // The bonus rate; the special offer keeps the highest.
    int Rate = 0;
    std::string Title;
    std::string Description;
    std::string Image;
    // A DisplayType value.
    int DisplayType = 0;
    // "HomePage", "Special" or any other text.
    std::string Location;
    // Seconds left.
    std::int64_t RemainTime = 0;
    std::string Link;
    // Chips without, and with, the bonus.
    int Credit = 0;
    int Total = 0;
    float Price = 0;
    // The store's product id.
    std::string PackageId;
    // Queued as an automatic home-screen popup.
    bool HasShowed = false;

    void Show() { HasShowed = true; }
    void UpdateRemainTime() { --RemainTime; }
};

// The reply of GET promotion: its "data" array, in reply order.
class PromotionListData {
public:
    explicit PromotionListData(const nlohmann::json& data);

    std::vector<PromotionPackage> Items;
};

} // namespace Com::Ombrix::WebService::Promotion
