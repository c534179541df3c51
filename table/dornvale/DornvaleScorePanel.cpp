/*
 * Fills the score panel from the game's records and round results. InitScore has to run first: it
 * stores the names by player id and opens the gate that the round-end overload of UpdateScore
 * tests. From then on rows stand for places rather than ids, and each update looks the names up
 * again from the stored list.
 */
#include "table/dornvale/DornvaleScorePanel.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleEndRound.h"

#include "core/utils/ArrayUtils.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Format.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/account/Profile.h"
#include "webservice/game/DornvaleGameManager.h"

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }
std::shared_ptr<DornvaleTableManager> Table() { return ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>(); }

} // namespace

void DornvaleScorePanelItem::SetScore(const std::string& name, int score) {
    // Set as plain text, so markup characters in a player's name are shown, not interpreted.
    if (_playerName) _playerName->SetPlainText(Utils::StringUtils::CutDownTextByLength(name, MAX_NAME_NUM, "...", true));
    if (_playerTotalScore) _playerTotalScore->SetText(std::to_string(score));
}

void DornvaleScorePanelGame::UpdateRound() {
    const auto table = Table();
    if (table && table->BetItem) WriteRound();
}

void DornvaleScorePanelGame::WriteRound() {
    const auto game = Game();
    const auto table = Table();
    // Without a bet the round count is unknown: the counter keeps what it shows.
    if (!_round || !game || !table || !table->BetItem) return;
    // Round 2 of a bet with 5 rounds shows as 2/5.
    _round->SetText(Base::Format("{0}/{1}", game->CurrentRound, table->BetItem->MaxRound));
}

void DornvaleScorePanelGame::InitScore() {
    if (_listPlayerScores.empty()) return;
    const auto game = Game();
    // Blanks first, so an id without a record keeps an empty name and the list matches the rows in
    // length.
    _listNames.assign(_listPlayerScores.size(), std::string{});
    _namesLoaded = true;
    for (std::size_t id = 0; id < _listPlayerScores.size(); ++id) {
        const auto record = game ? game->SearchByPlayerId(static_cast<int>(id)) : nullptr;
        if (!record) continue;
        std::string name = record->Name;
        // The own profile stands in when the record has no data yet and belongs to the user.
        if (!record->HasData)
            if (const auto* profile = OwnProfileFor(*record)) name = profile->Name();
        if (auto* row = _listPlayerScores[id].Get()) row->SetScore(name, 0);
        _listNames[id] = name;
    }
}

void DornvaleScorePanelGame::UpdateScore(const std::vector<int>& totalPoint) {
    const std::vector<int> sorted = Utils::ArrayUtils::SortPoint(totalPoint);
    const std::size_t rows = _listPlayerScores.size();
    // Marked by player id, not by name: two players of one name both keep a row.
    std::vector<bool> used(totalPoint.size(), false);
    for (std::size_t i = 0; i < rows && i < sorted.size(); ++i) {
        DornvaleScorePanelItem* row = _listPlayerScores[i].Get();
        if (!row) continue;
        // Totals {5, 9, 5, 2} sort to {9, 5, 5, 2}: row 0 takes id 1, row 1 id 0, row 2 skips the
        // used id 0 and takes id 2, row 3 id 3.
        for (std::size_t id = 0; id < rows && id < totalPoint.size(); ++id) {
            if (used[id] || totalPoint[id] != sorted[i]) continue;
            row->SetScore(id < _listNames.size() ? _listNames[id] : std::string{}, sorted[i]);
            used[id] = true;
            break;
        }
    }
}

void DornvaleScorePanelGame::UpdateScore(const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e) {
    // Before InitScore the rows would get totals with empty names.
    if (!_namesLoaded) return;
    const auto& points = e.Message.GamePoints;
    UpdateScore(std::vector<int>(points.begin(), points.end()));
    WriteRound();
}

} // namespace Com::Ombrix::Dornvale::View::InGame
