#pragma once

#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "offline/BaseServerOffline.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "realtime/game/common/CommandBatchMessage.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/module/SfsRequestableModule.h"
#include "realtime/table/TableMessages.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Account {
class AccountManager;
}
namespace Com::Ombrix::Smartfox::Table {
class TableManager;
}

namespace Com::Ombrix::Smartfox::Game::Common {

// The real-time module of the prefix "g": the card game at the table the player has joined. It
// holds the seats (seat 0 is always the player), whose turn it is, the player's action timer, the
// replay of the server's command batches and the results of the last game, and bridges to a local
// offline server. It handles the commands every card game shares (rejoin, batch, game start, game
// end, player inactive); a game's subclass handles its own after calling this base.
//
// Main thread only. Events run their listeners before the handling operation returns; during a
// rejoin or a fast-forwarded batch several commands are handled in one frame, each event with the
// state of its own command. The replay and action timers need a TimerManager.
class BaseGameManager : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "g";
    // The seat of the player.
    static constexpr int MY_PLAYER = 0;

    using PlayerPtr = std::shared_ptr<BasePlayerInfo>;

    BaseGameManager();
    ~BaseGameManager() override;
    BaseGameManager(const BaseGameManager&) = delete;
    BaseGameManager& operator=(const BaseGameManager&) = delete;

    // A game or round of this table has started since the player's own seat was announced.
    bool IsPlayedGame = false;
    // Rank points lost by leaving, as the server gave them at game start or rejoin.
    int RankPenalty = 0;
    // Milliseconds of the command being replayed; the turn clocks and countdowns run from it.
    int WaitingTime = 0;
    int ActionTime = 0;
    // True while a rejoin is replayed.
    bool Reconnect = false;
    // True while the table is played against the local offline server.
    bool IsOffline = false;

    // Raised with the module as sender.
    Base::Event<DealCardEventArgs> DealCardHandler;
    Base::Event<> GameInitHandler;
    Base::Event<PlayerEventArgs> PlayerResetHandler;
    Base::Event<PlayerEventArgs> PlayerLeaveHandler;
    Base::Event<PlayerEventArgs> PlayerJoinHandler;
    Base::Event<PlayerEventArgs> PlayerKickedHandler;
    Base::Event<PlayerActiveEventArgs> PlayerActiveHandler;
    Base::Event<> PlayerActionHandler;
    Base::Event<> PlayerInactiveHandler;
    Base::Event<> PlayerDeactiveHandler;
    Base::Event<GameEndEventArgs> GameEndHandler;
    Base::Event<GetBackEventArgs> GetBackHandler;
    Base::Event<> ReplayOfflineHandler;

    // The server player id whose turn it is; kept by the game's subclass.
    int ActivePlayerId = 0;
    // The results of the last game.
    bool IsWinner = false;
    int OldChip = 0;
    int NewElo = 0;
    int EloChanged = 0;
    int ChipReward = 0;
    int ArenaStreak = 0;
    // Index = seat; made at every table join.
    std::vector<PlayerPtr> Players;
    // The last game of this table has ended.
    bool GameEnded = false;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    // Drops the replay queue and stops both timers; the seats stay.
    void Dispose() override;

    virtual std::string VariantName() const { return {}; }
    // Seats with a player.
    virtual int CurrentNumberPlayer() const;
    virtual void SetIsDraw(bool isDraw) { _isDraw = isDraw; }
    virtual bool IsDraw() const { return _isDraw; }
    virtual PlayerPtr MyPlayer() const;
    // Null when no seat has that id.
    virtual PlayerPtr SearchByPlayerId(int id) const;
    // Replaces the seats by numberPlayer empty seats of the game's seat type, LocalId 0 to n - 1.
    virtual void InitPlayer(int numberPlayer);
    virtual bool CanPlayCard(const std::string& card) = 0;
    virtual bool CanPlayCard(const std::vector<std::string>& cards) = 0;
    // Renumbers the seats around the player's own id; a negative id empties every seat.
    virtual void Reset(int selfPlayerId);
    virtual void ReplayOffline();
    virtual void StarServerOffline() {}
    virtual void HandlerEnterOfflineMode();
    virtual void HandlerLeaveOfflineMode();
    virtual void SendToServerOffline(Platform::Realtime::ParamObjectPtr data);
    // Online: exactly while the action timer is alive.
    virtual bool CanPlay() const;
    // One command; true when it was handled, which keeps its waiting time in a replay.
    virtual bool OnHandleServerResponse(int cmd, const Platform::Realtime::ParamObject& param, bool isServerResponse);

    void HandlePlayerJoin(const Table::PlayerMessage& message);
    // The seat keeps its player while a game runs; the event is raised either way.
    void HandlePlayerLeave(const Table::PlayerLeaveMessage& message);
    PlayerPtr ActivePlayer() const { return SearchByPlayerId(ActivePlayerId); }
    int FindIndexByPlayerId(int playerId) const;
    // A seated human with that account.
    PlayerPtr SearchByAccountId(int accountId) const;
    bool HasPlayerInGameByAccountId(int accountId) const { return SearchByAccountId(accountId) != nullptr; }
    // The entry of the own account; null when there is none.
    const Table::PlayerMessage* SearchMyPlayerEndGame(const GameEndMessage& message) const;
    static int FindIndexPlayer(const std::vector<std::uint8_t>& players, std::uint8_t player);
    static int FindIndexPlayer(const std::vector<std::int32_t>& players, std::uint8_t player);
    // Seats with a player that are not bots.
    int RealNumberPlayerCount() const;
    // One more stored game played.
    void CountGame();

    // Asks the server to replay the running game.
    void RejoinGame();
    // Leaves the table, or offline play.
    void Quit();
    void ResetGameData();
    // Empties the replay queue, stops the action and replay timers, clears the rank penalty.
    void ResetData();
    bool IsLastBatchCommands() const { return batchCommands.empty(); }

    // Seats the offline server's bots and listens to it. The server must stay alive while it is
    // kept; a server that is gone reads as none.
    void InitOfflineMode(ServerOffline::BaseServerOffline* serverOffline);

    // The replay pump: handles the queued commands from the front while their waiting time is 0,
    // then waits the smaller of the last one's waiting and action times before the next.
    void OnBatchTimerHandler();

protected:
    // After a rejoin's queue reset and before its batches: the game restores its own state.
    virtual void OnReconnect(const Platform::Realtime::ParamObject& param) = 0;
    virtual void OnHandleRejoinBatch(const Platform::Realtime::ParamObject& param);
    // The game's seat type.
    virtual PlayerPtr CreatePlayer() const;

    // Each raises its event when it has listeners.
    virtual void OnPlayerActive(const PlayerActiveEventArgs& e);
    virtual void OnPlayerAction();
    virtual void OnDealCard(const DealCardMessage& message, bool isReconnect);
    virtual void OnGameEnd(std::shared_ptr<const GameEndMessage> message);
    virtual void OnPlayerLeave(const PlayerPtr& player);
    virtual void OnPlayerKicked(const PlayerEventArgs& e);
    virtual void OnPlayerJoin(const PlayerPtr& player);
    virtual void OnPlayerReset(const PlayerEventArgs& e);
    virtual void OnPlayerDeactive();
    virtual void OnGameInit();
    virtual void OnGetBack(const GetBackMessage& message);
    void OnPlayerInactive();
    void OnReplayOffline();

    // The registered module that is a T, or null.
    template <class T>
    static std::shared_ptr<T> FindModule() {
        const auto& sfManager = Core::GlobalManager::sfManager();
        return sfManager ? sfManager->template GetModule<T>() : nullptr;
    }
    static std::shared_ptr<Table::TableManager> TableModule();

    // The offline server kept by InitOfflineMode, or null.
    ServerOffline::BaseServerOffline* KeptServerOffline() const { return _serverOffline.Get(); }

    // The player may act in the current turn or exchange.
    bool canPlay = false;
    // The player's action window: one tick a second, as many as the turn gives.
    Helper::TimerManager::Timer actionTimer;
    // The replay queue: four parallel lists, oldest first.
    std::deque<std::int32_t> batchTimes;
    std::deque<std::int32_t> actionTimes;
    std::deque<std::string> batchCommands;
    std::deque<Platform::Realtime::ParamObjectPtr> batchData;
    Helper::TimerManager::Timer batchTimer;
    // Clock offset of the last batch; the waiting times are replayed as sent, so it stays 0.
    int diffTime = 0;

private:
    void HandleCommandBatch(const CommandBatchMessage& batch);
    void HandleGameStart();
    void HandleGameEnd(const Platform::Realtime::ParamObject& param);
    // Replays at once what is queued, the last entry keeping its times.
    void FlushBatch();
    bool HandleQueued(int command, const Platform::Realtime::ParamObject& param);
    void FillMyPlayer(BasePlayerInfo& seat);
    // The own seat announced before the profile had loaded is filled when it loads.
    void AwaitOwnProfile();
    void StopAwaitingOwnProfile();
    void OnOwnProfileLoaded(const void* sender, const Base::EventArgs& args);
    void OnResponseHandler(const void* sender, const ServerOffline::OfflineResponseArgs& args);
    void StopListening(ServerOffline::BaseServerOffline* serverOffline);

    bool _isDraw = false;
    int _selfPlayerId = 0;
    Engine::Ref<ServerOffline::BaseServerOffline> _serverOffline;
    std::weak_ptr<WebService::Account::AccountManager> _awaitedProfile;
};

} // namespace Com::Ombrix::Smartfox::Game::Common
