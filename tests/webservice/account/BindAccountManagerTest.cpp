/*
 * Checks linking and unlinking a Facebook account, from the login through the server's answer to
 * the reload of the profile. Events of both modules go into one list, which shows that the reload
 * comes after the link's outcome. Where the module asks the player first, the test keeps the offer
 * and later calls its accept or cancel, as a dialog would. Most tests hand a token straight to
 * OnLoginFacebook; one goes through an in-memory social network.
 */
#include "tests/webservice/account/AccountHarness.h"

#include "platform/services/SocialNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::ResponseCode;
using World::FakeRestServer;
using Com::Ombrix::WebService::Account::AccountExistArgs;
using Com::Ombrix::WebService::Account::BindStatus;
using Com::Ombrix::WebService::Account::ConfirmUnbindAccountArgs;
using Com::Ombrix::WebService::Account::UnbindAccountArgs;
using testing::ElementsAre;
using json = nlohmann::json;

// Every event of the link, in the order raised; the offers are kept to be answered.
class BindAccountManagerTest : public Testing::AccountHarness {
protected:
    BindAccountManagerTest() {
        // The profile answer stands from the start, because a link or unlink ends in a reload and
        // "profile" is raised only when that reply can be read.
        AnswerProfile(OwnProfile());
        // Makes a handler that records a fixed word and checks that the sender is the module
        // itself. The handler copies the pointer to the literal, so it stays valid after this
        // constructor returns.
        const auto note = [this](const char* what) {
            return [this, what](const void* sender, const Base::EventArgs&) {
                EXPECT_EQ(sender, bind.get());
                events.emplace_back(what);
            };
        };
        (void)bind->LoginPluginHandler.Add(note("login starts"));
        (void)bind->CompleteLoginPluginHandler.Add(note("login ends"));
        (void)bind->BindSuccessHandler.Add(note("bound"));
        (void)bind->UnhandledBindErrorHandler.Add(note("bind error"));
        (void)bind->AccountExistErrorHandler.Add([this](const void*, const AccountExistArgs& args) {
            events.emplace_back("exists");
            // The arguments are copied because the test answers the offer after the event has
            // returned.
            exists = args;
        });
        (void)bind->ConfirmUnbindAcccountHandler.Add([this](const void*, const ConfirmUnbindAccountArgs& args) {
            events.emplace_back("confirm unbind");
            confirm = args;
        });
        (void)bind->UnbindAccountHandler.Add([this](const void*, const UnbindAccountArgs& args) {
            events.push_back("unbind " + std::to_string(args.Status));
        });
        (void)account->LoadProfileHandler.Add([this](const void*, const Base::EventArgs&) { events.emplace_back("profile"); });
    }

    // Linking and unlinking use the same path, so this holds PUT and DELETE requests alike, in the
    // order received.
    std::vector<FakeRestServer::Request> Links() const { return RequestsTo("/v1/facebook/account"); }

    std::vector<std::string> events;
    std::optional<AccountExistArgs> exists;
    std::optional<ConfirmUnbindAccountArgs> confirm;
};

TEST_F(BindAccountManagerTest, ALinkSendsTheTokenThenReloadsTheProfile) {
    auto social = std::make_shared<Platform::InMemorySocialNetwork>();
    Platform::SocialLoginResult login;
    login.AccessToken = "token-1";
    social->SetLoginResult(login);
    // The network is shared by the process, so it is put in place before the login and taken out
    // again afterwards.
    Platform::SocialNetwork::SetInstance(social);
    Answer("PUT", "facebook/account", 200, "");

    bind->BindFacebook();
    EXPECT_THAT(events, ElementsAre("login starts"));
    // Finish alone would return at once here: until the login answers, no request is queued and
    // the loader already looks idle.
    ASSERT_TRUE(PumpUntil([this] { return !Links().empty(); })) << "the social login answers on a later frame";
    Finish();
    Platform::SocialNetwork::SetInstance(nullptr);
    const auto links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].method, "PUT");
    EXPECT_EQ(Field(links[0], "accessToken"), "token-1");
    EXPECT_EQ(Field(links[0], "isForced"), "false");
    EXPECT_THAT(events, ElementsAre("login starts", "login ends", "bound", "profile"));
    ASSERT_NE(account->Profile(), nullptr);
}

TEST_F(BindAccountManagerTest, ACancelledLoginEndsWithoutARequest) {
    // Calling the login's callback directly skips the social network, which is why no "login
    // starts" is recorded.
    bind->OnLoginFacebook("");
    Finish();
    EXPECT_TRUE(Links().empty());
    EXPECT_THAT(events, ElementsAre("login ends"));
}

TEST_F(BindAccountManagerTest, ATakenSocialAccountOffersTheForcedLinkWithTheSameToken) {
    Answer("PUT", "facebook/account", static_cast<int>(ResponseCode::AccountExist));
    bind->OnLoginFacebook("token-2");
    Finish();
    EXPECT_THAT(events, ElementsAre("login ends", "exists"));
    ASSERT_TRUE(exists);

    exists->OnCancel();
    // Checked before any frame runs: declining raises its event within the call.
    EXPECT_THAT(events, ElementsAre("login ends", "exists", "unbind 3"));
    Finish();
    EXPECT_EQ(Links().size(), 1u) << "declining sends nothing";

    // The offer can still be accepted after it was declined. It remembers "token-2" and sends it
    // again with isForced set to "true", so no second login is needed.
    Answer("PUT", "facebook/account", 200, "");
    events.clear();
    exists->OnAccept();
    Finish();
    const auto links = Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(Field(links[1], "accessToken"), "token-2");
    EXPECT_EQ(Field(links[1], "isForced"), "true");
    EXPECT_THAT(events, ElementsAre("login ends", "bound", "profile"));
}

TEST_F(BindAccountManagerTest, AnyOtherRefusalIsAnUnhandledErrorWithoutAReload) {
    for (const int code : {static_cast<int>(ResponseCode::AccountBindingExists), 404}) {
        events.clear();
        Answer("PUT", "facebook/account", code);
        bind->OnLoginFacebook("token-3");
        Finish();
        EXPECT_THAT(events, ElementsAre("login ends", "bind error")) << code;
    }
    // The fixture never signs in, so any profile request would have to come from a reload. None is
    // expected over both rounds.
    EXPECT_TRUE(RequestsTo("/v1/app/account").empty());
}

// Each round goes through the offer, the DELETE and the reload. Codes 404 and 624 both report an
// error status, yet the profile is fetched again just as after a 200.
TEST_F(BindAccountManagerTest, AnUnlinkIsConfirmedFirstAndReloadsTheProfileWhateverTheAnswer) {
    const struct {
        int code;
        int status;
    } cases[] = {{200, BindStatus::Complete}, {404, BindStatus::Error}, {624, BindStatus::Error}};
    for (const auto& c : cases) {
        events.clear();
        // Cleared so that the check below proves this round raised its own offer and isn't passing
        // on the last one.
        confirm.reset();
        // Requests of earlier rounds are still listed, so the count before the offer is what must
        // not grow.
        const auto sent = Links().size();
        bind->UnbindFacebook();
        ASSERT_TRUE(confirm);
        Finish();
        EXPECT_EQ(Links().size(), sent) << "nothing is sent before the confirmation";

        Answer("DELETE", "facebook/account", c.code);
        confirm->OnAccept();
        Finish();
        EXPECT_EQ(Links().back().method, "DELETE");
        EXPECT_THAT(events, ElementsAre("confirm unbind", "unbind " + std::to_string(c.status), "profile")) << c.code;
    }
}

// Cancelling the offer and calling either cancel method directly must look the same to listeners:
// one "unbind 3" each, and no request.
TEST_F(BindAccountManagerTest, DecliningAnUnlinkIsACancel) {
    bind->UnbindFacebook();
    ASSERT_TRUE(confirm);
    confirm->OnCancel();
    bind->CancelUnbindFacebook();
    bind->CancelUnbindAccount();
    Finish();
    EXPECT_TRUE(Links().empty());
    EXPECT_THAT(events, ElementsAre("confirm unbind", "unbind 3", "unbind 3", "unbind 3"));
}

} // namespace
