#pragma once

#include "platform/base/Event.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Avatar {

// The reply of GET avatar/me: the player's own avatar.
class AvatarAccount {
public:
    explicit AvatarAccount(const nlohmann::json& data);

    // Path of the avatar picture on the image host.
    std::string Image;
    bool HasAvatar = false;
};

// One bot or administrator picture.
class AvatarBot {
public:
    explicit AvatarBot(const nlohmann::json& data);

    // The id the game server gives a bot seat.
    int Id = 0;
    // An AvatarManager::AvatarBotType value.
    int Type = 0;
    std::string Image;
};

// The reply of GET avatar/default/bot, in reply order.
class AvatarBotList {
public:
    explicit AvatarBotList(const nlohmann::json& data);

    std::vector<AvatarBot> Avatars;
};

// One layer image of one colour of an item.
class AvatarItemImage {
public:
    explicit AvatarItemImage(const nlohmann::json& data);

    int Id = 0;
    // Empty when the server gives none.
    std::string Color;
    // Pictures stack the images highest layer first.
    int Layer = 0;
    std::string Image;
};

// What the shop's items and the owned items share: the item's colours, each a stack of images, and
// the colour it is shown in.
class BaseAvatarItem {
public:
    virtual ~BaseAvatarItem() = default;
    // An independent copy, in the source's current colour.
    BaseAvatarItem(const BaseAvatarItem& avatar) = default;
    BaseAvatarItem& operator=(const BaseAvatarItem&) = default;

    int Id = 0;
    int CategoryId = 0;
    std::string Name;
    // The distinct colours, in ascending text order; images without a colour come under "".
    std::vector<std::string> Colors;
    // The images of each colour, in reply order.
    std::map<std::string, std::vector<AvatarItemImage>> ImageColors;
    // The first of Colors; empty for an item without images.
    std::string DefaultColor;

    // The colour last set when the item has it, else DefaultColor.
    const std::string& CurrentColor() const;
    // A colour the item does not have (or the empty text) selects DefaultColor.
    void SetCurrentColor(const std::string& color);
    void SetColor(const std::string& color) { SetCurrentColor(color); }

    // A copy of the images of the current colour.
    std::vector<AvatarItemImage> GetImages() const;

protected:
    // Reads "id", "categoryId", "name" and "images".
    explicit BaseAvatarItem(const nlohmann::json& object);

private:
    std::string _currentColor;
};

// An item on sale in the shop.
class AvatarItem : public BaseAvatarItem {
public:
    explicit AvatarItem(const nlohmann::json& data);

    // In chips.
    int Price = 0;
    int TotalSale = 0;
    // 0 or less: no limit.
    int LimitSale = 0;
    bool IsNew = false;
    bool OutOfStock = false;

    // Only an item with a sale limit can sell out: it is then marked as sold up to the limit.
    void SetOutOfStock(bool outOfStock);
};

// The reply of GET avatar/item/{category}: the category's items in the order asked for.
class AvatarItemList {
public:
    explicit AvatarItemList(const nlohmann::json& data);

    int CategoryId = 0;
    std::vector<AvatarItem> Items;
};

// An item the player owns.
class AvatarBoughtItem : public BaseAvatarItem {
public:
    // Shown in "selectedColor", or in its default colour when it has no such colour.
    explicit AvatarBoughtItem(const nlohmann::json& data);
    // A copy that is not worn.
    explicit AvatarBoughtItem(const BaseAvatarItem& avatar);
    // A copy worn in `selectedColor`.
    AvatarBoughtItem(const BaseAvatarItem& avatar, std::string selectedColor);

    // Empty when the item is not worn.
    std::string SelectedColor;
    bool IsSelected = false;
};

// The reply of GET avatar/bought, in reply order.
class AvatarBoughtItemList {
public:
    explicit AvatarBoughtItemList(const nlohmann::json& data);

    std::vector<AvatarBoughtItem> Items;
};

// A ready-made starting avatar.
class AvatarDefault {
public:
    explicit AvatarDefault(const nlohmann::json& data);

    // Sent back in the path avatar/default/{id} to choose it.
    int Id = 0;
    int Gender = 0;
    std::string Image;
};

// The reply of GET avatar/default, in reply order.
class AvatarDefaultList {
public:
    explicit AvatarDefaultList(const nlohmann::json& data);

    std::vector<AvatarDefault> Avatars;
};

// Another player's picture.
class AvatarPlayer {
public:
    // Without "hasAvatar", an account has an avatar exactly when its image is not empty.
    explicit AvatarPlayer(const nlohmann::json& data);
    AvatarPlayer(int accountId, std::string image) : AccountId(accountId), Image(std::move(image)) {}

    int AccountId = 0;
    // May be empty.
    std::string Image;
    bool HasAvatar = false;
};

// The reply of GET avatar, in reply order.
class AvatarPlayerList {
public:
    explicit AvatarPlayerList(const nlohmann::json& data);

    std::vector<AvatarPlayer> Items;
};

// The reply of GET avatar/stats.
class AvatarStatistic {
public:
    explicit AvatarStatistic(const nlohmann::json& data);

    // Chips spent on avatar items.
    int Spent = 0;
};

// The outcome of a purchase.
struct BoughtStatus {
    static constexpr int Complete = 0;
    // Reply code 665.
    static constexpr int OutOfStock = 1;
    // Reply code 666.
    static constexpr int NotEnoughChip = 2;
};

struct AvatarAccountLoadedArgs : Base::EventArgs {
    explicit AvatarAccountLoadedArgs(std::string avatar) : Avatar(std::move(avatar)) {}
    // The own picture path; empty when the load failed.
    std::string Avatar;
};

struct LoadAvatarItemsArgs : Base::EventArgs {
    LoadAvatarItemsArgs(std::vector<std::shared_ptr<AvatarItem>> items, int categoryId, int total)
        : Items(std::move(items)), CategoryId(categoryId), Total(total) {}
    std::vector<std::shared_ptr<AvatarItem>> Items;
    int CategoryId;
    // How many items the category has on sale.
    int Total;
};

struct BoughtArgs : Base::EventArgs {
    BoughtArgs(int status, std::string items) : Status(status), Items(std::move(items)) {}
    // A BoughtStatus value, or -1 for any other failure.
    int Status;
    // The reply's data as text; empty when it carries none.
    std::string Items;
};

// A category whose colour changed.
struct ChangeCategoryColorArgs : Base::EventArgs {
    ChangeCategoryColorArgs(int categoryId, std::string color) : CategoryId(categoryId), Color(std::move(color)) {}
    int CategoryId;
    std::string Color;
};

} // namespace Com::Ombrix::WebService::Avatar
