/*
 * Builds the fixture that the account tests derive from. The two real modules get their services
 * from a container, are registered on the REST client and receive canned replies over a loopback
 * socket. A test sets a reply with Answer, calls a module, then runs Finish before it looks at
 * requests or events. The clock, the preferences and GlobalManager are shared by the whole
 * process, so each fixture sets them up afresh.
 */
#pragma once

#include "tests/webservice/WSHarness.h"

#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/facebook/FacebookService.h"

#include "core/global/GlobalManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

using World::FakeRestServer;

// The two account modules on their real services over the fake server, reached through
// GlobalManager as in the application, with a fixed clock and empty preferences.
class AccountHarness : public WSHarness {
protected:
    using AccountManager = Com::Ombrix::WebService::Account::AccountManager;
    using BindAccountManager = Com::Ombrix::WebService::Account::BindAccountManager;

    AccountHarness() {
        namespace WS = Com::Ombrix::WebService;
        Engine::Prefs::DeleteAll();
        // This instant is 1709294400 in Unix seconds, the base for the reminder times that tests
        // compute.
        Base::Clock::SetUtcNow(Base::DateTime(2024, 3, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc));
        // The bindings come before the injections, which resolve the modules' services from them.
        container->Bind<WS::WSManager>().AsInstance(wsManager);
        container->Bind<WS::Account::IAccountService>().AsSingle<WS::Account::AccountService>();
        container->Bind<WS::Facebook::IFacebookService>().AsSingle<WS::Facebook::FacebookService>();
        container->Inject(account);
        container->Inject(bind);
        wsManager->InitializeModule({account, bind});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
    }
    ~AccountHarness() override {
        // This runs before the base destructor empties the module list, so GlobalManager lets go
        // of the client first.
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Base::Clock::Reset();
    }

    // The code travels inside the reply's envelope. A later call for the same method and path
    // takes over, which lets a test change the answer midway.
    void Answer(const std::string& method, const std::string& path, int code,
                std::optional<nlohmann::json> data = std::nullopt) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }
    void AnswerProfile(nlohmann::json profile) { Answer("GET", "app/account", 200, std::move(profile)); }

    // Every request sent has been answered, including those sent from replies.
    void Finish() { ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; })); }

    // The "createTime" key is needed: a profile reply without it is refused as unreadable.
    static nlohmann::json OwnProfile(int id = 42, const char* name = "Zoë", bool linked = false) {
        return {{"id", id}, {"name", name}, {"hasFacebookAccount", linked}, {"locale", "fr_FR"},
                {"createTime", 1700000000000LL}};
    }

    // A field of one request, absent when it was not sent.
    static std::optional<std::string> Field(const FakeRestServer::Request& request, const std::string& name) {
        // An absent result differs from an empty string, so a test can tell a parameter left out
        // from one sent empty.
        const auto found = request.query.find(name);
        return found == request.query.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    std::shared_ptr<AccountManager> account = std::make_shared<AccountManager>();
    std::shared_ptr<BindAccountManager> bind = std::make_shared<BindAccountManager>();
};

} // namespace Testing
