/*
 * Sets up avatar shop tests around a fake REST server, with the credit and avatar modules running
 * against it and the popups built from their prefabs. The constructor prepares globals, services
 * and popups; a test then states its server answers, signs in, opens the shop and taps. Taps and
 * openings end in `Play`, which alternates draining requests with running frames, so the readers
 * for cart, cells and preview see a settled state. Pictures take a separate path: they reach the
 * views when a test raises the image loader's event. The JSON builders supply the payloads for the
 * answers.
 */
#pragma once

#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/avatar/AvatarShopPopup.h"
#include "screens/shop/avatar/AvatarShopPrefabs.h"

#include "core/config/IGameConfig.h"
#include "core/timer/TimerManager.h"
#include "ui/core/PrefabKit.h"
#include "platform/engine/Texture.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using World::FakeRestServer;

namespace AvatarShop = Com::Ombrix::View::Popup::Avatar;
namespace AvatarWS = Com::Ombrix::WebService::Avatar;

// Layer images: one per colour, "items/<name>_<colour>.png".
inline nlohmann::json AvatarImages(const std::string& name, const std::vector<std::string>& colors, int layer) {
    // Made an array explicitly, since a default json value is null and an empty colour list would
    // then be sent as null. `("hat1", {"blue", "red"}, 2)` gives two entries with id and layer 2
    // and the images "items/hat1_blue.png" and "items/hat1_red.png".
    nlohmann::json images = nlohmann::json::array();
    for (const auto& color : colors)
        images.push_back({{"id", layer}, {"color", color}, {"layer", layer}, {"image", "items/" + name + "_" + color + ".png"}});
    return images;
}

// Name and image follow from the id: 21 gives "c21" and "cat/21.png". A category without children
// still carries `subCategories` as an empty array. Nesting one call in another's `sub` builds the
// tree.
inline nlohmann::json AvatarCategory(int id, bool isBody, bool isRequired, nlohmann::json sub = nlohmann::json::array(),
                                     bool isShown = true, int posX = 0, int posY = 0) {
    return {{"id", id},          {"name", "c" + std::to_string(id)}, {"image", "cat/" + std::to_string(id) + ".png"},
            {"posX", posX},      {"posY", posY},                    {"isBody", isBody},
            {"isShown", isShown}, {"isRequired", isRequired},        {"subCategories", std::move(sub)}};
}

// A wardrobe entry carries the colour being worn and no price. `selected` should be one of the
// colours in `images`, as nothing here checks it.
inline nlohmann::json AvatarOwned(int id, int categoryId, nlohmann::json images, const std::string& selected) {
    return {{"id", id}, {"categoryId", categoryId}, {"name", "i" + std::to_string(id)}, {"images", std::move(images)},
            {"selectedColor", selected}};
}

// A shop entry carries price and sale counts in place of a selected colour. Names start with "s"
// here and with "i" for owned items, so the two kinds can be told apart by name.
inline nlohmann::json AvatarForSale(int id, int categoryId, int price, nlohmann::json images, int limitSale = 0,
                                    int totalSale = 0, bool isNew = false) {
    return {{"id", id},           {"categoryId", categoryId}, {"name", "s" + std::to_string(id)},
            {"images", std::move(images)}, {"price", price},  {"totalSale", totalSale},
            {"limitSale", limitSale}, {"isNew", isNew}};
}

// The shop scene with an avatar shop popup built from its prefab (the generic one unless given
// other prefabs), the avatar and credit modules on the fake server and an image loader that fetches
// nothing: the test hands pictures over itself.
class AvatarShopScene : public ShopScene {
protected:
    static constexpr const char* ImageHost = "https://img.test";

    // The order matters: the server fallback, asset config and service bindings stand before the
    // modules are set up, and the prefabs are registered before they are instantiated. A derived
    // fixture passes other prefab names to put another kind of shop on the canvas.
    explicit AvatarShopScene(const std::vector<std::string>& popupPrefabs = {"GenericAvatarShopPopup"}) {
        namespace WS = Com::Ombrix::WebService;
        // What the tests leave unanswered (the ruby balance reloaded after a purchase) finds nothing.
        server.Fallback(FakeRestServer::Envelope(404));
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        Com::Ombrix::View::Component::Prefabs::BuildLoadingIconManager();
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        AddPopup(Com::Ombrix::View::PopupName::Confirmation)->HasShadow = false;
        container->Bind<WS::Avatar::IAvatarService>().AsSingle<WS::Avatar::AvatarService>();
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        Modules({credit, avatars});

        // The builders write their captions in the language of the moment.
        Translate({{"AVATAR_SHOP_ACCEPT", "Save"}, {"AVATAR_SHOP_CART", "Cart"}, {"AVATAR_SHOP_BUY", "Buy"},
                   {"AVATAR_SHOP_RESET", "Undo"}, {"AVATAR_SHOP_CHIPS", "Chips"}});
        AvatarShop::RegisterAvatarShopPrefabs();
        for (const std::string& name : popupPrefabs) {
            Engine::GameObject* object = Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
            auto* shown = object->GetComponent<Com::Ombrix::View::BasePopup>();
            shown->HasShadow = false;
            shown->HasSound = false;
        }
        // `popup` stays null when the prefabs hold another kind of shop, while `shopBase` is found
        // for either. Helpers that go through `popup` (`ContentPanel`, `Part`, `Cells`, `Cell`)
        // therefore need the generic shop.
        popup = PopupOf<AvatarShop::AvatarShopPopup>();
        shopBase = PopupOf<AvatarShop::AvatarShopPopupBase>();
        Begin();
    }
    // Requests still under way are drained first, so that no answer arrives while the scene is
    // being taken down. The asset config is global and has to be cleared, or the next test would
    // start with this one's.
    ~AvatarShopScene() override {
        (void)PumpUntil([this] { return Idle(); });
        Engine::Loop::Reset();
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(nullptr);
    }

    // Waiting calls count as well as active ones: a queued call would otherwise start after the
    // scene was taken for settled.
    bool Idle() const { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }
    // Frames of 1/60 s, each after the REST calls under way have ended.
    void Play(int frames) {
        // The bound is inclusive, so there is one more drain than there are frames: `Play(2)`
        // drains, steps, drains, steps and drains. Requests started by the last frame are thus
        // answered before the return, and `Play(0)` just drains.
        for (int frame = 0; frame <= frames; ++frame) {
            if (!PumpUntil([this] { return Idle(); })) {
                ADD_FAILURE() << "a REST call did not end";
                return;
            }
            if (frame < frames) loop.RunFrames(1);
        }
    }
    static std::string Field(const FakeRestServer::Request& request, const std::string& name) {
        const auto form = request.form.find(name);
        if (form != request.form.end()) return form->second;
        const auto query = request.query.find(name);
        return query == request.query.end() ? std::string("<none>") : query->second;
    }

    // Signed in: chips, gender, categories and the wardrobe answered as given.
    void SignIn(int chips, const nlohmann::json& categories, const nlohmann::json& wardrobe, int gender = 1) {
        // The answers are registered before the modules are initialized below, because
        // initializing is what makes them ask.
        Answer("GET", "credit/account", 200, {{"credit", chips}, {"isVip", false}});
        Answer("GET", "avatar/me", 200, {{"image", "me.png"}, {"hasAvatar", true}});
        Answer("GET", "avatar/gender", 200, gender);
        Answer("GET", "avatar/category", 200, categories);
        Answer("GET", "avatar/default/bot", 200, nlohmann::json::array());
        Answer("GET", "avatar/bought", 200, wardrobe);
        credit->Initialize();
        avatars->Initialize();
        Play(2);
    }
    void Open() {
        Popups().ShowPopup(Com::Ombrix::View::PopupName::AvatarShop);
        // Forty frames are two thirds of a second, time for the opening animation and the first
        // loads.
        Play(40);
    }
    // A failed assertion leaves this helper but not the calling test, which goes on without the
    // tap having happened. The frames afterwards let animations and requests set off by the tap
    // finish.
    void Tap(const Engine::GameObject& object) {
        ASSERT_TRUE(ui.Tap(object)) << object.Name();
        Play(40);
    }
    // A reference to a destroyed button tests false, so the tap is reported as a failure instead
    // of dereferencing nothing.
    void Tap(const Engine::Ref<Com::Ombrix::View::EnhancedButton>& button) {
        ASSERT_TRUE(button);
        Tap(*button->GetGameObject());
    }
    // The popup's content panel.
    Engine::Transform* ContentPanel() { return popup->GetTransform()->GetChild(0); }
    // The path is relative to the content panel and must name an existing object, since the search
    // result is dereferenced at once.
    Engine::GameObject& Part(const std::string& path) {
        return *UiDriver::Find(*popup->GetGameObject(), "Content/" + path);
    }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    bool Shows(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    bool Enabled(const Engine::Ref<Com::Ombrix::View::EnhancedButton>& button) { return button && button->IsEnable(); }

    // The grid cells that show an item, in grid order.
    std::vector<AvatarShop::AvatarShopItem*> Cells() {
        // Slots without item data are skipped, so the result can be shorter than the popup's own
        // list.
        std::vector<AvatarShop::AvatarShopItem*> cells;
        for (const auto& cell : popup->ShopItems())
            if (cell && cell->AvatarItemData) cells.push_back(cell.Get());
        return cells;
    }
    AvatarShop::AvatarShopItem& Cell(int itemId) {
        for (auto* cell : Cells())
            if (cell->AvatarItemData->Id == itemId) return *cell;
        // The failure is recorded without stopping the test, and a reference has to be returned,
        // hence the first slot. The grid must not be empty.
        ADD_FAILURE() << "no cell shows " << itemId;
        return *popup->ShopItems().front();
    }
    std::vector<int> CartIds() const {
        std::vector<int> ids;
        for (const auto& item : shopBase->CartItems()) ids.push_back(item->Id);
        return ids;
    }
    // The preview's layers, back to front, as their image paths.
    std::vector<std::string> PreviewLayers() const {
        std::vector<std::string> paths;
        for (const auto& layer : shopBase->AvatarEditor->Layers()) paths.push_back(layer.Image);
        return paths;
    }

    // Every picture the views wait for arrives, in one colour.
    void DeliverPictures(Engine::Color color) { DeliverPictures(color, Cells()); }
    // The same, for the given grid cells.
    template <class Cell> void DeliverPictures(Engine::Color color, const std::vector<Cell*>& cells) {
        // Each call makes a new reference with its own id and texture, so no two views share a
        // picture. The release callback does nothing here.
        auto picture = [&] {
            auto texture = std::make_shared<Engine::Texture>(8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, color);
            return std::make_shared<Com::Ombrix::WebService::Image::TextureRef>(++_pictureId, texture, [](int) {});
        };
        // Recipients are addressed in three ways: layer images by URL, grid cells by their request
        // token and cart rows by the instance id of their object. An empty URL or token means
        // nothing was asked for, so those views are passed over.
        for (auto* layer : shopBase->GetGameObject()->GetComponentsInChildren<Com::Ombrix::View::Component::Control::DownloadableImage>())
            if (!layer->Url().empty())
                images.DownloadImageHandler.Raise(&images, {picture(), 0, layer->Url()});
        for (auto* cell : cells)
            if (!cell->Token().empty()) images.DownloadImageHandler.Raise(&images, {picture(), cell->Token(), ""});
        for (auto* row : shopBase->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarCartItem>())
            images.DownloadImageHandler.Raise(&images, {picture(), row->GetGameObject()->InstanceId(), ""});
        Play(2);
    }

    // The preview shows its layers in the red the drawing tests hand them.
    void ExpectPreviewDrawn(const Engine::GameObject& preview) {
        const auto rect = UiDriver::ScreenRectOf(preview);
        // One pixel in the middle stands for the whole preview. The thresholds leave room for
        // blending: layers delivered as (0.8, 0.3, 0.1) pass with red above 0.6 and blue below
        // 0.3.
        const Engine::Color centre =
            ui.PixelAt(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2));
        EXPECT_GT(centre.r, 0.6f) << "the preview's layers are drawn";
        EXPECT_LT(centre.b, 0.3f);
    }
    void ExpectDarkCartPanel(const Engine::GameObject& box) {
        const auto rect = UiDriver::ScreenRectOf(box);
        // Sampled 8 pixels in from the corner to stay clear of the panel's edge.
        const Engine::Color panel = ui.PixelAt(static_cast<int>(rect.x + 8), static_cast<int>(rect.y + 8));
        EXPECT_LT(panel.r, 0.4f) << "the cart's dark panel";
    }

    Com::Ombrix::WebService::Image::LoadImageHelper images;
    std::shared_ptr<AvatarWS::AvatarManager> avatars = std::make_shared<AvatarWS::AvatarManager>();
    AvatarShop::AvatarShopPopup* popup = nullptr;  // the generic shop, where the scene holds it
    AvatarShop::AvatarShopPopupBase* shopBase = nullptr;  // the shop the scene holds, of either kind

private:
    class Assets final : public Com::Ombrix::Config::IAssetConfig {
    public:
        std::string AssetBundleUrl() const override { return "https://assets.test"; }
        std::string ImageHost() const override { return AvatarShopScene::ImageHost; }
    };
    // Raised before each use, so the first picture has id 1 and ids do not repeat within a test.
    int _pictureId = 0;
};

} // namespace Testing
