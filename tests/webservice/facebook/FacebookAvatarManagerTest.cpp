/*
 * Checks the picture address lookup of the avatar manager against a fake graph host: the exact
 * request, the pairing of answers with queries, and the handling of unusable replies. The manager
 * is a singleton, so the fixture redirects its host and adds a handler for the length of one test,
 * then takes both back. Queries run asynchronously, and Finish has to drain the loader before
 * results are compared.
 */
#include "webservice/facebook/FacebookAvatarManager.h"

#include "tests/webservice/WSHarness.h"

#include "core/config/BuildSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::Facebook::AvatarRetrievedArgs;
using Com::Ombrix::WebService::Facebook::FacebookAvatarManager;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The picture queries against the fake server standing in for the graph host. The REST client is
// there too, with its popups, to show that these queries stay out of it.
class FacebookAvatarManagerTest : public Testing::WSHarness {
protected:
    FacebookAvatarManagerTest() {
        Avatars().SetGraphHost(server.BaseUrl());
        // The token is kept because the singleton outlives the fixture; a handler left behind
        // would write into a destroyed object.
        _token = Avatars().AvatarRetrievedHandler.Add([this](const void* sender, const AvatarRetrievedArgs& args) {
            EXPECT_EQ(sender, &Avatars());
            // The key "heigth" and the field Heigth are spelled as the manager spells them, so a
            // corrected spelling here would not match.
            retrieved.push_back(args.FacebookId + " " + std::to_string(args.Width) + "x" + std::to_string(args.Heigth) +
                                " " + args.Url);
        });
        // The picture of a size that echoes the size asked for.
        server.Route("GET", "/v4.0/1234/picture", [](const FakeRestServer::Request& request) {
            const auto width = request.query.find("width")->second;
            const auto height = request.query.find("heigth")->second;
            // The reply claims a width of 1, so an event showing 100 proves that the size comes
            // from the query and not from the answer.
            return FakeRestServer::Reply{
                200, json{{"data", {{"url", "https://pictures.example/1234_" + width + "x" + height + ".jpg"}, {"width", 1}}}}.dump()};
        });
    }
    ~FacebookAvatarManagerTest() override {
        Avatars().AvatarRetrievedHandler.Remove(_token);
        Avatars().SetGraphHost(std::string(Com::Ombrix::Config::BuildSettings::SocialGraphHost));
    }

    static FacebookAvatarManager& Avatars() { return FacebookAvatarManager::Instance(); }
    // Unanswered calls are tried again after their back-off.
    void Finish() { ASSERT_TRUE(PumpRetriesUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; })); }

    std::vector<std::string> retrieved;

private:
    Base::EventToken _token;
};

TEST_F(FacebookAvatarManagerTest, AsksTheGraphForThePictureAddressWithoutTheServicesFields) {
    Avatars().RetrieveAvatar("1234", 100, 80);
    Finish();
    const auto requests = RequestsTo("/v4.0/1234/picture");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Compares the whole target, so an added field or another order of parameters fails the test.
    EXPECT_EQ(requests[0].target, "/v4.0/1234/picture?width=100&heigth=80&redirect=false");
    EXPECT_THAT(retrieved, ElementsAre("1234 100x80 https://pictures.example/1234_100x80.jpg"));
}

TEST_F(FacebookAvatarManagerTest, EachQueryComesBackWithItsOwnSize) {
    // Both queries are started before either is awaited, and the answers may land in any order.
    // The size in each address must match the size reported with it.
    Avatars().RetrieveAvatar("1234", 50, 50);
    Avatars().RetrieveAvatar("1234", 200, 120);
    Finish();
    EXPECT_THAT(retrieved, testing::UnorderedElementsAre("1234 50x50 https://pictures.example/1234_50x50.jpg",
                                                         "1234 200x120 https://pictures.example/1234_200x120.jpg"));
}

TEST_F(FacebookAvatarManagerTest, AReplyWithoutAnAddressRaisesNothingAndShowsNothing) {
    // In turn: data without an address, no data at all, text that isn't JSON, an empty body, and
    // JSON that isn't an object.
    const std::string bodies[] = {json{{"data", {{"is_silhouette", true}}}}.dump(), json{{"error", "gone"}}.dump(),
                                  "<html></html>", "", json::array().dump()};
    for (const auto& body : bodies) {
        server.Route("GET", "/v4.0/1234/picture", FakeRestServer::Reply{200, body});
        Avatars().RetrieveAvatar("1234", 100, 80);
        Finish();
    }
    server.Route("GET", "/v4.0/1234/picture", FakeRestServer::Reply{404, ""});
    // Leaves only what the 404 writes to the log.
    logged.clear();
    Avatars().RetrieveAvatar("1234", 100, 80);
    Finish();
    EXPECT_THAT(logged, ElementsAre(testing::AllOf(testing::HasSubstr("/v4.0/1234/picture: HTTP error 404"),
                                                   testing::Not(testing::HasSubstr("width"))))) << "one line, without the query";
    // Covers the five bodies above as well as the 404.
    EXPECT_TRUE(retrieved.empty());
    EXPECT_FALSE(Popups().IsActive(Com::Ombrix::View::PopupName::Message)) << "no service status handling";
}

// Slashes, the question mark and the equals sign are escaped while the dots stay, so the id can
// neither climb the path nor add a query of its own.
TEST_F(FacebookAvatarManagerTest, AnIdStaysOnePathSegment) {
    Avatars().RetrieveAvatar("12/../me?x=1", 10, 10);
    Finish();
    ASSERT_GE(server.RequestCount(), 1u) << "unrouted, so retried";
    // Retries may add requests, so only the first is examined.
    EXPECT_EQ(server.Requests()[0].target, "/v4.0/12%2F..%2Fme%3Fx%3D1/picture?width=10&heigth=10&redirect=false");
}

} // namespace
