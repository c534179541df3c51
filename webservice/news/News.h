#pragma once

#include "platform/base/DateTime.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::News {

// One news item of the inbox. Texts the server sends as null read as empty.
class News {
public:
    explicit News(const nlohmann::json& data);

    int Id = 0;
    std::string Title;
    std::string Summary;
    // The full text of the news popup; without it, opening the item follows Target.
    std::string Content;
    std::string Image;
    std::string Thumbnail;
    // "popup:<PopupName>" or "link:<address>".
    std::string Target;
    // Local time; none when the server sends 0.
    std::optional<Base::DateTime> StartTime;
    std::optional<Base::DateTime> EndTime;
    bool HasRead = false;

    void MarkAsRead() { HasRead = true; }
};

// The "data" of GET news.
struct NewsList {
    explicit NewsList(const nlohmann::json& data);

    std::vector<News> ListNews;
};

struct ReadNewsEventArgs {
    int NewsId = 0;
};

} // namespace Com::Ombrix::WebService::News
