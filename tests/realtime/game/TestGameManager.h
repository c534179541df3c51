/*
 * Supplies a concrete card game on BaseGameManager that records what it is given instead of
 * playing. Each command is offered to the base first; one the base declines is stored together
 * with the timing and replay state of that moment, and then passed to an optional callback. The
 * remaining methods open the base's protected timers, queue and seats to tests.
 */
#pragma once

#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// The smallest card game on the base: Dornvale seats, and the game's own commands (7, 8 and 100
// to 106) taken as handled and recorded with the replay state they were handled in.
class TestGameManager final : public Com::Ombrix::Smartfox::Game::Common::BaseGameManager {
public:
    // A copy of the manager's state at the time of handling, needed because fields such as
    // Reconnect may have changed by the time a test looks.
    struct Handled {
        int command;
        int waitingTime;
        int actionTime;
        bool reconnect;
        bool gameEnded;
    };

    std::vector<Handled> handled;
    std::vector<std::string> log;
    // Runs inside the handling of each of the game's own commands.
    std::function<void(int command)> onCommand;

    // Commands taken by the base appear in `log` but not in `handled`. An own command is recorded
    // before `onCommand` runs, so the callback already finds its entry. False means that neither
    // side knew the command.
    bool OnHandleServerResponse(int cmd, const Platform::Realtime::ParamObject& param, bool isServerResponse) override {
        if (BaseGameManager::OnHandleServerResponse(cmd, param, isServerResponse)) {
            log.push_back("base " + std::to_string(cmd));
            return true;
        }
        if (!IsOwnCommand(cmd)) return false;
        handled.push_back({cmd, WaitingTime, ActionTime, Reconnect, GameEnded});
        log.push_back("game " + std::to_string(cmd));
        if (onCommand) onCommand(cmd);
        return true;
    }

    bool CanPlayCard(const std::string&) override { return CanPlay(); }
    bool CanPlayCard(const std::vector<std::string>&) override { return CanPlay(); }

    std::vector<int> Commands() const {
        std::vector<int> commands;
        for (const auto& h : handled) commands.push_back(h.command);
        return commands;
    }

    // What a turn start does to the player's window.
    void OpenActionWindow(int seconds) {
        canPlay = true;
        actionTimer.ResetTimer();
        // The window's length goes in as the repeat count, after the reset and before the start.
        actionTimer.Repeat = seconds;
        actionTimer.StartTimer();
    }
    void SetCanPlay(bool value) { canPlay = value; }
    bool BatchTimerRunning() const { return batchTimer.IsRunning(); }
    float BatchTimerDelay() const { return batchTimer.Delay; }
    bool ActionTimerRunning() const { return actionTimer.IsRunning(); }
    std::size_t Queued() const { return batchCommands.size(); }

    // Throws std::out_of_range for an index past the seats, and gives null if the player there is
    // of another type.
    std::shared_ptr<Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerInfo> Seat(std::size_t index) const {
        return std::dynamic_pointer_cast<Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerInfo>(Players.at(index));
    }

protected:
    // Logging the queue length shows whether the batch was queued before or after this hook ran.
    void OnReconnect(const Platform::Realtime::ParamObject&) override {
        log.push_back("reconnect queued " + std::to_string(Queued()));
    }
    // The type made here is what lets the cast in Seat succeed.
    PlayerPtr CreatePlayer() const override {
        return std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerInfo>();
    }

private:
    // Takes 25 as well as 7, 8 and 100 to 106; 99 and 107 are refused.
    static bool IsOwnCommand(int cmd) { return cmd == 7 || cmd == 8 || cmd == 25 || (cmd >= 100 && cmd <= 106); }
};

} // namespace Testing
