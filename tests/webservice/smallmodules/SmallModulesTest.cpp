/*
 * Sends role, analytics, mail, password and translation calls through the real services to a fake
 * REST server, and checks both the outgoing targets or bodies and what comes back. The fixture
 * binds the services in a container and registers four managers together; translation has no
 * manager here, so tests build its service from the container or reach it through the language
 * manager. A test sets a route, triggers the call and pumps the loop until an effect is visible,
 * which may be a held value, an event or the error dialog. Because the dialog serves as such a
 * signal, loops that wait for it close it before the next round.
 */
#include "tests/webservice/WSHarness.h"

#include "webservice/analytics/AnalyticsManager.h"
#include "webservice/analytics/AnalyticsService.h"
#include "webservice/auth/LoginType.h"
#include "webservice/mail/MailManager.h"
#include "webservice/mail/MailService.h"
#include "webservice/password/PasswordManager.h"
#include "webservice/password/PasswordService.h"
#include "webservice/role/RoleManager.h"
#include "webservice/role/RoleService.h"
#include "webservice/translation/TranslationRecords.h"
#include "webservice/translation/TranslationService.h"

#include "core/config/IGameConfig.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Hash.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace WS = Com::Ombrix::WebService;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using json = nlohmann::json;

// The five small modules and the translation service on the real services, against the fake server.
class SmallModulesTest : public Testing::WSHarness {
protected:
    SmallModulesTest() {
        container->Bind<WS::WSManager>().AsInstance(wsManager);
        container->Bind<WS::Analytics::IAnalyticsService>().AsSingle<WS::Analytics::AnalyticsService>();
        container->Bind<WS::Role::IRoleService>().AsSingle<WS::Role::RoleService>();
        // One class serves two interfaces: the tests load texts through this one, and the language
        // manager gets its texts through the source bound next.
        container->Bind<WS::Translation::ITranslationService>().AsSingle<WS::Translation::TranslationService>();
        container->Bind<Com::Ombrix::Language::ITranslationSource>().AsSingle<WS::Translation::TranslationService>();
        container->Bind<WS::Mail::IMailService>().AsSingle<WS::Mail::MailService>();
        container->Bind<WS::Password::IPasswordService>().AsSingle<WS::Password::PasswordService>();
        // Injection resolves the services, so it follows the bindings above.
        container->Inject(roles);
        container->Inject(analytics);
        container->Inject(mail);
        container->Inject(password);
        wsManager->InitializeModule({roles, analytics, mail, password});

        (void)mail->ReportSentHandler.Add([this](const void*, const Base::EventArgs&) { ++reportsSent; });
        (void)password->AccountRecoveredHandler.Add(
            [this](const void*, const WS::Password::RecoverAccountArgs& args) { recovered.push_back(args.IsAccountExist); });
    }

    // The pair is moderator, then tester. An empty result means that no roles are held, which
    // differs from holding two false flags.
    std::optional<std::pair<bool, bool>> Roles() const {
        const auto* info = roles->RoleInfo();
        return info ? std::optional(std::pair(info->IsModerator, info->IsTester)) : std::nullopt;
    }

    std::shared_ptr<WS::Role::RoleManager> roles = std::make_shared<WS::Role::RoleManager>();
    std::shared_ptr<WS::Analytics::AnalyticsManager> analytics = std::make_shared<WS::Analytics::AnalyticsManager>();
    std::shared_ptr<WS::Mail::MailManager> mail = std::make_shared<WS::Mail::MailManager>();
    std::shared_ptr<WS::Password::PasswordManager> password = std::make_shared<WS::Password::PasswordManager>();
    // Counts answers to reports, refused ones included.
    int reportsSent = 0;
    // One entry per event, so a test checks the number of events along with the flag.
    std::vector<bool> recovered;
};

TEST_F(SmallModulesTest, RolesLoadAfterEverySignInAndAreForgottenOnDisconnect) {
    EXPECT_EQ(Roles(), std::nullopt);
    // A missing flag and a null flag both read as false, so an empty object is a valid reply that
    // grants nothing.
    const struct {
        json data;
        std::pair<bool, bool> roles;
    } cases[] = {
        {{{"isModerator", true}, {"isTester", false}}, {true, false}},
        {{{"isTester", true}}, {false, true}},
        {{{"isModerator", nullptr}}, {false, false}},
        {json::object(), {false, false}},
    };
    // Each round is a session of its own. Dispose drops the roles at its end, so the next wait can
    // end only on the new reply.
    for (const auto& c : cases) {
        server.Route("GET", "/v1/role", FakeRestServer::Envelope(200, c.data));
        roles->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return Roles().has_value(); })) << c.data;
        EXPECT_EQ(Roles(), c.roles) << c.data;
        roles->Dispose();
        EXPECT_EQ(Roles(), std::nullopt);
    }
    EXPECT_EQ(RequestsTo("/v1/role").size(), 4u);
    // The call has no query fields of its own, so the common ones follow the path directly.
    EXPECT_EQ(RequestsTo("/v1/role")[0].target, "/v1/role?appId=9&version=1.2.3");
}

TEST_F(SmallModulesTest, AFailedOrUnreadableRoleReplyKeepsTheRolesHeld) {
    // The missing tester flag reads as false, which makes (true, false) the value to keep.
    server.Route("GET", "/v1/role", FakeRestServer::Envelope(200, json{{"isModerator", true}}));
    roles->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return Roles().has_value(); }));

    // The first reply is readable but has a failing code, and the second has a good code but text
    // for a flag. The first also sets the tester flag, so the roles would visibly change if its
    // data were used.
    for (const auto& reply : {FakeRestServer::Envelope(500, json{{"isTester", true}}),
                              FakeRestServer::Envelope(200, json{{"isModerator", "yes"}})}) {
        server.Route("GET", "/v1/role", reply);
        roles->Initialize();
        // The roles are expected to stay as they are, so the dialog is the sign that the reply has
        // arrived.
        ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); })) << reply.body;
        EXPECT_EQ(Roles(), std::pair(true, false)) << reply.body;
        // Left open, this dialog would satisfy the next round's wait before its reply came.
        CloseMessage();
    }
}

TEST_F(SmallModulesTest, TheAdsValueIsTheServersPercentageAsAFraction) {
    EXPECT_EQ(analytics->ECPM(), 0.0f);
    // The value is the percentage divided by 100: 250 gives 2.5 and 7 gives 0.07. A missing key
    // and a refused load both give 0, so unlike the roles this value is not kept when a load
    // fails.
    const struct {
        FakeRestServer::Reply reply;
        float ecpm;
    } cases[] = {
        {FakeRestServer::Envelope(200, json{{"eCPMAndroidPercent", 250}}), 2.5f},
        {FakeRestServer::Envelope(200, json::object()), 0.0f},
        {FakeRestServer::Envelope(200, json{{"eCPMAndroidPercent", 7}}), 0.07f},
        {FakeRestServer::Envelope(404), 0.0f},
    };
    for (const auto& c : cases) {
        server.Route("GET", "/v1/analytics/setting", c.reply);
        analytics->Initialize();
        // The comparison is exact, so 7 has to become the very float that the literal 0.07f stands
        // for.
        ASSERT_TRUE(PumpUntil([&] { return analytics->ECPM() == c.ecpm; })) << c.reply.body;
        // Between the cases, a value every case changes.
        server.Route("GET", "/v1/analytics/setting", FakeRestServer::Envelope(200, json{{"eCPMAndroidPercent", 100}}));
        analytics->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return analytics->ECPM() == 1.0f; }));
    }
    analytics->Dispose();
    EXPECT_EQ(analytics->ECPM(), 1.0f) << "kept across sessions";
}

TEST_F(SmallModulesTest, TranslationsAreAskedForByLocaleAndRevision) {
    // The revision in the reply differs from the 12 asked with, so a mix-up of the two would show.
    // One content is a number, which is read as the text "2".
    server.Route("GET", "/v1/translation/text/fr_FR",
                 FakeRestServer::Envelope(200, json{{"revision", 13},
                                                    {"locale", "fr_FR"},
                                                    {"list", json::array({{{"name", "B"}, {"content", "b"}},
                                                                          {{"name", "A"}, {"content", 2}}})}}));
    const auto service = container->Build<WS::Translation::ITranslationService>();
    std::optional<WS::Translation::TranslationList> list;
    service->Load("fr_FR", 12, [&](const WS::Response& r) {
        // The list is copied out, so the checks below do not depend on how long the response
        // lives.
        if (const auto* data = r.DataAs<WS::Translation::TranslationList>()) list = *data;
    });
    ASSERT_TRUE(PumpUntil([&] { return list.has_value(); }));
    EXPECT_EQ(RequestsTo("/v1/translation/text/fr_FR").at(0).target,
              "/v1/translation/text/fr_FR?revision=12&appId=9&version=1.2.3");
    EXPECT_EQ(list->Revision, 13);
    EXPECT_EQ(list->Locale, "fr_FR");
    std::vector<std::string> texts;
    for (const auto& text : list->Contents) texts.push_back(text.Name + "=" + text.Content);
    // The texts keep the order of the reply; B stays before A.
    EXPECT_THAT(texts, ElementsAre("B=b", "A=2"));
}

TEST_F(SmallModulesTest, ALocaleStaysOneSegmentOfThePath) {
    const auto service = container->Build<WS::Translation::ITranslationService>();
    // Dots, slashes and the space are all escaped. A raw ".." could climb out of the text folder
    // and address another endpoint. The callback is empty because the target alone matters here.
    service->Load("../auth/x y", -1, {});
    // Waits for the request to reach the server, since no reply is set up for this path.
    ASSERT_TRUE(PumpUntil([this] { return server.RequestCount() == 1; }));
    EXPECT_THAT(server.Requests()[0].target, StartsWith("/v1/translation/text/%2E%2E%2Fauth%2Fx%20y?revision=-1&"));
}

TEST_F(SmallModulesTest, ATranslationReplyMissingAKeyReachesNoOne) {
    const json complete = {{"revision", 1}, {"locale", "fr_FR"}, {"list", json::array()}};
    const auto service = container->Build<WS::Translation::ITranslationService>();
    // Each round removes one key from a fresh copy, so a failure points to that key alone.
    for (const char* key : {"revision", "locale", "list"}) {
        json data = complete;
        data.erase(key);
        server.Route("GET", "/v1/translation/text/fr_FR", FakeRestServer::Envelope(200, data));
        bool called = false;
        service->Load("fr_FR", 1, [&](const WS::Response&) { called = true; });
        ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); })) << key;
        // The dialog marks the reply as handled, so a callback that has not run by now was skipped
        // and is not merely late.
        EXPECT_FALSE(called) << key;
        CloseMessage();
    }
}

// The default locale is French while the test sets the system language to English, so a request
// for en_US shows that the system language was chosen over the default.
class TestLocalizeConfig final : public Com::Ombrix::Config::ILocalizeConfig {
public:
    std::string DefaultLocaleName() const override { return "France"; }
    std::string DefaultLocaleCode() const override { return "fr_FR"; }
    bool FallBackSystemLocale() const override { return true; }
};

TEST_F(SmallModulesTest, TheLanguageManagerTakesItsTextsFromTheTranslationService) {
    // Starts from empty preferences, so nothing stored by an earlier test takes part.
    Engine::Prefs::DeleteAll();
    Engine::Application::SetSystemLanguage("English");
    server.Route("GET", "/v1/translation/text/en_US",
                 FakeRestServer::Envelope(200, json{{"revision", 4},
                                                    {"locale", "en_US"},
                                                    {"list", json::array({{{"name", "OK"}, {"content", "Okay"}}})}}));
    auto language = std::make_shared<Com::Ombrix::Language::LanguageManager>(TestLocalizeConfig());
    // Hands over the translation source bound by the fixture, so the texts come from the fake
    // server.
    container->Inject(language);
    int changes = 0;
    (void)language->ChangeLanguageHandler.Add([&](const void*, const Base::EventArgs&) { ++changes; });
    language->Initialize();
    // Once the change is announced the texts are in place; the checks below need no more frames.
    ASSERT_TRUE(PumpUntil([&] { return changes == 1; }));

    // With no texts held for the locale, the request carries revision -1. The reply's 4 then
    // becomes the revision of en_US.
    EXPECT_EQ(RequestsTo("/v1/translation/text/en_US").at(0).target,
              "/v1/translation/text/en_US?revision=-1&appId=9&version=1.2.3");
    EXPECT_EQ(language->Get("OK"), "Okay");
    EXPECT_EQ(language->GetLanguageRevision("en_US"), 4);
    // The loaded language is also written to disk, in a file named by the MD5 of its locale code.
    EXPECT_TRUE(std::filesystem::exists(Engine::Application::DataPath() + "/lang/" + Base::Md5Hex("en_US")));
}

TEST_F(SmallModulesTest, AReportIsPostedAndAnyAnswerIsReported) {
    server.Route("POST", "/v1/mail/send/admin", FakeRestServer::Envelope(200, "sent"));
    // The message holds a space and an ampersand to test the form encoding. They arrive as "+" and
    // "%26"; a raw "&" would end the field after "crashed".
    mail->Send("Bug", "It crashed & burned", "me@example.org", WS::Auth::LoginType::Google, 1);
    ASSERT_TRUE(PumpUntil([this] { return reportsSent == 1; }));
    const auto requests = RequestsTo("/v1/mail/send/admin");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].body,
                StartsWith("subject=Bug&message=It+crashed+%26+burned&email=me%40example.org&store=1&loginType=3&"));

    server.Route("POST", "/v1/mail/send/admin", FakeRestServer::Envelope(500));
    mail->Send("Bug", "Again", "me@example.org", WS::Auth::LoginType::Guest, 1);
    // The event follows a failed report too, together with the dialog, so a listener cannot take
    // the event as proof that the mail was sent.
    ASSERT_TRUE(PumpUntil([this] { return reportsSent == 2 && ServiceErrorShown(); }));
}

TEST_F(SmallModulesTest, ARecoveryTellsWhetherTheAddressBelongsToAnAccount) {
    // Of these codes 200 alone gives true. 621 and 500 both give false, so the event does not tell
    // them apart.
    const struct {
        int code;
        bool exists;
    } cases[] = {{200, true}, {621, false}, {500, false}};
    for (const auto& c : cases) {
        server.Route("PUT", "/v1/password/generate", FakeRestServer::Envelope(c.code, "done"));
        recovered.clear();
        password->Recover("me+1@example.org");
        ASSERT_TRUE(PumpUntil([this] { return !recovered.empty(); })) << c.code;
        EXPECT_THAT(recovered, ElementsAre(c.exists)) << c.code;
        // Whether a code raises the dialog is not checked here; an open one is closed so that it
        // does not carry over to the next case.
        if (ServiceErrorShown()) CloseMessage();
    }
    // The plus sign is sent as %2B, because form decoding would turn a raw "+" into a space and
    // change the address.
    EXPECT_EQ(RequestsTo("/v1/password/generate").at(0).target,
              "/v1/password/generate?email=me%2B1%40example.org&appId=9&version=1.2.3");
}

} // namespace
