/*
 * Tests the Facebook and Google sign-in helpers against in-memory services that record what they
 * are asked. A test sets the result a service will give, calls the helper, runs a few frames so
 * that the callbacks can arrive, and then checks both the answers and the recorded calls. The
 * helpers and service instances are shared by the process, so fixtures install a new service
 * before each test and remove it after. The Facebook token also outlives a test and has to be
 * cleared on purpose.
 */
#include "core/helpers/FacebookHelper.h"
#include "core/helpers/GoogleHelper.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/GamesSignIn.h"
#include "platform/services/SocialNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::FacebookHelper;
using Com::Ombrix::Helper::GoogleHelper;
using Com::Ombrix::Language::LanguageManager;
using Platform::SocialLoginResult;
using testing::ElementsAre;
using testing::IsEmpty;

class MiscConfig final : public Com::Ombrix::Config::IMiscConfig {
public:
    // The only setting with content here; the helper splits it at the comma into two permissions.
    std::string FacebookPermissions() const override { return "email,user_friends"; }
    std::string PrivacyUrl() const override { return ""; }
    std::string FacebookContactUrl() const override { return ""; }
    std::string TermOfUseUrl() const override { return ""; }
    std::string ReportEmail() const override { return ""; }
};

class FacebookHelperTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalManager::SetMiscConfig(std::make_shared<MiscConfig>());
        // Comes after the configuration, because it logs in and so needs the permissions, and
        // before the test's own service is installed, because it installs one itself.
        ForgetToken();
        Platform::SocialNetwork::SetInstance(sdk);
    }
    void TearDown() override {
        Platform::SocialNetwork::SetInstance(nullptr);
        GlobalManager::SetMiscConfig(nullptr);
        GlobalManager::SetLanguageManager(nullptr);
    }

    // Logs in and waits for the answer.
    std::optional<std::string> LogIn() {
        // Stays without a value if no answer comes, which differs from the empty text given for a
        // login without a token.
        std::optional<std::string> token;
        FacebookHelper::LogIn([&token](const std::string& t) { token = t; });
        loop.RunFrames(3);
        return token;
    }

    // Makes the service ready without logging in, for tests that need an initialised service but
    // no session.
    void Initialize() {
        sdk->Init(nullptr);
        loop.RunFrames(2);
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<Platform::InMemorySocialNetwork> sdk = std::make_shared<Platform::InMemorySocialNetwork>();

private:
    // The token lives for the process: a login that gives none, on an SDK of its own, clears what an
    // earlier test left.
    void ForgetToken() {
        // Using a separate service keeps the login and logout counts of the test's own one at
        // zero.
        auto scratch = std::make_shared<Platform::InMemorySocialNetwork>();
        scratch->SetLoginResult(SocialLoginResult::Cancel());
        Platform::SocialNetwork::SetInstance(scratch);
        ASSERT_EQ(LogIn(), "");
    }
};

TEST_F(FacebookHelperTest, ALoginInitialisesTheSdkFirstAndAsksTheConfiguredPermissions) {
    ASSERT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(LogIn(), "in-memory-access-token");

    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_THAT(sdk->LoginPermissions(), ElementsAre(ElementsAre("email", "user_friends")));
    EXPECT_EQ(sdk->LogOutCount(), 0) << "no session to end first";
}

TEST_F(FacebookHelperTest, ALoginWhileLoggedInLogsOutFirst) {
    ASSERT_EQ(LogIn(), "in-memory-access-token");
    // Sets what the next login will give; the session from the first login is still open.
    sdk->SetLoginResult(SocialLoginResult::Success("second-token"));

    EXPECT_EQ(LogIn(), "second-token");
    // One logout for two logins: only the second found a session to end.
    EXPECT_EQ(sdk->LogOutCount(), 1);
    EXPECT_EQ(sdk->LoginPermissions().size(), 2u);
}

TEST_F(FacebookHelperTest, ALoginWithoutATokenGivesAnEmptyTextAndForgetsTheOldToken) {
    const SocialLoginResult outcomes[] = {SocialLoginResult::Cancel(), SocialLoginResult::Failure("denied")};
    for (const auto& outcome : outcomes) {
        ASSERT_EQ(LogIn(), "in-memory-access-token");
        sdk->SetLoginResult(outcome);
        EXPECT_EQ(LogIn(), "") << outcome.Error;

        // Neither a session nor a token is left, so there is nothing to log out of.
        const int logOuts = sdk->LogOutCount();
        FacebookHelper::LogOut();
        EXPECT_EQ(sdk->LogOutCount(), logOuts) << outcome.Error;
        // Restores a successful result, as the next round of the loop begins with a normal login.
        sdk->SetLoginResult(SocialLoginResult::Success("in-memory-access-token"));
    }
}

TEST_F(FacebookHelperTest, LogOutNeedsAnInitialisedSdkAndASessionOrAToken) {
    FacebookHelper::LogOut();
    EXPECT_EQ(sdk->LogOutCount(), 0) << "not initialised";
    Initialize();
    FacebookHelper::LogOut();
    EXPECT_EQ(sdk->LogOutCount(), 0) << "no session, no token";

    // Login gives both a session and a token. The first logout ends the session but keeps the
    // token, and that token alone is enough for the second logout to reach the service.
    ASSERT_EQ(LogIn(), "in-memory-access-token");
    FacebookHelper::LogOut();
    EXPECT_EQ(sdk->LogOutCount(), 1);
    // The token outlives the session, so the SDK is told again.
    ASSERT_FALSE(sdk->IsLoggedIn());
    FacebookHelper::LogOut();
    EXPECT_EQ(sdk->LogOutCount(), 2);
}

TEST_F(FacebookHelperTest, TheInvitationIsTranslatedWithTheGameName) {
    auto language = std::make_shared<LanguageManager>("fr_FR");
    // The placeholder in the invitation is filled from the second entry, so the text sent holds
    // the translated game name and no brackets.
    language->Parse({{"FACEBOOK_INVITE_FRIEND", "Rejoins-moi sur [GAME_NAME] !"}, {"GAME_NAME", "Dornvale"}});
    GlobalManager::SetLanguageManager(language);

    std::vector<bool> sent;
    FacebookHelper::InviteFriend([&sent](bool ok) { sent.push_back(ok); });
    loop.RunFrames(3);
    // Set after the first invitation has been answered, so only the later two fail.
    sdk->SetAppRequestError("cancelled");
    FacebookHelper::InviteFriend([&sent](bool ok) { sent.push_back(ok); });
    // An invitation without a callback is still sent: three requests are recorded, but only two
    // answers.
    FacebookHelper::InviteFriend();
    loop.RunFrames(3);

    EXPECT_THAT(sdk->AppRequests(), ElementsAre("Rejoins-moi sur Dornvale !", "Rejoins-moi sur Dornvale !",
                                                "Rejoins-moi sur Dornvale !"));
    EXPECT_THAT(sent, ElementsAre(true, false));
}

TEST_F(FacebookHelperTest, GetNameAnswersOnlyWithoutAnError) {
    Initialize();
    std::vector<std::string> names;
    FacebookHelper::GetName([&names](const std::string& name) { names.push_back(name); });
    loop.RunFrames(3);
    EXPECT_THAT(names, IsEmpty()) << "not logged in";

    ASSERT_EQ(LogIn(), "in-memory-access-token");
    sdk->SetProfileName("Zoë");
    FacebookHelper::GetName([&names](const std::string& name) { names.push_back(name); });
    loop.RunFrames(3);
    EXPECT_THAT(names, ElementsAre("Zoë"));
    // Both requests were sent, so the missing first answer came from an error in the reply and not
    // from a check made beforehand.
    EXPECT_THAT(sdk->GraphRequests(), ElementsAre("/me", "/me"));
}

class GoogleHelperTest : public testing::Test {
protected:
    void SetUp() override { Platform::GamesSignIn::SetInstance(sdk); }
    void TearDown() override { Platform::GamesSignIn::SetInstance(nullptr); }

    // Keeps successes and errors in separate lists, so a test can show that exactly one of the two
    // callbacks ran, and how often.
    struct Outcome {
        std::vector<std::string> completed;  // "code|error"
        std::vector<std::string> errors;
    };

    Outcome LogIn() {
        Outcome outcome;
        GoogleHelper::LogIn([&outcome](const std::string& code, const std::string& error) { outcome.completed.push_back(code + "|" + error); },
                            [&outcome](const std::string& error) { outcome.errors.push_back(error); });
        loop.RunFrames(3);
        return outcome;
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<Platform::InMemoryGamesSignIn> sdk = std::make_shared<Platform::InMemoryGamesSignIn>();
};

TEST_F(GoogleHelperTest, TheServiceIsConfiguredAndActivatedWhenTheHelperIsMade) {
    // The first use of the instance creates the helper, which then configures the service. The
    // fixture has to install its service before this line, or the settings would go elsewhere.
    ASSERT_NE(GoogleHelper::Instance(), nullptr);
    Platform::GamesSignInConfiguration expected;
    expected.DebugLog = false;
    expected.Scopes = {"profile"};
    expected.RequestServerAuthCode = true;
    expected.ForceRefreshToken = false;
    expected.RequestIdToken = true;
    EXPECT_EQ(sdk->Configuration(), expected);
    EXPECT_TRUE(sdk->IsActivated());
}

TEST_F(GoogleHelperTest, ASignInGivesTheServerCodeAndKeepsTheDisplayName) {
    sdk->SetAccount("Zoë", "code-1");
    const Outcome outcome = LogIn();

    // Nothing follows the bar because the error text is empty on success.
    EXPECT_THAT(outcome.completed, ElementsAre("code-1|"));
    EXPECT_THAT(outcome.errors, IsEmpty());
    EXPECT_EQ(GoogleHelper::Instance()->GoogleName(), "Zoë");
    EXPECT_EQ(sdk->SignOutCount(), 0);
}

TEST_F(GoogleHelperTest, NoServerCodeOrAFailedSignInIsAnError) {
    sdk->SetAccount("Zoë", "");
    Outcome outcome = LogIn();
    EXPECT_THAT(outcome.completed, IsEmpty());
    // The sign-in itself worked but gave no server code, so the error callback runs with an empty
    // text. No sign-out follows, unlike after a failed sign-in.
    EXPECT_THAT(outcome.errors, ElementsAre(""));
    EXPECT_EQ(sdk->SignOutCount(), 0);

    sdk->SetSignInResult(Platform::GamesSignInResult::Failure("cancelled"));
    outcome = LogIn();
    EXPECT_THAT(outcome.completed, IsEmpty());
    EXPECT_THAT(outcome.errors, ElementsAre("cancelled"));
    EXPECT_EQ(sdk->SignOutCount(), 1) << "a failed sign-in signs out";
}

TEST_F(GoogleHelperTest, LogOutForgetsTheNameAndSignsOut) {
    sdk->SetAccount("Zoë", "code-1");
    LogIn();
    std::vector<std::string> names;
    GoogleHelper::GetName([&names](const std::string& name) { names.push_back(name); });

    GoogleHelper::LogOut();
    // Asked without a name, the helper doesn't call back at all, so the list keeps its single
    // entry. No frames are run here, as the name is answered directly from what the helper keeps.
    GoogleHelper::GetName([&names](const std::string& name) { names.push_back(name); });

    EXPECT_THAT(names, ElementsAre("Zoë")) << "a name only while signed in";
    EXPECT_EQ(GoogleHelper::Instance()->GoogleName(), "");
    EXPECT_EQ(sdk->SignOutCount(), 1);
}

TEST(SignInHelpersTest, EachHelperLivesOnItsOwnObjectAcrossScenes) {
    Engine::SteppedLoop loop;
    Engine::SceneManager::Register("SignInHelpersTestScene", [] {});
    // Asking for the instance creates the helper together with an object of its own name.
    FacebookHelper* facebook = FacebookHelper::Instance();
    GoogleHelper* google = GoogleHelper::Instance();
    ASSERT_NE(facebook, nullptr);
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(facebook->GetGameObject()->Name(), "FacebookHelper");
    EXPECT_EQ(google->GetGameObject()->Name(), "GoogleHelper");

    ASSERT_TRUE(Engine::SceneManager::LoadScene("SignInHelpersTestScene"));
    // Runs frames after the load so that objects that belong to the old scene would be gone before
    // the instances are compared.
    loop.RunFrames(2);
    EXPECT_EQ(FacebookHelper::Instance(), facebook);
    EXPECT_EQ(GoogleHelper::Instance(), google);
    EXPECT_NE(Engine::GameObject::Find("FacebookHelper"), nullptr);
    Platform::GamesSignIn::SetInstance(nullptr);
}

} // namespace
