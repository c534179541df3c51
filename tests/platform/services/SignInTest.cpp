/*
 * Runs the in-memory social, games and system sign-in services against a loop that moves only when
 * a test steps it, so a callback's timing can be checked as well as its content. A test chooses an
 * outcome with a setter, makes the call and runs one frame; the answer is then read from a
 * captured variable. Calls made too early, before Init or Activate, answer with an error through
 * the same callback. The services also record the calls made on them, and the tests read those
 * records afterwards.
 */
#include "platform/services/GamesSignIn.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/SystemSignIn.h"

#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::SocialLoginResult;

class SocialNetworkTest : public ::testing::Test {
protected:
    // Initialises, then logs in with the result the test chose.
    std::optional<SocialLoginResult> LogIn() {
        // Needed before each login, because a login without Init answers with an error. Tests that
        // call this repeatedly initialise the same service again, which has to leave it usable.
        social.Init({});
        loop.RunFrames(1);
        std::optional<SocialLoginResult> result;
        // The callback writes to a local by reference, so the frame that delivers it has to run
        // before this method returns.
        social.LogInWithReadPermissions({"profile", "email"}, [&](const SocialLoginResult& r) { result = r; });
        // Empty means that no callback has run yet, not that the login failed: an answer must not
        // arrive inside the call itself.
        EXPECT_FALSE(result);
        loop.RunFrames(1);
        return result;
    }

    // Declared before the service, so it is constructed first and destroyed last.
    Engine::SteppedLoop loop;
    Platform::InMemorySocialNetwork social;
};

TEST_F(SocialNetworkTest, InitCompletesOnALaterFrame) {
    bool completed = false;
    social.Init([&] { completed = true; });
    EXPECT_FALSE(social.IsInitialized());
    loop.RunFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(social.IsInitialized());
}

// All cases share one service and the success comes first, so the later cases also show that a
// cancelled or failed login leaves no logged-in state from the one before.
TEST_F(SocialNetworkTest, LoginGivesTheChosenOutcome) {
    struct Case {
        const char* name;
        SocialLoginResult outcome;
        bool loggedIn;
    };
    const Case cases[] = {
        {"success", SocialLoginResult::Success("token-1"), true},
        {"cancel", SocialLoginResult::Cancel(), false},
        {"error", SocialLoginResult::Failure("network down"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        social.SetLoginResult(c.outcome);
        const auto result = LogIn();
        // Stops the test when no answer came, since the lines below dereference the optional.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->AccessToken, c.outcome.AccessToken);
        EXPECT_EQ(result->Cancelled, c.outcome.Cancelled);
        EXPECT_EQ(result->Error, c.outcome.Error);
        EXPECT_EQ(social.IsLoggedIn(), c.loggedIn);
    }
    // Every attempt is recorded with its permissions, whatever its outcome: three cases, three
    // entries.
    EXPECT_EQ(social.LoginPermissions().size(), 3u);
    EXPECT_EQ(social.LoginPermissions().back(), (std::vector<std::string>{"profile", "email"}));
}

// Init is left out on purpose. Both calls must still answer, each with some error text; only its
// presence is checked, not its wording.
TEST_F(SocialNetworkTest, CallsBeforeInitFail) {
    std::optional<SocialLoginResult> login;
    std::string requestError;
    social.LogInWithReadPermissions({}, [&](const SocialLoginResult& r) { login = r; });
    social.AppRequest("hi", [&](const Platform::SocialRequestResult& r) { requestError = r.Error; });
    loop.RunFrames(1);
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->AccessToken);
    EXPECT_FALSE(login->Error.empty());
    EXPECT_FALSE(requestError.empty());
    EXPECT_FALSE(social.IsLoggedIn());
}

TEST_F(SocialNetworkTest, GraphMeGivesTheProfileNameOnlyWhileLoggedIn) {
    social.SetProfileName("Ada");
    std::vector<Platform::SocialGraphResult> results;
    const auto record = [&](const Platform::SocialGraphResult& r) { results.push_back(r); };

    // No result was chosen, so this relies on the service's default outcome being a successful
    // login.
    LogIn();
    social.GraphGet("/me", record);
    social.GraphGet("/me/friends", record);
    loop.RunFrames(1);
    // Takes effect at once: the next line checks the state without running a frame.
    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());
    social.GraphGet("/me", record);
    loop.RunFrames(1);

    // Results come in call order: "/me" while logged in, a path with no answer set up, then "/me"
    // after the logout.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Error, "");
    // value() falls back to "" when the key is absent, so a missing name fails the comparison
    // rather than throwing.
    EXPECT_EQ(results[0].Body.value("name", ""), "Ada");
    EXPECT_NE(results[1].Error, "");
    EXPECT_NE(results[2].Error, "");
    // Requests that ended in an error are listed too, and repeated paths are kept.
    EXPECT_EQ(social.GraphRequests(), (std::vector<std::string>{"/me", "/me/friends", "/me"}));
    EXPECT_EQ(social.LogOutCount(), 1);
}

TEST_F(SocialNetworkTest, AppRequestIsRecordedAndGivesTheChosenError) {
    LogIn();
    std::vector<std::string> errors;
    const auto record = [&](const Platform::SocialRequestResult& r) { errors.push_back(r.Error); };
    social.AppRequest("Join me", record);
    // Set between two calls that are answered in the same frame. The first still gives "", so the
    // error is fixed when the request is made, not when its answer is delivered.
    social.SetAppRequestError("dialog closed");
    social.AppRequest("Join me again", record);
    loop.RunFrames(1);
    EXPECT_EQ(errors, (std::vector<std::string>{"", "dialog closed"}));
    EXPECT_EQ(social.AppRequests(), (std::vector<std::string>{"Join me", "Join me again"}));
}

class GamesSignInTest : public ::testing::Test {
protected:
    // Signing in before Activate fails, so each test starts configured and activated. The third
    // value asks for the server auth code; NoAuthCodeWithoutAskingForIt turns just that one off.
    GamesSignInTest() {
        signIn.Configure({false, {"profile"}, true, false, true});
        signIn.Activate();
    }

    // Returns the answer of one sign-in, or an empty optional if none came within a frame. As with
    // the social login, the answer must not arrive during the call.
    std::optional<Platform::GamesSignInResult> SignIn() {
        std::optional<Platform::GamesSignInResult> result;
        signIn.SignIn([&](const Platform::GamesSignInResult& r) { result = r; });
        EXPECT_FALSE(result);
        loop.RunFrames(1);
        return result;
    }

    Engine::SteppedLoop loop;
    Platform::InMemoryGamesSignIn signIn;
};

TEST_F(GamesSignInTest, SuccessGivesTheAuthCodeAndNamesUntilSignOut) {
    signIn.SetAccount("Grace", "code-42");
    const auto result = SignIn();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Success);
    EXPECT_EQ(signIn.ServerAuthCode(), "code-42");
    EXPECT_EQ(signIn.DisplayName(), "Grace");
    EXPECT_EQ(signIn.LocalUserName(), "Grace");

    // Clears the user without a frame. The code and the display name become empty strings, while
    // the local user name becomes unset.
    signIn.SignOut();
    EXPECT_EQ(signIn.ServerAuthCode(), "");
    EXPECT_EQ(signIn.DisplayName(), "");
    EXPECT_FALSE(signIn.LocalUserName());
    EXPECT_EQ(signIn.SignInCount(), 1);
    EXPECT_EQ(signIn.SignOutCount(), 1);
    // Signing out drops only the user: the configuration and the activation remain, so another
    // sign-in needs no new setup.
    const Platform::GamesSignInConfiguration expected{false, {"profile"}, true, false, true};
    EXPECT_EQ(signIn.Configuration(), expected);
    EXPECT_TRUE(signIn.IsActivated());
}

TEST_F(GamesSignInTest, FailureLeavesNoUser) {
    // Replaces the default success; the error text has to reach the callback unchanged.
    signIn.SetSignInResult(Platform::GamesSignInResult::Failure("cancelled by the player"));
    const auto result = SignIn();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success);
    EXPECT_EQ(result->Error, "cancelled by the player");
    EXPECT_EQ(signIn.ServerAuthCode(), "");
    EXPECT_FALSE(signIn.LocalUserName());
}

TEST_F(GamesSignInTest, NoAuthCodeWithoutAskingForIt) {
    // Replaces the fixture's configuration after activation. The sign-in still succeeds and gives
    // a name, so only the code depends on this setting.
    signIn.Configure({false, {"profile"}, false, false, true});
    ASSERT_TRUE(SignIn()->Success);
    EXPECT_EQ(signIn.ServerAuthCode(), "");
    EXPECT_NE(signIn.DisplayName(), "");
}

// Stands outside the fixture because the fixture's constructor already activates the service.
TEST(GamesSignInActivationTest, SignInBeforeActivationFails) {
    Engine::SteppedLoop loop;
    Platform::InMemoryGamesSignIn signIn;
    std::optional<Platform::GamesSignInResult> result;
    signIn.SignIn([&](const Platform::GamesSignInResult& r) { result = r; });
    loop.RunFrames(1);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success);
    EXPECT_FALSE(signIn.LocalUserName());
}

TEST(SystemSignInTest, UnavailableByDefaultThenTheChosenPayload) {
    Engine::SteppedLoop loop;
    Platform::InMemorySystemSignIn signIn;
    std::vector<Platform::SystemSignInResult> results;
    const auto record = [&](const Platform::SystemSignInResult& r) { results.push_back(r); };
    // Nothing has been chosen yet, so this first answer has an empty payload and an error.
    signIn.SignIn(record);
    loop.RunFrames(1);
    signIn.SetSignInResult({"payload-7", ""});
    signIn.SignIn(record);
    // Still one: the second answer waits for its own frame, although the service has answered
    // before.
    EXPECT_EQ(results.size(), 1u);
    loop.RunFrames(1);

    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Payload, "");
    EXPECT_NE(results[0].Error, "");
    EXPECT_EQ(results[1].Payload, "payload-7");
    EXPECT_EQ(results[1].Error, "");
    // Counts calls, including the one that failed.
    EXPECT_EQ(signIn.SignInCount(), 2);
}

} // namespace
