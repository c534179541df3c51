#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/meta/avatar/AvatarCategory.h"
#include "webservice/meta/avatar/AvatarRecords.h"
#include "webservice/meta/avatar/AvatarUrlCacheManager.h"
#include "webservice/meta/avatar/IAvatarService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Com::Ombrix::WebService::Avatar {

// The dressed-up avatar: the player's own picture, the model the avatar shop edits, the pictures
// of bots, the starting avatars and the cache of other players' pictures.
//
// The shop edits a working state (gender, skin colour, colour per category, editable copies of the
// worn items, the body layers under every thumbnail); a successful build commits it as the built
// avatar, and the resets go back to the built one.
class AvatarManager final : public IWSModule, public Core::IInjectable {
public:
    // Sent as "orderBy"; the server sorts.
    enum class AvatarOrderBy { New = 0, Bought = 1, Price = 2 };
    struct AvatarBotType {
        static constexpr int Bot = 1;
        static constexpr int Admin = 2;
    };

    using Items = std::vector<std::shared_ptr<BaseAvatarItem>>;
    using BoughtItems = std::vector<std::shared_ptr<AvatarBoughtItem>>;
    using ShopItems = std::vector<std::shared_ptr<AvatarItem>>;

    // Notifications, each raised with the manager as sender.

    // After every own-avatar reply, whatever its code.
    Base::Event<AvatarAccountLoadedArgs> AvatarLoadedHandler;
    // By SetGender, before the categories are asked for.
    Base::Event<int> UpdateGenderHandler;
    // After every category reply, whatever its code.
    Base::Event<> UpdateCategoriesHandler;
    Base::Event<LoadAvatarItemsArgs> LoadAvatarItemsHandler;
    Base::Event<std::string> ChangeSkinColorHandler;
    // A category other than a body one.
    Base::Event<ChangeCategoryColorArgs> ChangeCategoryColorHandler;
    // By ResetAvatarColor.
    Base::Event<> DefaultLayerChangedHandler;
    // Once per item of an accepted purchase, with its id.
    Base::Event<int> BuyAvatarItemHandler;
    // After every purchase reply.
    Base::Event<BoughtArgs> AvatarBoughtHandler;
    // After an accepted build.
    Base::Event<> AvatarBuiltHandler;
    // After a refused or failed build, so that a screen waiting for the build can let go.
    Base::Event<> AvatarBuildFailedHandler;
    // After an accepted load of the starting avatars; the manager keeps none of them.
    Base::Event<AvatarDefaultList> DefaultAvatarLoadedHandler;
    // After every reply to the choice of a starting avatar: whether it was accepted.
    Base::Event<bool> SetDefaultAvatarHandler;

    // The category tree of Gender, in server order; a failed load keeps the previous one.
    std::vector<AvatarCategory> ListAvatarCategories;
    // Other players' pictures, fetched through GetAvatarImages.
    Cache::AvatarUrlCacheManager UrlCache;

    AvatarManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // After every sign-in: the own avatar, the gender (and with it the categories) and the bot
    // pictures, then the picture cache starts.
    void Initialize() override;
    // The own avatar, the genders, the skin colours and the worn items stay until the next sign-in
    // reloads them; so do the cached pictures.
    void Dispose() override;

    // The own picture's path: empty until loaded and after a failed load.
    const std::string& Avatar() const { return _avatar; }
    bool HasAvatar() const { return _hasAvatar; }
    void SetAvatar(std::string avatar, bool hasAvatar) {
        _avatar = std::move(avatar);
        _hasAvatar = hasAvatar;
    }
    // The gender being dressed (0 female, 1 male).
    int Gender() const { return _gender; }
    // The skin colour being edited; empty when none.
    std::string CurrentSkinColors() const { return _currentSkinColor.value_or(std::string()); }
    void SetCurrentSkinColors(std::string color) { _currentSkinColor = std::move(color); }
    // A copy of the skin colours on offer: those of the first worn body item.
    std::vector<std::string> SkinColors() const { return _skinColors; }
    // A new list of the editable copies themselves: recolouring one recolours the manager's copy.
    BoughtItems EquippedAvatars() const { return _customizableItems; }

    // Loading and refreshing.
    void LoadAvatar();
    // The built avatar's gender becomes the one dressed, and its categories load.
    void LoadGender();
    // For the server's notice that the avatar changed: the same as LoadGender.
    void UpdatePurchasedItems();
    // Raises UpdateGenderHandler even when unchanged, then loads the gender's categories.
    void SetGender(int gender);
    // Back to the built avatar's gender, when it differs.
    void ResetGender();
    void LoadAvatarCategories(int gender);
    // Rebuilds the owned and worn items; then calls `callback` with the reply, whatever its code.
    // Needs the gender's categories: colours are kept only for categories they list.
    void LoadAvatarBoughtItems(WSManager::Action callback = nullptr);
    // Every shop item of a category, from the cache when it holds the category.
    void LoadAvatarItems(int categoryId, AvatarOrderBy orderBy);
    // A page of a category's shop items when the category is cached; else, once fetched, all of them.
    void LoadAvatarItems(int categoryId, int offset, int limit, AvatarOrderBy orderBy);
    // Forgets the fetched shop items, so that a new order is fetched.
    void ClearCache();
    void LoadBotAvatar();
    void LoadDefaultAvatar();
    void SetDefaultAvatar(int id);
    void GetAvatarImages(const std::vector<int>& accountIds, WSManager::Action callback);

    // Commands. A purchase neither dresses the avatar nor changes the chips: the outcome comes
    // only through BuyAvatarItemHandler and AvatarBoughtHandler, and `callback` is not called.
    void Buy(const ShopItems& avatars, WSManager::Action callback = nullptr);
    // Wears the items in their current colours.
    void Build(const Items& avatars);
    template <class T>
        requires(std::is_base_of_v<BaseAvatarItem, T> && !std::is_same_v<BaseAvatarItem, T>)
    void Build(const std::vector<std::shared_ptr<T>>& avatars) {
        Build(Items(avatars.begin(), avatars.end()));
    }

    // Editing colours and layers.
    // The empty text for a category without a colour.
    std::string GetAvatarCategoryColor(int categoryId) const;
    // A body category changes the skin colour.
    void SetCategoryColor(int categoryId, const std::string& color);
    void ChangeSkinColor(const std::string& color);
    void ChangeCategoryColor(int categoryId, const std::string& color);
    void SetDefaultLayerColor();
    // Back to the built avatar's colours and body layers; the skin colour goes back last, without
    // ChangeSkinColorHandler.
    void ResetAvatarColor();
    // Puts `avatar` itself in place of the body layer of its category; nothing when there is none.
    void ChangeDefaultAvatarLayer(const std::shared_ptr<BaseAvatarItem>& avatar);
    // Fresh, unworn copies of the items, in their current colours.
    void AddCustomizableItems(const BoughtItems& items);

    // Queries. A category pointer lives only until the tree is next loaded.
    // Depth first through every level.
    const AvatarCategory* GetCategory(int categoryId) const;
    static const AvatarCategory* GetCategory(const AvatarCategory& category, int categoryId);
    // The top categories and their direct sub-categories only.
    const AvatarCategory* FindCategoryById(int id) const;
    bool IsRequiredCategory(int categoryId) const;
    bool IsBodyItem(const BaseAvatarItem& avatar) const;
    bool HasBoughtItem(int itemId) const;
    // Among the built avatar's worn items.
    bool HasSelectItem(int id) const;
    std::shared_ptr<AvatarBoughtItem> GetEquippedItemById(int id) const;
    // A fresh copy of the worn item of a required category; null for any other category.
    std::shared_ptr<AvatarBoughtItem> GetEquippedItemByCategoryId(int categoryId) const;
    bool CheckChangeGender() const { return _gender != _originalGender; }
    // Also true before the first wardrobe load or build: there is no built skin colour yet.
    bool IsSkinColorChanged() const { return _currentSkinColor != _originalSkinColor; }
    bool CheckChangeAvatar(const Items& selectedAvatars) const;
    template <class T>
        requires(std::is_base_of_v<BaseAvatarItem, T> && !std::is_same_v<BaseAvatarItem, T>)
    bool CheckChangeAvatar(const std::vector<std::shared_ptr<T>>& selectedAvatars) const {
        return CheckChangeAvatar(Items(selectedAvatars.begin(), selectedAvatars.end()));
    }
    // For -1 the administrator's picture, whatever its id; else the bot's. Null when none.
    const AvatarBot* GetBotAvatar(int id) const;
    std::string GetBotAvatarUrl(int botId) const;

    // Picture URLs on the image host.
    static std::string ImageOption(int width, int height);
    // The full avatar picture is 508 wide and 816 high.
    static int GetHeightByWidth(int width);
    static std::string GetCategoryImageUrl(const AvatarCategory& avatarCategory, int width, int height);
    // "l_" and the file name of the path without ".png".
    static std::string GetOverlayTag(const std::string& url);
    static std::string ThumbAvatarItemsUrl(const std::vector<AvatarItemImage>& urls);
    // Each sorts its list in place, highest layer first.
    static std::string GetAvatarItemImagesUrl(std::vector<AvatarItemImage>& avatarItems, int width, int height);
    // The image paths in layer order; empty for an empty list.
    static std::vector<std::string> GetItemUrl(std::vector<AvatarItemImage>& avatarItems);
    // The item over the body layers of every other category; the height follows the width, and
    // `height` is not used.
    std::string GetThumbAvatarItemUrl(const BaseAvatarItem& avatarItem, int width, int height) const;

private:
    void OnAvatarLoaded(const Response& response);
    void OnGenderLoaded(const Response& response);
    void OnCategoriesLoaded(const Response& response);
    void OnBoughtItemsLoaded(const Response& response);
    void OnItemsLoaded(const Response& response);
    void OnBought(const ShopItems& avatars, const Response& response);
    void OnBuilt(const Response& response);
    void OnDefaultAvatarSet(const Response& response);
    void LoadShopItems(int categoryId, AvatarOrderBy orderBy);

    std::shared_ptr<IAvatarService> _service;
    std::string _avatar;
    bool _hasAvatar = false;
    int _gender = 0;
    int _originalGender = 0;
    // Unset is not the empty text: before any load or build the skin colour counts as changed.
    std::optional<std::string> _currentSkinColor = std::string();
    std::optional<std::string> _originalSkinColor;
    // Ids of the body sub-categories; every category load appends.
    std::vector<int> _bodyCategoryIds;
    std::map<int, std::string> _categoryColor;
    BoughtItems _boughtItems;
    BoughtItems _equippedAvatars;
    BoughtItems _customizableItems;
    Items _defaultAvatarLayer;
    std::vector<std::string> _skinColors;
    std::map<int, ShopItems> _shopAvatarItems;
    std::vector<AvatarBot> _listAvatarDefault;
};

} // namespace Com::Ombrix::WebService::Avatar
