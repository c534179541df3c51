/*
 * Builds the avatar records from the server's JSON, each constructor reading its own fields and
 * the list records building one element per entry. The shared item base groups its images by
 * colour and keeps a current colour, which decides the images GetImages returns. Shop items add
 * stock figures to it, and owned items add the worn colour.
 */
#include "webservice/meta/avatar/AvatarRecords.h"

#include "webservice/meta/avatar/AvatarJson.h"

#include <algorithm>

namespace Com::Ombrix::WebService::Avatar {

using Detail::Flag;
using Detail::RecordList;
using Detail::Required;

AvatarAccount::AvatarAccount(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Image = JsonRecord::Text(object, "image");
    HasAvatar = Flag(object, "hasAvatar");
}

AvatarBot::AvatarBot(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Type = JsonRecord::Int(object, "type");
    Image = JsonRecord::Text(object, "image");
}

AvatarBotList::AvatarBotList(const nlohmann::json& data) : Avatars(RecordList<AvatarBot>(data, "data")) {}

AvatarItemImage::AvatarItemImage(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    // An image without a colour is filed under the empty one rather than refused.
    if (const auto color = object.find("color"); color != object.end()) Color = JsonRecord::ToText(*color, "color");
    Layer = JsonRecord::Int(object, "layer");
    Image = JsonRecord::Text(object, "image");
}

BaseAvatarItem::BaseAvatarItem(const nlohmann::json& object) {
    Id = JsonRecord::Int(object, "id");
    CategoryId = JsonRecord::Int(object, "categoryId");
    Name = JsonRecord::Text(object, "name");
    for (auto& image : RecordList<AvatarItemImage>(Required(object, "images"), "images")) {
        // Groups the images by colour, and `added` is true only for the first of each. Images in
        // red, blue, red give two under "red", one under "blue", and each colour once in Colors.
        auto [list, added] = ImageColors.try_emplace(image.Color);
        if (added) Colors.push_back(image.Color);
        // The move comes last because the lines above still read the image's colour.
        list->second.push_back(std::move(image));
    }
    // Sorting makes the default independent of the order of the images: with "red" and "blue" it
    // is "blue". Images without a colour sort first, so the empty colour becomes the default when
    // present.
    std::sort(Colors.begin(), Colors.end());
    if (!Colors.empty()) {
        DefaultColor = Colors.front();
        _currentColor = DefaultColor;
    }
}

// The stored colour is checked on every call, so the result has images whenever the item has any.
// It is a reference into the item and must not outlive it.
const std::string& BaseAvatarItem::CurrentColor() const {
    return ImageColors.contains(_currentColor) ? _currentColor : DefaultColor;
}

// An unknown colour is not an error; it selects the default.
void BaseAvatarItem::SetCurrentColor(const std::string& color) {
    _currentColor = color.empty() || !ImageColors.contains(color) ? DefaultColor : color;
}

// Returns a copy, which callers may sort or extend without changing the item.
std::vector<AvatarItemImage> BaseAvatarItem::GetImages() const {
    const auto images = ImageColors.find(CurrentColor());
    return images == ImageColors.end() ? std::vector<AvatarItemImage>{} : images->second;
}

AvatarItem::AvatarItem(const nlohmann::json& data) : BaseAvatarItem(JsonRecord::Object(data)) {
    Price = JsonRecord::Int(data, "price");
    TotalSale = JsonRecord::Int(data, "totalSale");
    LimitSale = JsonRecord::Int(data, "limitSale");
    IsNew = Flag(data, "isNew");
    // A limit of zero or less means unlimited: 100 sold of 100 is out of stock, 500 sold with
    // limit 0 is not.
    OutOfStock = LimitSale > 0 && TotalSale >= LimitSale;
}

void AvatarItem::SetOutOfStock(bool outOfStock) {
    // An item without a limit cannot run out, as in the constructor.
    if (LimitSale <= 0) return;
    TotalSale = LimitSale;
    OutOfStock = outOfStock;
}

AvatarItemList::AvatarItemList(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    CategoryId = JsonRecord::Int(object, "categoryId");
    Items = RecordList<AvatarItem>(Required(object, "list"), "list");
}

AvatarBoughtItem::AvatarBoughtItem(const nlohmann::json& data) : BaseAvatarItem(JsonRecord::Object(data)) {
    SelectedColor = JsonRecord::Text(data, "selectedColor");
    // Being worn is not a field of its own here: an item counts as worn when the server names a
    // colour for it.
    IsSelected = !SelectedColor.empty();
    // SelectedColor keeps the server's text even when no image has it. With "green" selected, no
    // green images and "blue" as default, CurrentColor gives "blue".
    SetCurrentColor(SelectedColor);
}

AvatarBoughtItem::AvatarBoughtItem(const BaseAvatarItem& avatar) : BaseAvatarItem(avatar) {}

AvatarBoughtItem::AvatarBoughtItem(const BaseAvatarItem& avatar, std::string selectedColor)
    : BaseAvatarItem(avatar), SelectedColor(std::move(selectedColor)), IsSelected(true) {
    // Reads the member, because the parameter has already been moved from.
    SetCurrentColor(SelectedColor);
}

AvatarBoughtItemList::AvatarBoughtItemList(const nlohmann::json& data)
    : Items(RecordList<AvatarBoughtItem>(data, "data")) {}

AvatarDefault::AvatarDefault(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Gender = JsonRecord::Int(object, "gender");
    Image = JsonRecord::Text(object, "image");
}

AvatarDefaultList::AvatarDefaultList(const nlohmann::json& data) : Avatars(RecordList<AvatarDefault>(data, "data")) {}

AvatarPlayer::AvatarPlayer(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = JsonRecord::Int(object, "accountId");
    Image = JsonRecord::Text(object, "image");
    const auto hasAvatar = object.find("hasAvatar");
    // When the flag is absent, a picture path stands in for it: a non-empty image counts as having
    // an avatar.
    HasAvatar = hasAvatar == object.end() ? !Image.empty() : Detail::ToFlag(*hasAvatar, "hasAvatar");
}

AvatarPlayerList::AvatarPlayerList(const nlohmann::json& data) : Items(RecordList<AvatarPlayer>(data, "data")) {}

AvatarStatistic::AvatarStatistic(const nlohmann::json& data)
    : Spent(JsonRecord::Int(JsonRecord::Object(data), "spent")) {}

} // namespace Com::Ombrix::WebService::Avatar
