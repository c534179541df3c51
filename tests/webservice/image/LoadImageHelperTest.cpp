#include "webservice/image/LoadImageHelper.h"

#include "tests/webservice/RestHarness.h"

#include "core/utils/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::Utils::FileUtils;
using Com::Ombrix::WebService::Image::DownloadedImageArgs;
using Com::Ombrix::WebService::Image::LoadImageHelper;
using Com::Ombrix::WebService::Image::TextureRef;
using World::FakeRestServer;

FakeRestServer::Reply Picture(Engine::Color color) {
    Engine::Texture texture(3, 2);
    texture.SetPixel(1, 1, color);
    const auto png = texture.EncodeToPNG();
    FakeRestServer::Reply reply;
    reply.body.assign(png.begin(), png.end());
    reply.contentType = "image/png";
    return reply;
}

// A view of a picture: it takes the first picture of its URL and holds one reference on it.
class View {
public:
    View(LoadImageHelper& helper, std::string url) : _helper(helper), _url(std::move(url)) {
        _token = helper.DownloadImageHandler.Add([this](auto, const DownloadedImageArgs& e) { OnDownload(e); });
    }
    ~View() {
        _helper.DownloadImageHandler.Remove(_token);
        Release();
    }
    void Release() {
        if (held) held->Release();
        held.reset();
    }

    std::shared_ptr<TextureRef> held;
    std::shared_ptr<Engine::Texture> texture;

private:
    void OnDownload(const DownloadedImageArgs& e) {
        if (e.Url != _url || held) return;
        held = e.TextureRef;
        texture = held->GetTexture();
    }

    LoadImageHelper& _helper;
    std::string _url;
    Base::EventToken _token;
};

class LoadImageHelperTest : public Testing::RestHarness {
protected:
    LoadImageHelperTest() {
        AddTask(helper.Process());
        _token = helper.DownloadImageHandler.Add([this](auto, const DownloadedImageArgs& e) {
            events.push_back(e.Url + " " + std::any_cast<std::string>(e.Token));
        });
        server.Route("GET", "/w_10,h_10/a.png", Picture(Engine::Color(1, 0, 0, 1)));
    }
    ~LoadImageHelperTest() override { helper.DownloadImageHandler.Remove(_token); }

    // Frames until no fetch is pending or running.
    void Finish(std::size_t requests) {
        ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= requests; }));
        Settle();
    }

    bool Cached(const std::string& address) const { return FileUtils::IsCacheExist(FileUtils::GetCacheId(address)); }

    LoadImageHelper helper;
    std::vector<std::string> events;
    const std::string url = Url("/w_10,h_10/a.png");

private:
    Base::EventToken _token;
};

TEST_F(LoadImageHelperTest, TwoViewsOfOneUrlShareOneDownloadUntilTheLastRelease) {
    auto first = std::make_unique<View>(helper, url);
    auto second = std::make_unique<View>(helper, url);
    LoadImageHelper::Load(url, std::string("first"), false);
    LoadImageHelper::Load(url, std::string("second"), false);
    Finish(1);

    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_THAT(events, testing::ElementsAre(url + " first"));
    ASSERT_TRUE(first->held);
    EXPECT_EQ(first->held, second->held);
    EXPECT_EQ(first->texture->GetPixel(1, 1), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(first->texture->FilterMode(), Engine::FilterMode::Trilinear);
    EXPECT_EQ(first->texture->WrapMode(), Engine::TextureWrapMode::Clamp);

    // In memory: answered during the call, with the caller's token.
    LoadImageHelper::Load(url, std::string("third"), false);
    EXPECT_EQ(events.back(), url + " third");

    const auto shared = first->held;
    first->Release();
    EXPECT_FALSE(shared->Freeable());
    EXPECT_FALSE(second->texture->IsDestroyed());
    second->Release();
    EXPECT_EQ(shared->CacheId(), -1);
    EXPECT_TRUE(second->texture->IsDestroyed());

    LoadImageHelper::Load(url, std::string("again"), false);
    Finish(2);
    EXPECT_EQ(server.RequestCount(), 2u) << "freed pictures are fetched again";
    EXPECT_FALSE(Cached(url));
}

TEST_F(LoadImageHelperTest, APictureNobodyTakesIsFreedAtOnceAndTheNextRunReadsTheDiskCache) {
    LoadImageHelper::Load(url, std::string("unseen"), true);
    Finish(1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(Cached(url));

    View view(helper, url);
    LoadImageHelper::Load(url, std::string("from disk"), true);
    ASSERT_TRUE(PumpUntil([&] { return view.held != nullptr; }));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(events.back(), url + " from disk");
    EXPECT_EQ(view.texture->Width(), 3);
    EXPECT_EQ(view.texture->GetPixel(1, 1), Engine::Color(1, 0, 0, 1));

    const std::string otherSize = Url("/w_20,h_20/a.png");
    EXPECT_NE(FileUtils::GetCacheId(otherSize), FileUtils::GetCacheId(url));
}

TEST_F(LoadImageHelperTest, AFailedFetchShowsAndCachesNothingAndIsTriedAgain) {
    FakeRestServer::Reply corrupt;
    corrupt.body = "<html>not a picture</html>";
    corrupt.contentType = "image/png";
    FakeRestServer::Reply missing;
    missing.status = 404;
    server.Route("GET", "/corrupt.png", corrupt);
    server.Route("GET", "/missing.png", missing);

    std::vector<std::string> failures;
    const auto failed = helper.DownloadFailedHandler.Subscribe([&](auto, const DownloadedImageArgs& e) {
        EXPECT_EQ(e.TextureRef, nullptr);
        failures.push_back(e.Url + " " + std::any_cast<std::string>(e.Token));
    });
    std::size_t requests = 0;
    for (const std::string path : {"/corrupt.png", "/missing.png"}) {
        SCOPED_TRACE(path);
        for (int attempt = 0; attempt < 2; ++attempt) {
            LoadImageHelper::Load(Url(path), std::string("t") + std::to_string(attempt), true);
            Finish(++requests);
            ASSERT_TRUE(PumpUntil([&] { return failures.size() == requests; }));
            EXPECT_EQ(failures.back(), Url(path) + " t" + std::to_string(attempt)) << "each failure told with its own token";
        }
        EXPECT_EQ(RequestsTo(path).size(), 2u);
        EXPECT_FALSE(Cached(Url(path)));
    }
    EXPECT_TRUE(events.empty());
}

// A picture address comes from a server: it may read no local file, be sent on to a plain HTTP
// host, or fill the memory; the disk cache is read only by the path the helper builds.
TEST_F(LoadImageHelperTest, OnlyHttpsRedirectsAndPicturesWithinTheBoundAreTaken) {
    const auto local = std::filesystem::temp_directory_path() / ("dornvale-picture-" + std::to_string(::getpid()) + ".png");
    const auto png = Picture(Engine::Color(0, 1, 0, 1)).body;
    std::ofstream(local, std::ios::binary) << png;
    FakeRestServer::Reply moved;
    moved.status = 302;
    moved.headers = {{"Location", url}};
    server.Route("GET", "/moved.png", moved);
    FakeRestServer::Reply huge = Picture(Engine::Color(0, 0, 1, 1));
    huge.body.resize(4096, '\0');
    server.Route("GET", "/huge.png", huge);
    const auto bound = std::exchange(LoadImageHelper::MaxPictureBytes, 1024);

    for (const std::string& address : {"file://" + local.string(), Url("/moved.png"), Url("/huge.png")}) {
        SCOPED_TRACE(address);
        LoadImageHelper::Load(address, std::string("t"), true);
        Settle();
    }
    Finish(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(RequestsTo("/w_10,h_10/a.png").empty()) << "the redirect to plain HTTP is not followed";
    for (const std::string& address : {"file://" + local.string(), Url("/moved.png"), Url("/huge.png")})
        EXPECT_FALSE(Cached(address)) << address;

    // Within the bound the same picture is taken.
    LoadImageHelper::MaxPictureBytes = bound;
    LoadImageHelper::Load(Url("/huge.png"), std::string("t"), true);
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    std::filesystem::remove(local);
}

TEST_F(LoadImageHelperTest, AHungDownloadEndsAtItsTimeOutAndFreesTheQueue) {
    FakeRestServer::Reply hung;
    hung.delaySeconds = 600;
    server.Route("GET", "/hung.png", hung);
    LoadImageHelper::Load(Url("/hung.png"), std::string("hung"), true);
    loop.Step(0);
    LoadImageHelper::Load(url, std::string("later"), true);
    Finish(1);
    EXPECT_EQ(server.RequestCount(), 1u) << "the later picture waits for the batch";

    loop.Step(LoadImageHelper::DownloadTimeout - 1);
    Settle();
    EXPECT_EQ(server.RequestCount(), 1u);
    loop.Step(1.1);
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    EXPECT_THAT(events, testing::ElementsAre(url + " later"));
    EXPECT_FALSE(Cached(Url("/hung.png")));
}

} // namespace
