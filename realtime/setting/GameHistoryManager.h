#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/module/SfsRequestableModule.h"

#include <optional>
#include <string>

namespace Com::Ombrix::Smartfox::Setting {

// The command numbers of the prefix "t" that the game-history module reads or sends.
enum class GameHistoryCommand { ReceivedHistory = 31, DeleteHistory = 42 };

// The result of the last game, as the server reported it when the game ended without the player.
struct GameHistory {
    GameHistory(int streak, int reward, int rank, bool isWin) : Streak(streak), Reward(reward), IsWin(isWin), Rank(rank) {}

    // The arena win streak; -1 when the game had no arena data.
    int Streak;
    // The chip change of the game; -1 when it had no game data.
    int Reward;
    bool IsWin;
    // New rank minus old rank; -1 when it had no game data.
    int Rank;
};

// Keeps the result of the last game that the server reports with table command 31, for the inbox,
// and acknowledges it (command 42) when the player dismisses it. Registered before the table
// module, so the result is held before the table module leaves the table on the same message.
class GameHistoryManager : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "t";

    // Raised with the module as sender when a result arrives or is dismissed.
    Base::Event<> HistoryUpdateHandler;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    // Forgets the result without telling anyone: the screens are gone or rebuilt by then.
    void Dispose() override { _latestHistory.reset(); }

    const std::optional<GameHistory>& LatestHistory() const { return _latestHistory; }
    bool HasHistory() const { return _latestHistory.has_value(); }

    // Forgets the result, says so, and tells the server.
    void DeleteEndGame();

protected:
    // The result read from the game-end message; throws Base::RecordError when it is unreadable.
    virtual GameHistory Parse(const Platform::Realtime::ParamObject& param) = 0;

private:
    std::optional<GameHistory> _latestHistory;
};

} // namespace Com::Ombrix::Smartfox::Setting
