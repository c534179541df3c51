/*
 * Runs WebRequest against a fake server on the loopback address and checks what the server
 * received and what the request reports. A typical test sets up routes, starts a request and steps
 * the engine loop until IsDone turns true, and reads the results after that. Waiting is bounded by
 * real time, while request timeouts count engine time, which moves only when a test steps it. The
 * HTTPS tests also change the trust store, which the whole process shares and which has to be
 * reset.
 */
#include "platform/net/WebRequest.h"
#include "platform/net/TrustStore.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Time.h"
#include "world/server/FakeRestServer.h"
#include "tests/support/Pump.h"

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
using World::FakeRestServer;
using Fields = std::multimap<std::string, std::string>;

// This is form encoding, not plain percent encoding: a space becomes "+", "*" stays and "~" is
// escaped. A zero byte inside the string is escaped and does not end it.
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

// Each test gets a fresh loop and server, so routes and recorded requests start empty. The loop is
// declared first and therefore outlives the server.
class WebRequestTest : public ::testing::Test {
protected:
    // The transfer runs over a loopback socket, so this waits on the wall clock (boundedly),
    // running frames of no game time.
    bool PumpUntil(const std::function<bool()>& done) {
        // Steps of zero leave the engine clock still, so a request's own timeout cannot fire while
        // a test waits for the network.
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }

    // Waits for the request's end, whether it succeeded or failed. False means only that the wait
    // ran out, so callers assert it before they read results.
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
// Strings at namespace scope are initialised in the order they stand, so this has to come after
// Name and Note.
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
        // The raw target is checked besides the decoded query, because a differently escaped
        // address could decode to the same values.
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
    // The fields keep the order given to Post, and an empty value is still sent, as a name with
    // nothing after the equals sign.
    EXPECT_EQ(received.body, "name=Zo%C3%AB+%26+Jo&note=a%3Db%3Fc%2Fd%23e%2Bf%25g&empty=");
    EXPECT_EQ(received.form, (Fields{{"name", Name}, {"note", Note}, {"empty", ""}}));
}

TEST_F(WebRequestTest, BodyReadsAsBytes) {
    // The length is given because the ninth byte is zero: a plain literal would end there and lose
    // the last two bytes.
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

// The picture cache is read back by its path; an address, whoever gave it, never reads a file.
TEST_F(WebRequestTest, OnlyFileReadsLocalFiles) {
    // The space, "#", "%20" and "?" would change meaning if the path were read as an address, so
    // File has to take it literally. The process id keeps simultaneous test runs apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("dornvale-net-" + std::to_string(::getpid()) + " #1%20?.png");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(path, std::ios::binary) << "cached";

    const auto present = WebRequest::File(path.string());
    ASSERT_TRUE(Complete(present));
    EXPECT_EQ(present->Text(), "cached");
    EXPECT_FALSE(present->IsNetworkError());

    // The first two name a file that exists, with the scheme in either letter case, so their
    // failure is a refusal and not a missing file.
    for (const auto& address : {"file://" + path.string(), "FILE://" + path.string(), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(address);
        const auto refused = WebRequest::Get(address);
        ASSERT_TRUE(Complete(refused));
        EXPECT_TRUE(refused->IsNetworkError());
        EXPECT_EQ(refused->Text(), "");
    }

    std::filesystem::remove(path);
    const auto missing = WebRequest::File(path.string());
    ASSERT_TRUE(Complete(missing));
    EXPECT_TRUE(missing->IsNetworkError());
}

// A 307 asks the client to repeat the method and body at the new place, so following one from the
// login would pass the password on.
FakeRestServer::Reply RedirectTo(const std::string& location, int status = 307) {
    FakeRestServer::Reply reply;
    reply.status = status;
    reply.body = "moved";
    reply.headers = {{"Location", location}};
    return reply;
}

// A redirect must not carry a request, its fields or its password to another place unasked.
TEST_F(WebRequestTest, RedirectsAreRefusedUnlessAllowedAndThenOnlyToHttps) {
    // The routes here would answer with 200, so a followed redirect shows up both in the response
    // code and in this server's request count.
    FakeRestServer other;
    other.Route("POST", "/elsewhere", FakeRestServer::Envelope(200, "taken"));
    other.Route("GET", "/elsewhere", FakeRestServer::Envelope(200, "taken"));
    server.Route("POST", "/login", RedirectTo(other.BaseUrl() + "/elsewhere"));
    server.Route("GET", "/login", RedirectTo(other.BaseUrl() + "/elsewhere", 302));
    server.Route("GET", "/here", RedirectTo("/login", 301));

    const struct {
        std::shared_ptr<WebRequest> request;
        WebRequest::Redirects redirects;
        long code;
    } cases[] = {
        {WebRequest::Post(Url("/login"), {{"password", "secret"}}), WebRequest::Redirects::None, 307},
        {WebRequest::Get(Url("/login")), WebRequest::Redirects::None, 302},
        {WebRequest::Get(Url("/here")), WebRequest::Redirects::None, 301},
        // Plain HTTP is no HTTPS host, wherever it is.
        {WebRequest::Get(Url("/login")), WebRequest::Redirects::HttpsOnly, 302},
        {WebRequest::Post(Url("/login"), {{"password", "secret"}}), WebRequest::Redirects::HttpsOnly, 307},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request->Method() + " " + c.request->Url());
        c.request->SetRedirects(c.redirects);
        ASSERT_TRUE(Complete(c.request));
        // A refused redirect ends the request with the redirect's own code and counts as an HTTP
        // error, although that code is below 400. This holds even for a redirect within the same
        // server.
        EXPECT_EQ(c.request->ResponseCode(), c.code);
        EXPECT_TRUE(c.request->IsHttpError());
        EXPECT_NE(c.request->Error(), "");
    }
    EXPECT_EQ(other.RequestCount(), 0u);
}

TEST_F(WebRequestTest, AReplyPastTheByteBoundFailsAndKeepsNothing) {
    FakeRestServer::Reply big;
    big.body = std::string(64 * 1024, 'x');
    server.Route("GET", "/big", big);
    FakeRestServer::Reply exact;
    exact.body = std::string(1000, 'y');
    server.Route("GET", "/exact", exact);

    const auto bounded = WebRequest::Get(Url("/big"));
    // The bound is inclusive: 1000 bytes pass, while 65536 fail as a network error and leave no
    // partial text.
    bounded->SetMaxBytes(1000);
    ASSERT_TRUE(Complete(bounded));
    EXPECT_TRUE(bounded->IsNetworkError());
    EXPECT_NE(bounded->Error(), "");
    EXPECT_EQ(bounded->Text(), "");

    const auto atTheBound = WebRequest::Get(Url("/exact"));
    atTheBound->SetMaxBytes(1000);
    ASSERT_TRUE(Complete(atTheBound));
    EXPECT_EQ(atTheBound->Error(), "");
    EXPECT_EQ(atTheBound->Text().size(), 1000u);

    // The same reply arrives whole without a bound, so the first failure came from the bound and
    // not from the route.
    const auto unbounded = WebRequest::Get(Url("/big"));
    ASSERT_TRUE(Complete(unbounded));
    EXPECT_EQ(unbounded->Text().size(), big.body.size());
}

// A body without a length, as an endless chunked reply sends it, is cut at the bound as it comes.
TEST_F(WebRequestTest, AStreamedReplyIsCutAtTheByteBound) {
    FakeRestServer::Reply endless;
    endless.body = std::string(256 * 1024, 'z');
    endless.chunked = true;
    server.Route("GET", "/endless", endless);
    const auto request = WebRequest::Get(Url("/endless"));
    request->SetMaxBytes(1000);
    ASSERT_TRUE(Complete(request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, FailuresSetTheErrorFlags) {
    int closedPort = 0;
    {
        // The block destroys this server at its end, which leaves a port number with nothing
        // listening on it.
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

    // An error status from the server is an HTTP error and not a network error. The dropped reply
    // delivered its code 200 but lost its body, so it is a network error with a code. The closed
    // port and the unsupported scheme fail before anything is sent and keep code 0.
    const struct {
        std::string url;
        long code;
        bool networkError;
        bool sent;  // whether the server may have acted on it
    } cases[] = {
        {Url("/missing"), 404, false, true},
        {Url("/failed"), 500, false, true},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, true, false},
        {Url("/dropped"), 200, true, true},
        {"gopher://127.0.0.1/", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = WebRequest::Get(c.url);
        ASSERT_TRUE(Complete(request));
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->IsNetworkError(), c.networkError);
        EXPECT_EQ(request->IsHttpError(), c.code >= 400);
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(request->SentAnything(), c.sent);
    }
}

TEST_F(WebRequestTest, TimeOutFiresAtItsLimitOnTheEngineClock) {
    FakeRestServer::Reply stalled;
    stalled.delaySeconds = 60;
    server.Route("GET", "/stalled", stalled);
    const auto limited = WebRequest::Get(Url("/stalled"));
    limited->SetTimeout(5);
    const auto unlimited = WebRequest::Get(Url("/stalled"));
    // Time before sending must not count: if the limit ran from SetTimeout, 1 + 4.9 = 5.9 would be
    // past 5 at the first check.
    loop.Step(1);
    limited->SendWebRequest();
    unlimited->SendWebRequest();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 2; }));

    loop.Step(4.9);
    EXPECT_FALSE(limited->IsDone());
    // The clock goes from 4.9 to 5.1 seconds after sending, so the timeout has to fire in the very
    // step that crosses 5.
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
    // Both transfers have to be under way first, or what follows would only cover requests that
    // had not reached the server.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 2; }));

    // Abort takes effect at once: no frame runs before IsDone is checked.
    aborted->Abort();
    destroyed.reset();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_TRUE(aborted->IsNetworkError());
    EXPECT_EQ(aborted->Error(), "Request aborted");

    // Ending two transfers midway must leave new ones working.
    const auto later = WebRequest::Get(Url("/quick"));
    ASSERT_TRUE(Complete(later));
    EXPECT_EQ(later->ResponseCode(), 200);
}

TEST_F(WebRequestTest, ParallelRequestsNeverHoldUpAFrame) {
    constexpr int Count = 50;
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    // The handlers wait on a shared future, so one set_value releases them together. The wait is
    // bounded so that a failure before the gate opens cannot block the server for good.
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
    FakeRestServer secure(World::TestCertificate::Make());
    secure.Route("GET", "/", FakeRestServer::Reply{});
    const auto request = WebRequest::Get(secure.BaseUrl() + "/");
    ASSERT_TRUE(Complete(request));

    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_THAT(request->Error(), ::testing::HasSubstr("certificate"));
    // The handshake fails before any HTTP goes out, so the server has no request to count.
    EXPECT_EQ(secure.RequestCount(), 0u);
}

// Servers of certificates made here; the extra CA file is dropped again after each case.
class TrustedHttpsTest : public WebRequestTest {
protected:
    // The setting is process-wide and TearDown runs even after a failed assertion, so a later test
    // cannot inherit trust in a certificate made here.
    void TearDown() override { Engine::Net::TrustStore::SetExtraCaFile(""); }

    // EXPECT is used because ASSERT may only stand in functions that return void.
    std::shared_ptr<WebRequest> Fetch(const FakeRestServer& secure) {
        const auto request = WebRequest::Get(secure.BaseUrl() + "/");
        EXPECT_TRUE(Complete(request));
        return request;
    }
};

TEST_F(TrustedHttpsTest, TheExtraCaFileIsTrustedAndItsStoreBuiltOnceForEveryConnection) {
    const auto certificate = World::TestCertificate::Make();
    const World::TestCertificateFiles files(certificate);
    Engine::Net::TrustStore::SetExtraCaFile(files.CertificateFile().string());
    Engine::Net::TrustStore::Prepare();
    // Taken after Prepare has built the store, so an increase can only come from the connections
    // below.
    const std::size_t builds = Engine::Net::TrustStore::Builds();

    // A server each, so every request makes a connection of its own.
    for (int i = 0; i < 3; ++i) {
        FakeRestServer secure(certificate);
        secure.Route("GET", "/", FakeRestServer::Reply{});
        const auto request = Fetch(secure);
        EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
        EXPECT_EQ(secure.RequestCount(), 1u);
    }
    EXPECT_EQ(Engine::Net::TrustStore::Builds(), builds) << "the store is read once, not per connection";
}

TEST_F(TrustedHttpsTest, AServerTheStoresDoNotVouchForIsRefused) {
    const auto certificate = World::TestCertificate::Make();
    // The first case trusts one certificate and is served another. The second trusts exactly what
    // is served, but that is made out to a different host, so only the host name check can refuse
    // it.
    const struct {
        const char* name;
        World::TestCertificate served;
        World::TestCertificate trusted;
    } cases[] = {
        {"signed by another CA", World::TestCertificate::Make(), certificate},
        {"trusted, for another host", World::TestCertificate::Make({"elsewhere.example"}, {}), {}},
    };
    for (const auto& c : cases) {
        // A certificate is its own CA: one with no trusted counterpart given trusts itself.
        const World::TestCertificateFiles files(c.trusted.certificatePem.empty() ? c.served : c.trusted);
        Engine::Net::TrustStore::SetExtraCaFile(files.CertificateFile().string());
        FakeRestServer secure(c.served);
        secure.Route("GET", "/", FakeRestServer::Reply{});
        const auto request = Fetch(secure);
        EXPECT_TRUE(request->IsNetworkError()) << c.name;
        EXPECT_EQ(secure.RequestCount(), 0u) << c.name;
    }
}

TEST(TrustStoreTest, OnlyAFileOfPemCertificatesServesAsCaFile) {
    const auto certificate = World::TestCertificate::Make();
    const std::string pem = certificate.certificatePem;
    // Every certificate in the file has to be whole: a good one followed by half of another is
    // refused. A private key is PEM too, but holds no certificate.
    const struct {
        const char* name;
        std::optional<std::string> content;  // none: no such file
        bool accepted;
    } cases[] = {
        {"a certificate", pem, true},
        {"two certificates", pem + World::TestCertificate::Make().certificatePem, true},
        {"no such file", std::nullopt, false},
        {"empty", "", false},
        {"text", "trust me\n", false},
        {"a key alone", certificate.privateKeyPem, false},
        {"a cut certificate", pem.substr(0, pem.size() / 2), false},
        {"a certificate, then a cut one", pem + pem.substr(0, pem.size() / 2), false},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("trust-store-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        const auto path = folder / "ca.pem";
        // The cases share one path, so the previous file has to go first; otherwise "no such file"
        // would find the two certificates of the case before it.
        std::filesystem::remove(path);
        if (c.content) std::ofstream(path) << *c.content;
        // The result describes the problem and is empty when the file is accepted, hence the
        // negation below.
        const auto problem = Engine::Net::TrustStore::CheckCaFile(path.string());
        EXPECT_EQ(!problem, c.accepted) << c.name << ": " << problem.value_or("");
    }
    std::filesystem::remove_all(folder);
}

// Sends a request from a coroutine and yields it, so the line after the yield runs once the
// request has ended. A value of -1 means the routine has not resumed yet.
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

    // No frame runs between PumpUntil seeing the request done and the check below, so a routine
    // resumed one frame late would still show -1.
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(fetcher->resumedWith, 200);
}

} // namespace
