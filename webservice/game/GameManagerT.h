/*
 * Keeps the variants, bets, bet ranges and penalty counters in memory and answers queries from
 * them. Initialize starts three loads; the bets are requested only after the variants have
 * answered with success, while ranges and report arrive independently. Bets are held twice, by
 * variant and by id, with both indexes sharing the same records. Pushes edit this state directly,
 * and the reload methods replace it once a good reply is there. Load events are raised on failure
 * as well, so listeners must not take them as proof of new data.
 */
#pragma once

#include "core/di/Container.h"
#include "webservice/core/Response.h"
#include "webservice/game/GameManager.h"
#include "webservice/game/IGameService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::WebService::Game {

// The catalogue over the bet record type T (GameBet or a subclass). After sign-in it loads the
// variants and then the bets, the bet ranges and the report; the pushes of the game server keep
// it current.
template <class T>
class GameManagerT : public GameManager {
public:
    using BetPtr = std::shared_ptr<T>;

    // Raised for a failed reply too, when the earlier ranges are still in place.
    Base::Event<> BetRangeLoadedHandler;

    // Subclasses inherit this, so one that overrides it has to declare _service again.
    void DeclareInject(Core::InjectDeclaration& inject) const override { inject.Protected(&GameManagerT::_service); }

    // The callbacks hold a plain this, so the manager has to outlive the replies still pending.
    void Initialize() override {
        LoadVariants();
        _service->LoadBetRange([this](const Response& response) { OnBetRangeLoaded(response); });
        _service->LoadReport([this](const Response& response) { OnReportLoaded(response); });
    }

    // The bets and ranges stay until the next variant load replaces them.
    void Dispose() override {
        _penaltyGame = 0;
        _playedGame = 0;
        _variants.clear();
    }

    std::vector<GameVariant> Variants() const override { return _variants; }

    std::optional<GameVariant> GetVariant(int id) const {
        const auto found = std::find_if(_variants.begin(), _variants.end(), [id](const auto& v) { return v.Id == id; });
        return found == _variants.end() ? std::nullopt : std::optional<GameVariant>(*found);
    }

    // Empty when the bet or its variant is unknown.
    std::string GetVariantName(int betId) const {
        const auto bet = GetBet(betId);
        const auto variant = bet ? GetVariant(bet->VariantId) : std::nullopt;
        return variant ? variant->Name : std::string();
    }

    // The vector is a copy and may be filtered or reordered, but its records are the catalogue's
    // own.
    std::vector<BetPtr> GetGameBet(int variantId) const {
        const auto found = _gameBets.find(variantId);
        return found == _gameBets.end() ? std::vector<BetPtr>() : found->second;
    }

    BetPtr GetBet(int betId) const {
        const auto found = _bets.find(betId);
        return found == _bets.end() ? nullptr : found->second;
    }

    void ReloadBet() {
        _service->template LoadBets<T>([this](const Response& response) {
            if (const auto* list = Ok<GameBetList<T>>(response)) {
                // Cleared only once a good list is there, so a failed reload keeps the old bets.
                ClearBets();
                for (const auto& bet : list->Bets) Add(bet);
            }
            BetsReloadedHandler.Raise(this);
        });
    }

    void ReloadVariant() {
        _service->LoadVariant([this](const Response& response) {
            if (const auto* list = Ok<GameVariantList>(response)) {
                _variants = list->Variants;
                // The old bets go at once and the new ones follow with ReloadBet's reply. A
                // listener that needs bets should wait for BetsReloadedHandler, not
                // VariantReloadHandler.
                ClearBets();
                ReloadBet();
            }
            VariantReloadHandler.Raise(this);
        });
    }

    void AddBet(const nlohmann::json& data) override {
        auto bet = std::make_shared<T>();
        // Parsed before it is added, so a payload that throws leaves the catalogue unchanged.
        bet->Parse(data);
        Add(bet);
        BetAddedHandler.Raise(this);
    }

    void UpdateBet(int betId, GameBetLockStatus lockType, std::int64_t fromTime, std::int64_t toTime,
                   bool playable) override {
        // Changes the shared record in place, so both indexes and earlier query results see it. An
        // unknown id is ignored, and no event is raised.
        if (const auto bet = GetBet(betId)) bet->UpdateBet(lockType, fromTime, toTime, playable);
    }

    void RemoveBet(int betId) override {
        // Only the id is known, so the lists of the different variants are searched. Code still
        // holding the pointer keeps a valid record.
        for (auto& [variantId, bets] : _gameBets) {
            const auto found = std::find_if(bets.begin(), bets.end(), [betId](const auto& b) { return b->Id == betId; });
            if (found != bets.end()) bets.erase(found);
        }
        _bets.erase(betId);
    }

    // Its bets stay.
    void RemoveVariant(int variantId) override {
        const auto found = std::find_if(_variants.begin(), _variants.end(),
                                        [variantId](const auto& v) { return v.Id == variantId; });
        if (found != _variants.end()) _variants.erase(found);
    }

    std::vector<Game::BetRange> BetRange() const { return betRange; }

    // Both bounds are inclusive, a CreditMax of -1 means no upper bound, and the first match wins.
    // With ranges 0 to 999 for bet 5 and 1000 to -1 for bet 8, 999 chips give 5 and 1000 give 8.
    int GetDefaultBet(int chip) const override {
        for (const auto& range : betRange) {
            if (range.CreditMin <= chip && (range.CreditMax >= chip || range.CreditMax == -1)) return range.Bet;
        }
        return -1;
    }

    bool UpdateDefault() const override { return _updateDefault; }
    void DefaultBetUpdated() override { _updateDefault = true; }
    // Resets only the flag that DefaultBetUpdated sets; betRange is untouched.
    void InitializeBetRange() { _updateDefault = false; }

    int PenaltyGame() const override { return _penaltyGame; }
    int PlayedGame() const override { return _playedGame; }
    // With a penalty of 3 this holds at 0, 1 and 2 games played and ends at the third. With both
    // counters at 0 there is no penalty.
    bool IsPenalty() const override { return _playedGame < _penaltyGame; }

    void UpdatePenalty(int penaltyGame) override {
        _penaltyGame = penaltyGame;
        // A new penalty starts its count afresh, before the event reports it.
        _playedGame = 0;
        RaisePenaltyUpdated();
    }

    void UpdatePlayedGame() override {
        ++_playedGame;
        RaisePenaltyUpdated();
    }

protected:
    // By variant id, in the order the bets were added. Must change together with _bets, as Add,
    // ClearBets and RemoveBet do.
    std::map<int, std::vector<BetPtr>> _gameBets;
    std::unordered_map<int, BetPtr> _bets;
    bool _updateDefault = false;
    // In reply order, which decides between overlapping ranges in GetDefaultBet.
    std::vector<Game::BetRange> betRange;
    std::shared_ptr<IGameService> _service;
    int _penaltyGame = 0;
    int _playedGame = 0;
    std::vector<GameVariant> _variants;

private:
    // The reply's record when it answered 200.
    template <class Record>
    static const Record* Ok(const Response& response) {
        // Callers copy what they keep, because the record belongs to the response.
        return response.Code == ResponseCode::Ok ? response.DataAs<Record>() : nullptr;
    }

    void LoadVariants() {
        _service->LoadVariant([this](const Response& response) {
            const auto* list = Ok<GameVariantList>(response);
            // Without variants the bet load never comes; the connection that waits for it must still start.
            if (!list) return BetsLoadedHandler.Raise(this);
            _variants = list->Variants;
            // Needed because Dispose leaves the bets of the last session and LoadBets only adds.
            ClearBets();
            LoadBets();
        });
    }

    void LoadBets() {
        _service->template LoadBets<T>([this](const Response& response) {
            if (const auto* list = Ok<GameBetList<T>>(response)) {
                for (const auto& bet : list->Bets) Add(bet);
            }
            BetsLoadedHandler.Raise(this);
        });
    }

    void OnBetRangeLoaded(const Response& response) {
        // A failed reply keeps the earlier ranges, whereas a failed report sets both counters to
        // 0.
        if (const auto* list = Ok<BetRangeList>(response)) betRange = list->Bets;
        BetRangeLoadedHandler.Raise(this);
    }

    void OnReportLoaded(const Response& response) {
        const auto* report = Ok<GameReport>(response);
        _playedGame = report ? report->PlayedGame : 0;
        _penaltyGame = report ? report->PenaltyGame : 0;
        RaisePenaltyUpdated();
    }

    void Add(const BetPtr& bet) {
        // Creates the list for a variant id seen for the first time, even one that is not in
        // _variants.
        _gameBets[bet->VariantId].push_back(bet);
        _bets[bet->Id] = bet;
    }

    void ClearBets() {
        // The emptied lists keep their keys; GetGameBet answers the same for an empty list and a
        // missing one.
        for (auto& [variantId, bets] : _gameBets) bets.clear();
        _bets.clear();
    }

    // Reads the counters at call time, so they have to be updated first.
    void RaisePenaltyUpdated() { PenaltyUpdatedHandler.Raise(this, PenaltyUpdatedArgs{IsPenalty(), _penaltyGame, _playedGame}); }
};

} // namespace Com::Ombrix::WebService::Game
