/*
 * Checks a picture made of several downloaded layers, which stays hidden behind a loading icon
 * until all of its layers have arrived. The test stands in for the network: Download creates one
 * image per path, and Deliver raises the loader's event with a URL that has to match a layer's
 * own. Visibility is read from the alpha of the canvas group, and waiting from the presence of a
 * loading icon.
 */
#include "ui/layout/LayerImage.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PicturePrefabs.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Texture.h"
#include "platform/gui/CanvasGroup.h"
#include "tests/ui/UiScene.h"
#include "webservice/image/LoadImageHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::Core::GlobalManager;
namespace Image = Com::Ombrix::WebService::Image;

class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return "https://img.test"; }
};

// A layered picture over an image loader whose answers the test raises.
class LayerImageTest : public Testing::UiScene {
protected:
    LayerImageTest() {
        // The asset configuration supplies the host of the layer URLs, so it is set before any
        // download is started.
        GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        Prefabs::BuildLoadingIconManager();
        view = BuildLayerImage(CanvasRect(), {64, 64});
    }
    ~LayerImageTest() override {
        // This body runs before the members are destroyed, so the loop is reset while the loader
        // and the asset configuration still exist.
        Engine::Loop::Reset();
        GlobalManager::SetAssetConfig(nullptr);
    }

    std::vector<Control::DownloadableImage*> Layers() const {
        return view->_layerParent->GetGameObject()->GetComponentsInChildren<Control::DownloadableImage>();
    }
    void Deliver(const std::string& path) {
        auto picture = std::make_shared<Image::TextureRef>(++lastId, std::make_shared<Engine::Texture>(2, 2), [](int) {});
        // The size part of the URL comes from the 64 by 64 view; with another view size these
        // answers would match no layer.
        loader.DownloadImageHandler.Raise(&loader, Image::DownloadedImageArgs{picture, 0, "https://img.test/w_64,h_64/" + path});
    }
    bool Spinning() const { return LoadingIconManager::IconOn(view->GetTransform()) != nullptr; }
    float Alpha() const { return view->_canvasGroup->Alpha(); }

    Image::LoadImageHelper loader;
    LayerImage* view = nullptr;
    int lastId = 0;
};

TEST_F(LayerImageTest, ThePictureShowsOnlyOnceEveryLayerHasArrived) {
    view->Download({"body.png", "hair.png", "hat.png"});
    const auto layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->Url(), "https://img.test/w_64,h_64/body.png") << "layers in list order";
    EXPECT_EQ(layers[2]->Url(), "https://img.test/w_64,h_64/hat.png");
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(Spinning());
    // Three deliveries arrive but only two different layers, so one is still pending. Counting
    // plain arrivals would show the picture without its hat.
    Deliver("hair.png");
    Deliver("hair.png");
    Deliver("body.png");
    EXPECT_EQ(Alpha(), 0) << "a layer delivered twice counts once";
    EXPECT_EQ(view->PendingLayers(), 1);
    Deliver("hat.png");
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(Spinning());
}

TEST_F(LayerImageTest, ANewDownloadReplacesTheLayersAndAnEmptyListStaysHidden) {
    view->Download({"a.png", "b.png"});
    Deliver("a.png");
    Deliver("b.png");
    ASSERT_EQ(Alpha(), 1);
    view->Download({"c.png"});
    ASSERT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Alpha(), 0);
    Deliver("a.png");
    EXPECT_EQ(Alpha(), 0) << "an old layer's picture is not awaited any more";
    Deliver("c.png");
    EXPECT_EQ(Alpha(), 1);

    // With no layers, no delivery can complete the picture, so it stays hidden and the icon keeps
    // spinning.
    view->Download({});
    EXPECT_TRUE(Layers().empty());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(Spinning());
    view->Reset();
    EXPECT_TRUE(Layers().empty());
}

} // namespace
