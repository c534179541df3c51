#include "platform/net/WebRequest.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Time.h"
#include "tests/support/net/FakeRestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <thread>

namespace {

using Engine::Net::EscapeURL;
using Engine::Net::WebRequest;
using Testing::FakeRestServer;
using Fields = std::multimap<std::string, std::string>;

TEST(EscapeURLTest, FormEncodesUtf8Bytes) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"azAZ09*-._", "azAZ09*-._"},
        {"a b", "a+b"},
        {"&=?/#+%~", "%26%3D%3F%2F%23%2B%25%7E"},
        {"Zoë", "Zo%C3%AB"},
        {"\xF0\x9F\x82\xA1", "%F0%9F%82%A1"},  // outside the basic plane: four bytes
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeURL(c.text), c.escaped) << c.text;
}

class WebRequestTest : public ::testing::Test {
protected:
    // The transfer runs over a loopback socket, so this waits on the wall clock (boundedly),
    // running frames of no game time.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool Complete(const std::shared_ptr<WebRequest>& request) {
        request->SendWebRequest();
        return PumpUntil([&] { return request->IsDone(); });
    }

    std::string Url(const std::string& pathAndQuery) const { return server.BaseUrl() + pathAndQuery; }

    Engine::SteppedLoop loop;
    FakeRestServer server;
};

// The values mix UTF-8 with every character that has a meaning in a URL or a form.
const std::string Name = "Zoë & Jo";
const std::string Note = "a=b?c/d#e+f%g";
const std::string Query = "?name=" + EscapeURL(Name) + "&note=" + EscapeURL(Note);

TEST_F(WebRequestTest, QueryFieldsArriveAsSent) {
    const struct {
        std::shared_ptr<WebRequest> (*make)(std::string);
        const char* method;
    } cases[] = {{&WebRequest::Get, "GET"}, {&WebRequest::Put, "PUT"}, {&WebRequest::Delete, "DELETE"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        server.Route(c.method, "/v1/item", FakeRestServer::Envelope(200, "done"));
        const auto request = c.make(Url("/v1/item" + Query));
        ASSERT_TRUE(Complete(request));

        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Error(), "");
        EXPECT_FALSE(request->IsNetworkError());
        EXPECT_EQ(request->Text(), R"({"code":200,"data":"done"})");
        const auto received = server.Requests().back();
        EXPECT_EQ(received.method, c.method);
        EXPECT_EQ(received.target, "/v1/item?name=Zo%C3%AB+%26+Jo&note=a%3Db%3Fc%2Fd%23e%2Bf%25g");
        EXPECT_EQ(received.query, (Fields{{"name", Name}, {"note", Note}}));
        EXPECT_EQ(received.body, "");
    }
}

TEST_F(WebRequestTest, PostSendsFieldsAsForm) {
    server.Route("POST", "/v1/item", FakeRestServer::Envelope(200));
    const auto request = WebRequest::Post(Url("/v1/item"), {{"name", Name}, {"note", Note}, {"empty", ""}});
    ASSERT_TRUE(Complete(request));

    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"code":200})");
    const auto received = server.Requests().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.target, "/v1/item");
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received.body, "name=Zo%C3%AB+%26+Jo&note=a%3Db%3Fc%2Fd%23e%2Bf%25g&empty=");
    EXPECT_EQ(received.form, (Fields{{"name", Name}, {"note", Note}, {"empty", ""}}));
}

TEST_F(WebRequestTest, BodyReadsAsBytes) {
    const std::string png("\x89PNG\r\n\x1A\n\0\xFF", 10);
    FakeRestServer::Reply reply;
    reply.body = png;
    reply.contentType = "image/png";
    server.Route("GET", "/picture", reply);
    const auto request = WebRequest::Get(Url("/picture"));
    ASSERT_TRUE(Complete(request));

    const auto bytes = request->Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), png);
}

// The picture cache is read back through a file:// request.
TEST_F(WebRequestTest, ReadsLocalFiles) {
    const auto path =
        std::filesystem::temp_directory_path() / ("dornvale-net-" + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary) << "cached";

    const auto present = WebRequest::Get("file://" + path.string());
    ASSERT_TRUE(Complete(present));
    EXPECT_EQ(present->Text(), "cached");
    EXPECT_FALSE(present->IsNetworkError());

    std::filesystem::remove(path);
    const auto missing = WebRequest::Get("file://" + path.string());
    ASSERT_TRUE(Complete(missing));
    EXPECT_TRUE(missing->IsNetworkError());
}

TEST_F(WebRequestTest, FailuresSetTheErrorFlags) {
    int closedPort = 0;
    {
        FakeRestServer gone;
        closedPort = gone.Port();
    }
    FakeRestServer::Reply dropped;
    dropped.drop = true;
    dropped.body = "never arrives";
    server.Route("GET", "/dropped", dropped);
    FakeRestServer::Reply failed;
    failed.status = 500;
    failed.body = "trace";
    server.Route("GET", "/failed", failed);

    const struct {
        std::string url;
        long code;
        bool networkError;
    } cases[] = {
        {Url("/missing"), 404, false},
        {Url("/failed"), 500, false},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, true},
        {Url("/dropped"), 200, true},
        {"gopher://127.0.0.1/", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = WebRequest::Get(c.url);
        ASSERT_TRUE(Complete(request));
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->IsNetworkError(), c.networkError);
        EXPECT_EQ(request->IsHttpError(), c.code >= 400);
        EXPECT_NE(request->Error(), "");
    }
}

TEST_F(WebRequestTest, TimeOutFiresAtItsLimitOnTheEngineClock) {
    FakeRestServer::Reply stalled;
    stalled.delaySeconds = 60;
    server.Route("GET", "/stalled", stalled);
    const auto limited = WebRequest::Get(Url("/stalled"));
    limited->SetTimeout(5);
    const auto unlimited = WebRequest::Get(Url("/stalled"));
    loop.Step(1);
    limited->SendWebRequest();
    unlimited->SendWebRequest();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 2; }));

    loop.Step(4.9);
    EXPECT_FALSE(limited->IsDone());
    loop.Step(0.2);
    ASSERT_TRUE(limited->IsDone());
    EXPECT_TRUE(limited->IsNetworkError());
    EXPECT_EQ(limited->Error(), "Request timeout");

    loop.Step(1000);
    EXPECT_FALSE(unlimited->IsDone());
}

TEST_F(WebRequestTest, AbortAndDestroyEndTransfersInFlight) {
    FakeRestServer::Reply stalled;
    stalled.delaySeconds = 60;
    server.Route("GET", "/stalled", stalled);
    server.Route("GET", "/quick", FakeRestServer::Reply{});
    const auto aborted = WebRequest::Get(Url("/stalled"));
    auto destroyed = WebRequest::Get(Url("/stalled"));
    aborted->SendWebRequest();
    destroyed->SendWebRequest();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 2; }));

    aborted->Abort();
    destroyed.reset();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_TRUE(aborted->IsNetworkError());
    EXPECT_EQ(aborted->Error(), "Request aborted");

    const auto later = WebRequest::Get(Url("/quick"));
    ASSERT_TRUE(Complete(later));
    EXPECT_EQ(later->ResponseCode(), 200);
}

TEST_F(WebRequestTest, ParallelRequestsNeverHoldUpAFrame) {
    constexpr int Count = 50;
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    server.Route("GET", "/held", [gate](const FakeRestServer::Request& request) {
        gate.wait_for(std::chrono::seconds(10));
        FakeRestServer::Reply reply;
        reply.body = "reply " + request.query.find("i")->second;
        return reply;
    });

    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < Count; ++i) {
        requests.push_back(WebRequest::Get(Url("/held?i=" + std::to_string(i))));
        requests.back()->SendWebRequest();
    }
    const auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
    };
    const auto noneDone = [&] {
        return std::none_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
    };

    // Every request is held open at the server at once while frames go on.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == Count; }));
    const int frame = Engine::Time::FrameCount();
    loop.RunFrames(10);
    EXPECT_EQ(Engine::Time::FrameCount(), frame + 10);
    EXPECT_TRUE(noneDone());

    open.set_value();
    ASSERT_TRUE(PumpUntil(allDone));
    for (int i = 0; i < Count; ++i) EXPECT_EQ(requests[i]->Text(), "reply " + std::to_string(i));
}

TEST_F(WebRequestTest, HttpsRefusesAnUntrustedCertificate) {
    FakeRestServer secure(Testing::TestCertificate::Make());
    secure.Route("GET", "/", FakeRestServer::Reply{});
    const auto request = WebRequest::Get(secure.BaseUrl() + "/");
    ASSERT_TRUE(Complete(request));

    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_THAT(request->Error(), ::testing::HasSubstr("certificate"));
    EXPECT_EQ(secure.RequestCount(), 0u);
}

class Fetcher : public Engine::Behaviour {
public:
    Base::Enumerator Fetch(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        co_yield request;
        resumedWith = request->ResponseCode();
    }
    long resumedWith = -1;
};

TEST_F(WebRequestTest, RoutineResumesInTheFrameTheRequestEnds) {
    server.Route("GET", "/quick", FakeRestServer::Reply{});
    auto* fetcher = Engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    const auto request = WebRequest::Get(Url("/quick"));
    fetcher->StartCoroutine(fetcher->Fetch(request));

    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(fetcher->resumedWith, 200);
}

} // namespace
