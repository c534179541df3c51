#pragma once

#include "core/timer/TimerManagerX.h"
#include "platform/base/Event.h"
#include "realtime/module/SfsRequestableModule.h"
#include "realtime/table/TableMessages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Table {

enum class TableStatus { OutGame = 0, NotPlaying = 1, Playing = 2 };

// The command numbers of the prefix "t".
enum class TableCommand {
    Create = 4,
    JoinTable = 5,
    LeaveTable = 7,
    Replay = 9,
    PlayNow = 10,
    PlayWithNpc = 11,
    ErrorNoMoney = 20,
    Reconnect = 28,
    Rejoin = 29,
    End = 31,
    ChangeCreator = 35,
    UpdateTableInfo = 39,
    SameIP = 41,
    ReceivedEndGame = 42,
    PlayerJoin = 43,
    PlayerLeave = 44,
};

// The player's table on the game server: whether the player sits at one and whether a game runs
// there, its bet, pot and flags, and the countdown after which a bot may be added. The product's
// subclass reads the joined table's bet.
class TableManager : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "t";

    Base::Event<ChangeCreatorArgs> ChangeCreatorHandler;
    Base::Event<> BotEnabledHandler;
    Base::Event<> TableJoinHandler;
    Base::Event<LeaveTableArgs> TableLeaveHandler;
    Base::Event<UpdateInfoEventArgs> UpdateTableInfoHandler;
    Base::Event<> ChangeStatusTableHandler;
    Base::Event<> JoinSameIPTableHandler;
    Base::Event<> LeaveGameHandler;
    Base::Event<> SelfJoinTable;

    std::vector<std::int32_t> CreditForWinner;
    int CreditForJoin = 0;
    bool HasJoinedArena = false;
    bool IsArena = false;
    bool IsPublic = false;
    int SurpriseCategoryId = 0;
    int Type = 0;
    int BetId = 0;
    bool IsReplayGame = false;
    int CurrentPot = 0;
    int Variant = 0;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override;
    void Dispose() override;

    // At a premium bet.
    virtual bool IsSpecialTable() const;
    // A table against the card-game module's offline server; nothing in the product starts one.
    virtual void JoinOfflineMode();
    virtual void LeaveOfflineMode();
    virtual void OnExtensionResponse(int cmd, const Platform::Realtime::ParamObject& param);

    TableStatus Status() const { return _status; }
    // Raises ChangeStatusTableHandler, also when the status does not change.
    void SetStatus(TableStatus status);
    void StartTable();
    void EndTable();
    int EnableAddBotTimeLeft() const { return _enableAddBotTimeLeft; }

    void Leave();
    void Replay();
    // At the table's bet, while no game runs.
    void PlayNowIngame();
    void PlayWithBot();
    void ReconnectTable();

protected:
    virtual void OnHandleJoinTable(const Platform::Realtime::ParamObject& param) = 0;

private:
    void HandleJoinTable(const Platform::Realtime::ParamObject& param);
    void HandleLeaveTable(bool isReplay);
    void HandlePlayerJoin(const Platform::Realtime::ParamObject& param);
    void CheckAddBot(const Platform::Realtime::ParamObject& param);
    void OnBotTimerUpdate();
    void EnableBot();

    TableStatus _status = TableStatus::OutGame;
    std::unique_ptr<Helper::TimerManagerX::TimerX> _enableAddBotTimer;
    int _enableAddBotTimeLeft = -1;
};

} // namespace Com::Ombrix::Smartfox::Table
