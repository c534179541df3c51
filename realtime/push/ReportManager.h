#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/module/SfsRequestableModule.h"

#include <set>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Report {

struct ReportCommand {
    static constexpr int SendReport = 1;
    static constexpr int UpdateIds = 2;
    static constexpr int UpdatePenaltyGame = 3;
    static constexpr int ShowReportAnnouncement = 4;
    static constexpr int UpdatePlayedGame = 5;
};

struct UpdateIdsMessage {
    explicit UpdateIdsMessage(const Platform::Realtime::ParamObject& param);
    std::vector<int> AccountIds;
};

struct UpdatePenaltyGame {
    explicit UpdatePenaltyGame(const Platform::Realtime::ParamObject& param);
    int PenaltyGame;
};

struct ReportedArgs : Base::EventArgs {
    explicit ReportedArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

// Reports of other players at the table: sends the player's reports and keeps the accounts the
// player has reported at the current table, as recorded here and as restated by the server; hands
// the server's penalty counts to the REST game catalogue and tells when the player was reported.
// Requests are fire-and-forget; every event is raised synchronously with the module as sender.
class ReportManager final : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "gr";

    // The server replaced the reported accounts.
    Base::Event<> ReportIdsUpdatedHandler;
    // The player reported an account.
    Base::Event<ReportedArgs> ReportedHandler;
    // The player has been reported.
    Base::Event<> ReportReceivedHandler;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override { ResetIds(); }

    // Recorded at once, whether or not the request leaves the device.
    void Report(int accountId);
    // The server answers with the accounts already reported (gr.2).
    void GetReportIds();
    bool IsReported(int accountId) const { return _accountIds.contains(accountId); }
    // When the player leaves the table.
    void ResetIds() { _accountIds.clear(); }

private:
    std::set<int> _accountIds;
};

} // namespace Com::Ombrix::Smartfox::Report
