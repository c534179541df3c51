/*
 * Runs the picture loader against a local fake server and checks shared downloads, reference
 * counts, the disk cache, refused addresses, time-outs and the handover from the decoding worker.
 * Static Load calls queue a picture, the helper's Process task moves it on as frames are stepped,
 * and DownloadImageHandler or DownloadFailedHandler announces the result with the caller's token.
 * View and Holder stand in for user interface code that takes a reference during the announcement
 * and releases it later. The first fixture uses the helper's default worker, while the second uses
 * one that decodes when the test drains it.
 */
#include "webservice/image/LoadImageHelper.h"

#include "tests/support/ManualWorker.h"
#include "tests/support/Pictures.h"
#include "tests/webservice/RestHarness.h"

#include "core/utils/FileUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::Utils::FileUtils;
using Com::Ombrix::WebService::Image::DownloadedImageArgs;
using Com::Ombrix::WebService::Image::LoadImageHelper;
using Com::Ombrix::WebService::Image::TextureRef;
using World::FakeRestServer;

// The body holds the PNG bytes unchanged, so a cached file can later be compared with it byte for
// byte.
FakeRestServer::Reply PngReply(const std::vector<std::uint8_t>& png) {
    FakeRestServer::Reply reply;
    reply.body.assign(png.begin(), png.end());
    reply.contentType = "image/png";
    return reply;
}

FakeRestServer::Reply Picture(Engine::Color color) {
    // Width and height differ and one pixel is coloured, so swapped sides or a lost pixel would
    // show in the tests.
    Engine::Texture texture(3, 2);
    texture.SetPixel(1, 1, color);
    return PngReply(texture.EncodeToPNG());
}

// A view of a picture: it takes the first picture of its URL and holds one reference on it.
class View {
public:
    View(LoadImageHelper& helper, std::string url) : _helper(helper), _url(std::move(url)) {
        // The handler captures this, so it must be removed before the view goes, and a view must
        // not be copied or moved.
        _token = helper.DownloadImageHandler.Add([this](auto, const DownloadedImageArgs& e) { OnDownload(e); });
    }
    ~View() {
        _helper.DownloadImageHandler.Remove(_token);
        Release();
    }
    // Gives the reference back at most once: after the reset a second call, such as the
    // destructor's after an explicit Release, does nothing.
    void Release() {
        if (held) held->Release();
        held.reset();
    }

    std::shared_ptr<TextureRef> held;
    // Kept after Release so that a test can still ask whether the engine texture was destroyed.
    std::shared_ptr<Engine::Texture> texture;

private:
    void OnDownload(const DownloadedImageArgs& e) {
        // A view that already holds its picture ignores later announcements; it would otherwise
        // take a second reference and release just one.
        if (e.Url != _url || held) return;
        held = e.TextureRef;
        // GetTexture is what counts as taking the picture. Holding the shared_ptr alone does not
        // keep the texture from being freed.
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
            // The cast needs exactly std::string in the token, which is why the tests wrap their
            // literals: a const char* would throw bad_any_cast.
            events.push_back(e.Url + " " + std::any_cast<std::string>(e.Token));
        });
        server.Route("GET", "/w_10,h_10/a.png", Picture(Engine::Color(1, 0, 0, 1)));
    }
    // The destructor body runs before the members go, so the helper still exists when the handler
    // is removed.
    ~LoadImageHelperTest() override { helper.DownloadImageHandler.Remove(_token); }

    // Frames until no fetch is pending or running.
    void Finish(std::size_t requests) {
        ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= requests; }));
        Settle();
    }

    // Asks the disk cache alone; a picture held in memory does not count.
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
    // Both loads are queued before a frame runs, so the second finds the first still waiting and
    // joins it.
    LoadImageHelper::Load(url, std::string("first"), false);
    LoadImageHelper::Load(url, std::string("second"), false);
    Finish(1);

    EXPECT_EQ(server.RequestCount(), 1u);
    // The shared download is announced once, with the token of the first caller; both views take
    // their picture from that one event.
    EXPECT_THAT(events, testing::ElementsAre(url + " first"));
    ASSERT_TRUE(first->held);
    EXPECT_EQ(first->held, second->held);
    EXPECT_EQ(first->texture->GetPixel(1, 1), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(first->texture->FilterMode(), Engine::FilterMode::Trilinear);
    EXPECT_EQ(first->texture->WrapMode(), Engine::TextureWrapMode::Clamp);

    // In memory: answered during the call, with the caller's token.
    LoadImageHelper::Load(url, std::string("third"), false);
    // No frame was stepped since the load, so the event can only have been raised inside the call.
    EXPECT_EQ(events.back(), url + " third");

    // A plain pointer to the shared record, not a counted reference, so it can watch the picture
    // being freed without preventing it.
    const auto shared = first->held;
    first->Release();
    // Two references minus one leaves one, so the texture must survive for the second view.
    EXPECT_FALSE(shared->Freeable());
    EXPECT_FALSE(second->texture->IsDestroyed());
    second->Release();
    // Freeing the picture sets its cache id to -1, the mark the tests use for a freed reference.
    EXPECT_EQ(shared->CacheId(), -1);
    EXPECT_TRUE(second->texture->IsDestroyed());

    LoadImageHelper::Load(url, std::string("again"), false);
    Finish(2);
    EXPECT_EQ(server.RequestCount(), 2u) << "freed pictures are fetched again";
    // The loads passed false for the disk cache, so freeing the picture left no copy and the
    // server had to be asked again.
    EXPECT_FALSE(Cached(url));
}

TEST_F(LoadImageHelperTest, APictureNobodyTakesIsFreedAtOnceAndTheNextRunReadsTheDiskCache) {
    // No view is listening, so no reference is taken during the announcement and the memory copy
    // goes; the file on disk stays.
    LoadImageHelper::Load(url, std::string("unseen"), true);
    Finish(1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(Cached(url));

    View view(helper, url);
    LoadImageHelper::Load(url, std::string("from disk"), true);
    // Waits for the view and not for a request, because a picture read from disk sends none.
    ASSERT_TRUE(PumpUntil([&] { return view.held != nullptr; }));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(events.back(), url + " from disk");
    EXPECT_EQ(view.texture->Width(), 3);
    EXPECT_EQ(view.texture->GetPixel(1, 1), Engine::Color(1, 0, 0, 1));

    const std::string otherSize = Url("/w_20,h_20/a.png");
    // The size is part of the address and so of the cache id, which keeps two sizes from
    // overwriting each other's file.
    EXPECT_NE(FileUtils::GetCacheId(otherSize), FileUtils::GetCacheId(url));
}

TEST_F(LoadImageHelperTest, AFailedFetchShowsAndCachesNothingAndIsTriedAgain) {
    FakeRestServer::Reply corrupt;
    // Announced as a PNG but not decodable, so the failure appears only after a complete download;
    // the 404 below fails earlier.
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
    // Runs on across both paths: 1 and 2 for the corrupt picture, 3 and 4 for the missing one. It
    // serves as the expected count of requests and of failures alike.
    std::size_t requests = 0;
    for (const std::string path : {"/corrupt.png", "/missing.png"}) {
        SCOPED_TRACE(path);
        // The second attempt has to reach the server again, which it would not if the first had
        // left a file in the cache.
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
    // The process id keeps test runs side by side from writing the same file.
    const auto local = std::filesystem::temp_directory_path() / ("dornvale-picture-" + std::to_string(::getpid()) + ".png");
    const auto png = Picture(Engine::Color(0, 1, 0, 1)).body;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // address is loaded.
    std::ofstream(local, std::ios::binary) << png;
    FakeRestServer::Reply moved;
    moved.status = 302;
    // The target is a good picture that would be shown if the redirect were followed, so a silent
    // result proves that it was not.
    moved.headers = {{"Location", url}};
    server.Route("GET", "/moved.png", moved);
    FakeRestServer::Reply huge = Picture(Engine::Color(0, 0, 1, 1));
    // Zeros after the end of the PNG leave it decodable, as the last load shows; the size of 4096
    // bytes against a bound of 1024 is the sole reason to refuse it.
    huge.body.resize(4096, '\0');
    server.Route("GET", "/huge.png", huge);
    const auto bound = std::exchange(LoadImageHelper::MaxPictureBytes, 1024);

    for (const std::string& address : {"file://" + local.string(), Url("/moved.png"), Url("/huge.png")}) {
        SCOPED_TRACE(address);
        LoadImageHelper::Load(address, std::string("t"), true);
        Settle();
    }
    // Two requests are expected for three addresses: the redirect and the large picture reach the
    // server, the file address does not.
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
    // One frame starts a batch holding the hung picture alone; the load after it has to wait for
    // the next batch.
    loop.Step(0);
    LoadImageHelper::Load(url, std::string("later"), true);
    Finish(1);
    EXPECT_EQ(server.RequestCount(), 1u) << "the later picture waits for the batch";

    // The two steps add up to DownloadTimeout - 1 + 1.1, a tenth of a second past the limit: still
    // waiting after the first, given up after the second.
    loop.Step(LoadImageHelper::DownloadTimeout - 1);
    Settle();
    EXPECT_EQ(server.RequestCount(), 1u);
    loop.Step(1.1);
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    // The hung picture raised no picture event, and the queued one was fetched once the batch had
    // ended.
    EXPECT_THAT(events, testing::ElementsAre(url + " later"));
    EXPECT_FALSE(Cached(Url("/hung.png")));
}

// Wide, so that a scaled picture shows whether its aspect was kept.
FakeRestServer::Reply WidePicture() {
    // 400 by 200, red for x below 200 and black from there on, so opposite corners still tell the
    // halves apart after scaling.
    return PngReply(Testing::Pictures::Png(400, 200, [](int x, int) -> std::array<std::uint8_t, 4> {
        return {static_cast<std::uint8_t>(x < 200 ? 255 : 0), 0, 0, 255};
    }));
}

// Views that take every picture announced with a token, one reference each.
class Holder {
public:
    explicit Holder(LoadImageHelper& helper)
        : _subscription(helper.DownloadImageHandler.Subscribe([this](auto, const DownloadedImageArgs& e) {
              const auto& token = std::any_cast<const std::string&>(e.Token);
              // A token seen before is skipped before GetTexture is called, since the destructor
              // releases one reference for each entry.
              if (!held.contains(token)) held.emplace(token, Taken{e.TextureRef, e.TextureRef->GetTexture()});
          })) {}
    ~Holder() {
        for (auto& [token, taken] : held) taken.ref->Release();
    }

    struct Taken {
        std::shared_ptr<TextureRef> ref;
        std::shared_ptr<Engine::Texture> texture;
    };
    std::map<std::string, Taken> held;

private:
    // Declared after `held`, so it is made last and destroyed first: the handler never meets a map
    // that does not exist.
    Base::Subscription _subscription;
};

// Steps the helper's endless task for as long as the test keeps it.
Base::Enumerator StepWhileKept(std::weak_ptr<Base::IEnumerator> task) {
    while (true) {
        {
            // The strong pointer must end with this inner block. Held across the co_yield, it
            // would stay in the suspended coroutine and the test's reset would destroy nothing.
            const auto kept = task.lock();
            if (!kept) break;
            kept->MoveNext();
        }
        co_yield nullptr;
    }
}

// The helper over a worker the test drains, so that what is shown before and after the decode
// depends on the test's steps alone.
class PictureHandoverTest : public Testing::RestHarness {
protected:
    PictureHandoverTest() {
        AddTask(StepWhileKept(process));
        server.Route("GET", "/wide.png", WidePicture());
    }

    // Frames until the download has reached the worker, then a few more that must change nothing.
    void Download(std::size_t jobs = 1) {
        ASSERT_TRUE(PumpUntil([&] { return worker->Pending() >= jobs; }));
        for (int i = 0; i < 3; ++i) loop.Step(0);
    }
    // Drains the worker and runs frames until the token's picture was announced.
    void Decode(const Holder& holder, const std::string& token) {
        // Decoding runs here on the test's own thread; the announcement still needs a frame, hence
        // the pumping after it.
        worker->RunAll();
        ASSERT_TRUE(PumpUntil([&] { return holder.held.contains(token); }));
    }

    std::shared_ptr<Testing::ManualWorker> worker = std::make_shared<Testing::ManualWorker>();
    std::unique_ptr<LoadImageHelper> helper = std::make_unique<LoadImageHelper>(worker);
    // Built from the helper above it, so the order of these members matters: they are made worker,
    // helper, task and destroyed in reverse.
    Base::EnumeratorPtr process = helper->Process().Share();
    const std::string url = Url("/wide.png");
};

TEST_F(PictureHandoverTest, APictureReachesItsViewOnAFrameAfterTheWorkerAtTheSizeAsked) {
    Holder holder(*helper);
    LoadImageHelper::Load(url, std::string("small"), false, 50, 50);
    Download();
    EXPECT_TRUE(holder.held.empty()) << "nothing is shown before the decode";
    worker->RunAll();
    // Decoding is finished, but no frame has run since, so the result must still be waiting.
    EXPECT_TRUE(holder.held.empty()) << "the worker hands nothing to the view itself";
    Decode(holder, "small");

    const auto& texture = *holder.held.at("small").texture;
    // The picture covers the 50 by 50 asked for and keeps its aspect: the larger of 50/400 and
    // 50/200 is 0.25, which makes 400 by 200 into 100 by 50.
    EXPECT_EQ(texture.Width(), 100);
    EXPECT_EQ(texture.Height(), 50);
    // 20000 bytes, against 320000 for the full picture.
    EXPECT_EQ(texture.Pixels().size(), 100u * 50u * 4u) << "the kept texture costs the view's size";
    EXPECT_EQ(texture.GetPixel(0, 0), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(99, 49), Engine::Color(0, 0, 0, 1));
    EXPECT_EQ(texture.FilterMode(), Engine::FilterMode::Trilinear);
}

TEST_F(PictureHandoverTest, EachSizeOfAUrlIsItsOwnPictureAndTheDiskKeepsTheFileAsItCame) {
    Holder holder(*helper);
    LoadImageHelper::Load(url, std::string("small"), true, 50, 50);
    Download();
    Decode(holder, "small");
    const auto onDisk = Engine::Files::ReadAllBytes(FileUtils::GetCachePath(FileUtils::GetCacheId(url)));
    ASSERT_TRUE(onDisk);
    // The cache stores the downloaded file and not the scaled pixels; the larger sizes below could
    // not be made from a 100 by 50 copy.
    EXPECT_EQ(std::string(onDisk->begin(), onDisk->end()), WidePicture().body);

    // For 100 by 100 the scale is the larger of 100/400 and 100/200, 0.5, giving 200 by 100. For
    // 800 by 800 it would be 4 but stops at 1, so the picture keeps its own size.
    const struct {
        const char* token;
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"larger", 100, 100, 200, 100},
        {"whole", Engine::ImageDecoder::Unbounded, Engine::ImageDecoder::Unbounded, 400, 200},
        {"never up", 800, 800, 400, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        LoadImageHelper::Load(url, std::string(c.token), true, c.width, c.height);
        Download();
        Decode(holder, c.token);
        EXPECT_EQ(holder.held.at(c.token).texture->Width(), c.expectedWidth);
        EXPECT_EQ(holder.held.at(c.token).texture->Height(), c.expectedHeight);
    }
    EXPECT_EQ(server.RequestCount(), 1u) << "the other sizes were read from the disk";

    // A size in memory is answered during the call, with the same texture.
    LoadImageHelper::Load(url, std::string("small again"), true, 50, 50);
    ASSERT_TRUE(holder.held.contains("small again"));
    EXPECT_EQ(holder.held.at("small again").ref, holder.held.at("small").ref);
    // The request was met from memory, so no decode was queued.
    EXPECT_EQ(worker->Pending(), 0u);
}

TEST_F(PictureHandoverTest, AViewGoneBeforeTheDecodeGetsNothingAndThePictureIsFreed) {
    std::vector<std::shared_ptr<TextureRef>> announced;
    // Stores the record without calling GetTexture, so this observer does not count as a taker.
    const auto seen = helper->DownloadImageHandler.Subscribe(
        [&](auto, const DownloadedImageArgs& e) { announced.push_back(e.TextureRef); });
    auto holder = std::make_unique<Holder>(*helper);
    LoadImageHelper::Load(url, std::string("gone"), false, 50, 50);
    Download();
    // The view goes while its decode is still queued, and its subscription goes with it.
    holder.reset();
    worker->RunAll();
    ASSERT_TRUE(PumpUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced.front()->CacheId(), -1) << "nobody took it, so it was freed at once";

    LoadImageHelper::Load(url, std::string("again"), false, 50, 50);
    Download();
    EXPECT_EQ(server.RequestCount(), 2u) << "a freed picture is fetched anew";
}

TEST_F(PictureHandoverTest, AHelperGoneBeforeTheDecodeLeavesTheWorkerNothingToTouch) {
    LoadImageHelper::Load(url, std::string("orphan"), false, 50, 50);
    Download();
    // The task goes before the helper whose Process made it, and the decode is still queued when
    // both are gone.
    process.reset();
    helper.reset();
    // Runs the orphaned job. The fixture still owns the worker, so the job itself has to cope
    // without the helper.
    worker->RunAll();
    for (int i = 0; i < 3; ++i) loop.Step(0);
    EXPECT_EQ(worker->Pending(), 0u);
}

TEST_F(PictureHandoverTest, AFileThatDoesNotDecodeIsLoggedBySizeAndPathAndShowsNothing) {
    // The header claims 100000 by 100000 pixels, 40 billion bytes at four per pixel, while the
    // file itself is tiny.
    const auto claims = Testing::Pictures::PngHeaderOnly(100000, 100000);
    server.Route("GET", "/claims.png", PngReply(claims));
    std::vector<std::string> warnings;
    const auto logged = Engine::Application::LogMessageReceived.Subscribe([&](auto, const Engine::LogMessageArgs& e) {
        // Gathers everything above plain log level, so the count of one below also rules out a
        // second message.
        if (e.type != Engine::LogType::Log) warnings.push_back(e.message);
    });
    std::vector<std::string> failures;
    const auto failed = helper->DownloadFailedHandler.Subscribe(
        [&](auto, const DownloadedImageArgs& e) { failures.push_back(e.Url); });
    Holder holder(*helper);

    const std::string address = Url("/claims.png") + "?session=secret";
    LoadImageHelper::Load(address, std::string("claims"), true, 50, 50);
    Download();
    worker->RunAll();
    ASSERT_TRUE(PumpUntil([&] { return !failures.empty(); }));
    // The failure event carries the address complete with its query, so a view can match it to its
    // request; the log line leaves the query out.
    EXPECT_THAT(failures, testing::ElementsAre(address));
    EXPECT_TRUE(holder.held.empty());
    EXPECT_FALSE(FileUtils::IsCacheExist(FileUtils::GetCacheId(address)));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr(std::to_string(claims.size()) + " bytes"));
    EXPECT_THAT(warnings[0], testing::HasSubstr(Url("/claims.png")));
    EXPECT_THAT(warnings[0], testing::Not(testing::HasSubstr("secret")));
}

} // namespace
