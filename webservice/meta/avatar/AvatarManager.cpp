/*
 * Sends requests to the avatar service and turns the replies into state and events: a Load method
 * or command passes a callback that captures `this`, and an On… handler updates the fields and
 * then raises the event. The manager must therefore exist when a reply arrives. Loads build on
 * each other: the gender reply asks for the categories, and the categories must be in before the
 * owned items, whose colours and body layers are looked up through them. Colour edits go through
 * `_categoryColor` to the body layers, and the picture URLs are assembled from those layers.
 */
#include "webservice/meta/avatar/AvatarManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Com::Ombrix::WebService::Avatar {

namespace {

// The "data" of a refused reply as text (the reply converts data for code 200 only): a text as it
// stands, a list of ids joined by ",", anything else empty.
std::string RefusedDataText(const Response& response) {
    if (!response.RawData) return {};
    // With exceptions turned off, malformed text parses to a discarded value, which fails the
    // object test below and gives the empty text.
    const nlohmann::json body = nlohmann::json::parse(*response.RawData, nullptr, false);
    if (!body.is_object()) return {};
    const auto data = body.find("data");
    if (data == body.end()) return {};
    if (data->is_string()) return data->get<std::string>();
    if (!data->is_array()) return {};
    std::string joined;
    for (const auto& id : *data) {
        // Entries that are not whole numbers are skipped without leaving a gap: [12, "x", 7]
        // becomes "12,7".
        if (!id.is_number_integer()) continue;
        if (!joined.empty()) joined += ',';
        joined += std::to_string(id.get<long long>());
    }
    return joined;
}

// Folds a refused reply and a null from DataAs into one null, so a handler needs a single test
// before it touches its state.
template <class Record>
const Record* Ok(const Response& response) {
    return response.Code == ResponseCode::Ok ? response.DataAs<Record>() : nullptr;
}

// The unworn copy: AvatarBoughtItem's own copy constructor would keep the worn colour.
std::shared_ptr<AvatarBoughtItem> UnwornCopy(const BaseAvatarItem& avatar) {
    // Goes through the constructor taking the base class, which copies the images and the current
    // colour but sets neither SelectedColor nor IsSelected.
    return std::make_shared<AvatarBoughtItem>(avatar);
}

// Read again for every URL, so a changed configuration takes effect at once. Throws when there is
// no configuration yet, so URLs can be built only after start-up.
std::string ImageHost() {
    const auto& assets = Core::GlobalManager::assetConfig();
    if (!assets) throw std::logic_error("AvatarManager: no asset configuration before start-up");
    return assets->ImageHost();
}

// Highest layer first; images of one layer keep their order.
void SortByLayer(std::vector<AvatarItemImage>& images) {
    std::stable_sort(images.begin(), images.end(),
                     [](const AvatarItemImage& a, const AvatarItemImage& b) { return a.Layer > b.Layer; });
}

// Works in turns with the static GetCategory: this walks a list, that one tests a node and passes
// its children back here. A parent is tested before its children, and the first match wins.
const AvatarCategory* Search(const std::vector<AvatarCategory>& categories, int categoryId) {
    for (const auto& category : categories)
        if (const auto* found = AvatarManager::GetCategory(category, categoryId)) return found;
    return nullptr;
}

} // namespace

// `_service` is still empty at this point; the lambda reads it only when the cache asks for
// pictures. It keeps the manager's address, so the manager has to stay where it was built.
AvatarManager::AvatarManager()
    : UrlCache([this](const std::vector<int>& accountIds, WSManager::Action callback) {
          GetAvatarImages(accountIds, std::move(callback));
      }) {}

// Gives the container the member to fill. Loads and commands go through `_service` without a null
// test, so it must be set before Initialize.
void AvatarManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AvatarManager::_service); }

// The requests do not wait for each other, so their replies may come in any order. The owned items
// are not requested here; that takes a call to LoadAvatarBoughtItems once the categories are in.
void AvatarManager::Initialize() {
    LoadAvatar();
    LoadGender();
    LoadBotAvatar();
    UrlCache.Initialize();
}

void AvatarManager::Dispose() {
    ClearCache();
    UrlCache.Dispose();
    _listAvatarDefault.clear();
    // Ends the life of every category pointer handed out by GetCategory or FindCategoryById.
    ListAvatarCategories.clear();
    _defaultAvatarLayer.clear();
    _boughtItems.clear();
    _skinColors.clear();
    _categoryColor.clear();
}

// ---- Loading and refreshing ----

void AvatarManager::LoadAvatar() {
    _service->LoadAvatar([this](const Response& r) { OnAvatarLoaded(r); });
}

void AvatarManager::OnAvatarLoaded(const Response& response) {
    if (const auto* account = Ok<AvatarAccount>(response)) {
        _avatar = account->Image;
        _hasAvatar = account->HasAvatar;
    } else {
        // A failed load drops the earlier picture instead of keeping it, and the event below then
        // carries an empty path.
        _avatar.clear();
        _hasAvatar = false;
    }
    AvatarLoadedHandler.Raise(this, AvatarAccountLoadedArgs(_avatar));
}

void AvatarManager::LoadGender() {
    _service->GetGender([this](const Response& r) { OnGenderLoaded(r); });
}

void AvatarManager::UpdatePurchasedItems() { LoadGender(); }

void AvatarManager::OnGenderLoaded(const Response& response) {
    const auto* gender = Ok<int>(response);
    // A failed load keeps both genders and asks for no categories, so neither of the events that
    // usually follow is raised.
    if (!gender) return;
    SetGender(*gender);
    // Set after SetGender, so a listener run by UpdateGenderHandler still compares with the
    // previously built gender when it calls CheckChangeGender.
    _originalGender = _gender;
}

void AvatarManager::SetGender(int gender) {
    // Stored before the event, so that listeners reading Gender() get the new value.
    _gender = gender;
    UpdateGenderHandler.Raise(this, gender);
    LoadAvatarCategories(gender);
}

// Unlike SetGender this does not raise UpdateGenderHandler; listeners learn of the change through
// UpdateCategoriesHandler when the categories arrive.
void AvatarManager::ResetGender() {
    if (_gender == _originalGender) return;
    _gender = _originalGender;
    LoadAvatarCategories(_gender);
}

void AvatarManager::LoadAvatarCategories(int gender) {
    _service->GetCategories(gender, [this](const Response& r) { OnCategoriesLoaded(r); });
}

void AvatarManager::OnCategoriesLoaded(const Response& response) {
    if (const auto* list = Ok<AvatarCategoryList>(response)) {
        ListAvatarCategories = list->Categories;
        for (const auto& top : ListAvatarCategories)
            for (const auto& sub : top.SubCategory) {
                if (sub.IsBody) _bodyCategoryIds.push_back(sub.Id);
                // Gives each sub-category an entry without touching one that exists: a category
                // already at "red" stays "red", a new one starts empty. The entry matters in
                // itself, since OnBoughtItemsLoaded stores colours only where it finds one.
                _categoryColor.try_emplace(sub.Id);
            }
    }
    UpdateCategoriesHandler.Raise(this);
}

void AvatarManager::LoadAvatarBoughtItems(WSManager::Action callback) {
    // The caller's callback runs after the lists are rebuilt, so it can already query the new
    // items. After a refused reply it runs too, with the old lists still in place.
    _service->GetBoughtItems(_gender, [this, callback = std::move(callback)](const Response& response) {
        OnBoughtItemsLoaded(response);
        if (callback) callback(response);
    });
}

void AvatarManager::OnBoughtItemsLoaded(const Response& response) {
    const auto* list = Ok<AvatarBoughtItemList>(response);
    // Nothing is cleared before the reply is known to be good, so a failed load leaves the
    // wardrobe as it was.
    if (!list) return;
    _boughtItems.clear();
    _defaultAvatarLayer.clear();
    _skinColors.clear();
    _equippedAvatars.clear();
    bool bodyFound = false;
    for (const auto& record : list->Items) {
        // The owned list and the worn list share this one object, so a change made through either
        // shows in both.
        auto item = std::make_shared<AvatarBoughtItem>(record);
        _boughtItems.push_back(item);
        if (!item->IsSelected) continue;
        const auto color = _categoryColor.find(item->CategoryId);
        // Uses CurrentColor and not the server's selected colour, because it falls back to the
        // default when the item has no images in the selected one.
        if (color != _categoryColor.end()) color->second = item->CurrentColor();
        if (const auto* category = GetCategory(item->CategoryId); category && category->IsBody) {
            // Only the first worn body item decides the skin colour and the colours on offer;
            // later ones just add their layer.
            if (!bodyFound) {
                bodyFound = true;
                if (color != _categoryColor.end()) {
                    _currentSkinColor = color->second;
                    _originalSkinColor = color->second;
                }
                _skinColors = item->Colors;
            }
            // A copy, because SetDefaultLayerColor recolours the layers and must not reach the
            // worn item.
            _defaultAvatarLayer.push_back(UnwornCopy(*item));
        }
        _equippedAvatars.push_back(item);
    }
    // Runs after the loop, when the worn list is complete, since the editable copies are made from
    // it as a whole.
    AddCustomizableItems(_equippedAvatars);
}

void AvatarManager::LoadAvatarItems(int categoryId, AvatarOrderBy orderBy) {
    if (const auto cached = _shopAvatarItems.find(categoryId); cached != _shopAvatarItems.end()) {
        // Copied out of the cache, so the list survives a handler that calls ClearCache. The items
        // themselves are shared with the cache. On this path `orderBy` has no effect.
        const ShopItems items = cached->second;
        LoadAvatarItemsHandler.Raise(this, LoadAvatarItemsArgs(items, categoryId, static_cast<int>(items.size())));
        return;
    }
    LoadShopItems(categoryId, orderBy);
}

void AvatarManager::LoadAvatarItems(int categoryId, int offset, int limit, AvatarOrderBy orderBy) {
    const auto cached = _shopAvatarItems.find(categoryId);
    if (cached == _shopAvatarItems.end()) {
        LoadShopItems(categoryId, orderBy);
        return;
    }
    // A reference into the cache that a handler could end by clearing it, so the page and the
    // count are both taken before the event is raised.
    const ShopItems& all = cached->second;
    const auto count = static_cast<std::int64_t>(all.size());
    ShopItems page;
    // A negative offset or limit asks for nothing rather than for items before the first.
    if (offset >= 0 && limit > 0 && offset < count) {
        // The end is cut to the list and summed in 64 bits, so a huge limit cannot overflow. With
        // 10 items, offset 8 and limit 5, the end is min(10, 13) = 10 and the page holds the last
        // two; the event still reports 10 as the total.
        const auto end = std::min<std::int64_t>(count, std::int64_t{offset} + limit);
        page.assign(all.begin() + offset, all.begin() + static_cast<std::ptrdiff_t>(end));
    }
    LoadAvatarItemsHandler.Raise(this, LoadAvatarItemsArgs(std::move(page), categoryId, static_cast<int>(count)));
}

void AvatarManager::LoadShopItems(int categoryId, AvatarOrderBy orderBy) {
    _service->GetItems(categoryId, static_cast<int>(orderBy), _gender, [this](const Response& r) { OnItemsLoaded(r); });
}

void AvatarManager::OnItemsLoaded(const Response& response) {
    const auto* list = Ok<AvatarItemList>(response);
    if (!list) return;
    ShopItems items;
    items.reserve(list->Items.size());
    for (const auto& record : list->Items) items.push_back(std::make_shared<AvatarItem>(record));
    // Filed under the category named in the reply, not the one requested, so replies that overtake
    // each other still land in the right place.
    _shopAvatarItems[list->CategoryId] = items;
    LoadAvatarItemsHandler.Raise(this, LoadAvatarItemsArgs(items, list->CategoryId, static_cast<int>(items.size())));
}

void AvatarManager::ClearCache() { _shopAvatarItems.clear(); }

void AvatarManager::LoadBotAvatar() {
    _service->LoadBotAvatar([this](const Response& response) {
        // A failed load keeps the earlier bot list.
        if (const auto* list = Ok<AvatarBotList>(response)) _listAvatarDefault = list->Avatars;
    });
}

void AvatarManager::LoadDefaultAvatar() {
    _service->GetDefaultAvatar([this](const Response& response) {
        if (const auto* list = Ok<AvatarDefaultList>(response)) DefaultAvatarLoadedHandler.Raise(this, *list);
    });
}

void AvatarManager::SetDefaultAvatar(int id) {
    _service->SetDefaultAvatar(id, [this](const Response& r) { OnDefaultAvatarSet(r); });
}

void AvatarManager::OnDefaultAvatarSet(const Response& response) {
    const bool success = response.Code == ResponseCode::Ok;
    SetDefaultAvatarHandler.Raise(this, success);
    // The new starting avatar may have another gender, so the gender is fetched again, and the
    // categories after it. Listeners hear of the success first.
    if (success) LoadGender();
}

void AvatarManager::GetAvatarImages(const std::vector<int>& accountIds, WSManager::Action callback) {
    _service->GetAvatarImages(accountIds, std::move(callback));
}

// ---- Commands ----

void AvatarManager::Buy(const ShopItems& avatars, WSManager::Action) {
    std::vector<int> itemIds;
    itemIds.reserve(avatars.size());
    for (const auto& avatar : avatars) itemIds.push_back(avatar->Id);
    _service->Buy(_gender, itemIds, [this, avatars](const Response& r) { OnBought(avatars, r); });
}

void AvatarManager::OnBought(const ShopItems& avatars, const Response& response) {
    const auto* data = response.DataAs<std::string>();
    const std::string text = data ? *data : std::string();
    if (response.Code != ResponseCode::Ok) {
        // Two refusals have their own status; any other code is reported as -1. The text comes
        // from the raw reply, because `data` is converted only for code 200.
        const int status = response.Code == ResponseCode::OutOfStock      ? BoughtStatus::OutOfStock
                           : response.Code == ResponseCode::NotEnoughChip ? BoughtStatus::NotEnoughChip
                                                                          : -1;
        AvatarBoughtHandler.Raise(this, BoughtArgs(status, RefusedDataText(response)));
        return;
    }
    // The items as they are now: the shop may have recoloured them while the purchase was under way.
    for (const auto& avatar : avatars) {
        // Added before its event, so HasBoughtItem is already true for this id in the handler. In
        // a purchase of 7 and 9, the handler for 7 runs while 9 is not yet listed.
        _boughtItems.push_back(UnwornCopy(*avatar));
        BuyAvatarItemHandler.Raise(this, avatar->Id);
    }
    AvatarBoughtHandler.Raise(this, BoughtArgs(BoughtStatus::Complete, text));
}

// Ids and colours are parallel lists: item 4 in "red" and item 9 in "blue" give {4, 9} and {"red",
// "blue"}. The worn copies are made now and travel with the request, so recolouring an item before
// the reply does not change what OnBuilt stores.
void AvatarManager::Build(const Items& avatars) {
    std::vector<int> itemIds;
    std::vector<std::string> colors;
    BoughtItems wear;
    for (const auto& avatar : avatars) {
        itemIds.push_back(avatar->Id);
        colors.push_back(avatar->CurrentColor());
        wear.push_back(std::make_shared<AvatarBoughtItem>(*avatar, avatar->CurrentColor()));
    }
    _service->Build(std::move(wear), _gender, itemIds, colors, [this](const Response& r) { OnBuilt(r); });
}

void AvatarManager::OnBuilt(const Response& response) {
    // A refusal keeps the edits and the previously built state, so the player can try again or
    // reset.
    if (response.Code != ResponseCode::Ok) {
        AvatarBuildFailedHandler.Raise(this);
        return;
    }
    // From here CheckChangeGender and IsSkinColorChanged report no change.
    _originalGender = _gender;
    _originalSkinColor = _currentSkinColor;
    // Takes the copies that Build sent along; without them the worn list stays as it is.
    if (const auto wear = response.ForwardData.Get<BoughtItems>()) _equippedAvatars = *wear;
    AddCustomizableItems(_equippedAvatars);
    // Fetches the picture of the new outfit. It arrives through AvatarLoadedHandler, separately
    // from AvatarBuiltHandler below.
    LoadAvatar();
    AvatarBuiltHandler.Raise(this);
}

// ---- Colours and layers ----

std::string AvatarManager::GetAvatarCategoryColor(int categoryId) const {
    const auto color = _categoryColor.find(categoryId);
    return color == _categoryColor.end() ? std::string() : color->second;
}

void AvatarManager::SetCategoryColor(int categoryId, const std::string& color) {
    if (std::find(_bodyCategoryIds.begin(), _bodyCategoryIds.end(), categoryId) != _bodyCategoryIds.end())
        ChangeSkinColor(color);
    else
        ChangeCategoryColor(categoryId, color);
}

void AvatarManager::ChangeSkinColor(const std::string& color) {
    // Setting the same colour again is silent. An unset skin colour equals no text, not even the
    // empty one, so it always goes on.
    if (_currentSkinColor == color) return;
    // All body categories share one skin colour. This must come before SetDefaultLayerColor, which
    // reads the colours from this map.
    for (const int id : _bodyCategoryIds) _categoryColor[id] = color;
    SetDefaultLayerColor();
    _currentSkinColor = color;
    ChangeSkinColorHandler.Raise(this, color);
}

void AvatarManager::ChangeCategoryColor(int categoryId, const std::string& color) {
    // A category without an entry reads as empty, so giving it the empty colour does nothing and
    // adds no entry.
    if (GetAvatarCategoryColor(categoryId) == color) return;
    _categoryColor[categoryId] = color;
    ChangeCategoryColorHandler.Raise(this, ChangeCategoryColorArgs(categoryId, color));
}

void AvatarManager::SetDefaultLayerColor() {
    for (const auto& layer : _defaultAvatarLayer)
        if (const auto color = _categoryColor.find(layer->CategoryId); color != _categoryColor.end())
            layer->SetCurrentColor(color->second);
}

void AvatarManager::ResetAvatarColor() {
    // Emptied first, so only categories with a worn item get a colour back. If 5 was edited to
    // "blue" over a worn "red" item and 6 to "green" with nothing worn, 5 returns to "red" and 6
    // reads as empty.
    _categoryColor.clear();
    for (const auto& item : _equippedAvatars) {
        if (const auto* category = GetCategory(item->CategoryId); category && category->IsBody)
            // A copy, not the worn item: a later skin change recolours the layers and must leave
            // the built avatar as it was built.
            ChangeDefaultAvatarLayer(UnwornCopy(*item));
        _categoryColor[item->CategoryId] = item->CurrentColor();
    }
    AddCustomizableItems(_equippedAvatars);
    DefaultLayerChangedHandler.Raise(this);
    _currentSkinColor = _originalSkinColor;
}

void AvatarManager::ChangeDefaultAvatarLayer(const std::shared_ptr<BaseAvatarItem>& avatar) {
    // Searches from the back, so the last layer of the category is the one replaced.
    for (auto layer = _defaultAvatarLayer.rbegin(); layer != _defaultAvatarLayer.rend(); ++layer) {
        if ((*layer)->CategoryId != avatar->CategoryId) continue;
        // The base of the next reverse iterator points at the same element going forward, as erase
        // needs. The new layer goes to the end: replacing 3 in {3, 4} gives {4, 3}. Erasing
        // invalidates the loop's iterator, hence the return.
        _defaultAvatarLayer.erase(std::next(layer).base());
        _defaultAvatarLayer.push_back(avatar);
        return;
    }
}

// Replaces the whole list rather than extending it. Lists returned earlier by EquippedAvatars keep
// the old copies, and recolouring those no longer reaches the manager.
void AvatarManager::AddCustomizableItems(const BoughtItems& items) {
    BoughtItems copies;
    copies.reserve(items.size());
    for (const auto& item : items) copies.push_back(UnwornCopy(*item));
    _customizableItems = std::move(copies);
}

// ---- Queries ----

const AvatarCategory* AvatarManager::GetCategory(int categoryId) const {
    return Search(ListAvatarCategories, categoryId);
}

const AvatarCategory* AvatarManager::GetCategory(const AvatarCategory& category, int categoryId) {
    if (category.Id == categoryId) return &category;
    return Search(category.SubCategory, categoryId);
}

const AvatarCategory* AvatarManager::FindCategoryById(int id) const {
    for (const auto& top : ListAvatarCategories) {
        if (top.Id == id) return &top;
        for (const auto& sub : top.SubCategory)
            if (sub.Id == id) return &sub;
    }
    return nullptr;
}

// False for an unknown id, and also for a category below the second level, which GetCategory would
// find but FindCategoryById does not.
bool AvatarManager::IsRequiredCategory(int categoryId) const {
    const auto* category = FindCategoryById(categoryId);
    return category && category->IsRequired;
}

bool AvatarManager::IsBodyItem(const BaseAvatarItem& avatar) const {
    const auto* category = GetCategory(avatar.CategoryId);
    return category && category->IsBody;
}

bool AvatarManager::HasBoughtItem(int itemId) const {
    return std::any_of(_boughtItems.begin(), _boughtItems.end(), [itemId](const auto& item) { return item->Id == itemId; });
}

bool AvatarManager::HasSelectItem(int id) const { return GetEquippedItemById(id) != nullptr; }

// Returns the worn item itself, not a copy as GetEquippedItemByCategoryId does. Recolouring it
// would change what CheckChangeAvatar compares with.
std::shared_ptr<AvatarBoughtItem> AvatarManager::GetEquippedItemById(int id) const {
    const auto found =
        std::find_if(_equippedAvatars.begin(), _equippedAvatars.end(), [id](const auto& item) { return item->Id == id; });
    return found == _equippedAvatars.end() ? nullptr : *found;
}

std::shared_ptr<AvatarBoughtItem> AvatarManager::GetEquippedItemByCategoryId(int categoryId) const {
    if (!IsRequiredCategory(categoryId)) return nullptr;
    for (const auto& item : _equippedAvatars)
        if (item->CategoryId == categoryId) return UnwornCopy(*item);
    return nullptr;
}

// Order does not count. Equal sizes and a match for each selected item mean the same outfit,
// provided the selected ids are distinct. Against worn {4 red, 9 blue}, {9 blue, 4 red} is
// unchanged and {4 red, 9 green} is changed.
bool AvatarManager::CheckChangeAvatar(const Items& selectedAvatars) const {
    if (selectedAvatars.size() != _equippedAvatars.size()) return true;
    for (const auto& selected : selectedAvatars) {
        const auto worn = GetEquippedItemById(selected->Id);
        if (!worn || worn->CurrentColor() != selected->CurrentColor()) return true;
    }
    return false;
}

// The pointer leads into the bot list and ends with its next load or Dispose. As -1 always means
// the administrator, a bot entry with that id cannot be found.
const AvatarBot* AvatarManager::GetBotAvatar(int id) const {
    for (const auto& bot : _listAvatarDefault)
        if (id == -1 ? bot.Type == AvatarBotType::Admin : bot.Type == AvatarBotType::Bot && bot.Id == id) return &bot;
    return nullptr;
}

// The path as the server sent it, without the image host in front.
std::string AvatarManager::GetBotAvatarUrl(int botId) const {
    const auto* bot = GetBotAvatar(botId);
    return bot ? bot->Image : std::string();
}

// ---- Picture URLs ----

std::string AvatarManager::ImageOption(int width, int height) {
    return "w_" + std::to_string(width) + ",h_" + std::to_string(height);
}

int AvatarManager::GetHeightByWidth(int width) {
    // Wide enough that no width overflows; the quotient is truncated as in 32-bit arithmetic.
    return static_cast<int>(std::int64_t{width} * 816 / 508);
}

std::string AvatarManager::GetCategoryImageUrl(const AvatarCategory& avatarCategory, int width, int height) {
    return ImageHost() + "/" + ImageOption(width, height) + "/" + avatarCategory.Image;
}

// "items/hat.png" becomes "l_hat"; a path without a slash is used whole.
std::string AvatarManager::GetOverlayTag(const std::string& url) {
    const auto slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return "l_" + Base::ReplaceAll(name, ".png", "");
}

std::string AvatarManager::ThumbAvatarItemsUrl(const std::vector<AvatarItemImage>& urls) {
    std::string joined;
    for (const auto& image : urls) {
        if (!joined.empty()) joined += '/';
        joined += GetOverlayTag(image.Image);
    }
    return joined;
}

std::string AvatarManager::GetAvatarItemImagesUrl(std::vector<AvatarItemImage>& avatarItems, int width, int height) {
    // Returns before ImageHost is called, so an empty list does not need the configuration.
    if (avatarItems.empty()) return {};
    SortByLayer(avatarItems);
    // The highest image appears twice, as the first tag and as the closing path. A hat above a
    // body at 100 by 160 gives host/w_100,h_160/l_hat/l_body/ and then the hat's path.
    return ImageHost() + "/" + ImageOption(width, height) + "/" + ThumbAvatarItemsUrl(avatarItems) + "/" +
           avatarItems.front().Image;
}

std::vector<std::string> AvatarManager::GetItemUrl(std::vector<AvatarItemImage>& avatarItems) {
    SortByLayer(avatarItems);
    std::vector<std::string> paths;
    paths.reserve(avatarItems.size());
    for (const auto& image : avatarItems) paths.push_back(image.Image);
    return paths;
}

std::string AvatarManager::GetThumbAvatarItemUrl(const BaseAvatarItem& avatarItem, int width, int) const {
    std::vector<AvatarItemImage> images = avatarItem.GetImages();
    for (const auto& layer : _defaultAvatarLayer) {
        // The item takes the place of the body layer of its own category, so that layer is left
        // out. With layers for 3 and 4, an item of category 3 is joined only by the images of 4.
        if (layer->CategoryId == avatarItem.CategoryId) continue;
        const auto layerImages = layer->GetImages();
        images.insert(images.end(), layerImages.begin(), layerImages.end());
    }
    if (images.empty()) return {};
    // The item's images were put in first and the sort is stable, so they stay ahead of body
    // images on the same layer.
    SortByLayer(images);
    return Base::Format("{0}/{1}/{2}/{3}", ImageHost(), ImageOption(width, GetHeightByWidth(width)),
                        ThumbAvatarItemsUrl(images), images.front().Image);
}

} // namespace Com::Ombrix::WebService::Avatar
