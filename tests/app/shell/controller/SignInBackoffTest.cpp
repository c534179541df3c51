#include "tests/app/shell/controller/ControllerFixture.h"

#include "webservice/core/ContentType.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;

// The sign-ins a controller sends again when the service refuses or fails them, timed on the
// stepped clock: each waits out a back-off that doubles from one second.
class SignInBackoffTest : public ControllerFixture {
protected:
    std::size_t SignIns() const {
        return RequestsTo("POST", "auth/device").size() + RequestsTo("POST", "auth/42/reconnect").size();
    }
    // The sign-ins sent within the next `seconds`.
    std::size_t SignInsWithin(double seconds) {
        const std::size_t before = SignIns();
        Run(seconds);
        return SignIns() - before;
    }
    // Frames until the next sign-in goes; the seconds it took.
    double SecondsToNextSignIn(double limit) {
        const std::size_t before = SignIns();
        double elapsed = 0;
        for (; SignIns() == before && elapsed < limit; elapsed += Frame) Frames(1);
        return elapsed;
    }
    // Started as a failure comes: each sign-in goes as the wait after the last failure ends.
    void ExpectSignInsAfter(std::initializer_list<double> waits) {
        for (const double wait : waits) EXPECT_NEAR(SecondsToNextSignIn(wait + 1), wait, 0.1) << "the wait of " << wait << " s";
    }

    static constexpr double Frame = 1.0 / 60;
    void AnswerProfile(int code) {
        Answer("GET", "app/account", code, nlohmann::json{{"id", AccountId}, {"name", "Guest"}, {"createTime", 0}});
    }
};

// A session the service refuses right after each sign-in (the profile answers 600) is signed in
// again after 1, 2, 4 s, with the no-connection popup from the third refusal on. A profile that
// loads proves the session good: the next refusal waits one second again.
TEST_F(SignInBackoffTest, ASessionRefusedAfterEachSignInIsSignedInAgainAfterWaitsThatDouble) {
    AnswerSignIns();
    AnswerProfile(600);
    StartController();
    ASSERT_TRUE(PumpUntil([this] { return SignIns() == 1; }));
    ExpectSignInsAfter({1, 2});
    EXPECT_TRUE(Shown(PopupName::NoConnection)) << "after the third refusal";
    ExpectSignInsAfter({4, 8});

    AnswerProfile(200);
    EXPECT_EQ(SignInsWithin(16.1), 1u);
    AnswerProfile(600);
    ws->Load(nullptr, Com::Ombrix::WebService::ContentType::Text(), "app/account");
    ExpectSignInsAfter({1, 2});
}

// A sign-in the service did not serve (HTTP 503) is tried again, after the same waits, until the
// service answers; the no-connection popup stands from the third failure and goes with the
// session's game-server login.
TEST_F(SignInBackoffTest, ASignInTheServiceDidNotServeIsTriedAgainUntilItAnswers) {
    FakeRestServer::Reply down;
    down.status = 503;
    down.body = "{\"code\":503}";
    server.Route("POST", "/v1/auth/device", down);
    StartController();
    ASSERT_TRUE(PumpUntil([this] { return SignIns() == 1; }));
    ExpectSignInsAfter({1, 2});
    EXPECT_TRUE(Shown(PopupName::NoConnection));
    EXPECT_FALSE(auth->IsLogin());

    AnswerSignIns();
    EXPECT_EQ(SignInsWithin(4.1), 1u);
    ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
    ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 1; }));
    EXPECT_TRUE(PumpUntil([this] { return !Shown(PopupName::NoConnection); }));
    EXPECT_EQ(SignInsWithin(10), 0u) << "a served sign-in is not sent again";
}

} // namespace
