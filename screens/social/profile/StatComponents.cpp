/*
 * Fills the league and arena medal widgets from web service modules that answer by event. Each
 * widget subscribes in OnEnable and remembers the module weakly, so OnDisable unsubscribes from
 * that same module. GetMedal stores the account and sends the request, and the loaded handler
 * drops answers for other accounts. A widget therefore has to be enabled before its answer
 * arrives.
 */
#include "screens/social/profile/StatComponents.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/widgets/MessageCount.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/league/LeagueManager.h"

#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Profile {

namespace {

// Null when there is no web service manager, so callers test the result before using it.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// Without a language manager the key itself is shown.
std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

} // namespace

// ---- LeagueStats

void LeagueStats::OnEnable() {
    BaseView::OnEnable();
    if (const auto league = Module<WebService::League::LeagueManager>()) {
        league->MedalLoadedHandler.Add(this, &LeagueStats::OnMedalLoaded);
        _league = league;
    }
}

void LeagueStats::OnDisable() {
    BaseView::OnDisable();
    // The weak reference does not keep the module alive; if it has gone, there is nothing left to
    // unsubscribe from.
    if (const auto league = _league.lock()) league->MedalLoadedHandler.Remove(this, &LeagueStats::OnMedalLoaded);
    _league.reset();
}

void LeagueStats::GetMedal(int accountId) {
    // A repeat for the account still being waited for sends nothing: GetMedal(7) twice makes one
    // request, and a third call after the answer makes another.
    if (accountId == _accountId) return;
    _accountId = accountId;
    // Placeholders go in before the request, because an answer raised during the call would
    // otherwise be overwritten by them.
    if (_leagueStar) _leagueStar->SetStar(0);
    if (_tierName) _tierName->SetText("N/A");
    if (const auto league = Module<WebService::League::LeagueManager>()) league->LoadPlayerMedal(accountId);
}

void LeagueStats::OnMedalLoaded(const void*, const WebService::League::MedalLoadedArgs& args) {
    if (args.AccountId != _accountId) return;
    if (_medal) _medal->DownloadImage(args.Url);
    if (_leagueStar) _leagueStar->SetStar(args.Star);
    // Tier 3 looks up the key LEAGUE_TIER_3.
    if (_tierName) _tierName->SetText(Lang("LEAGUE_TIER_" + std::to_string(args.Tier)));
    // A later request for the same player asks again.
    _accountId = -1;
}

void LeagueStats::Reset() {
    // An answer still on its way no longer matches and is ignored.
    _accountId = -1;
    if (_medal) _medal->Reset();
}

// ---- ArenaMedalStat

void ArenaMedalStat::OnEnable() {
    BaseView::OnEnable();
    if (const auto arena = Module<WebService::Arena::ArenaManager>()) {
        arena->ArenaLoadMedalHandler.Add(this, &ArenaMedalStat::OnMedalLoaded);
        _arena = arena;
    }
}

void ArenaMedalStat::OnDisable() {
    BaseView::OnDisable();
    if (const auto arena = _arena.lock()) arena->ArenaLoadMedalHandler.Remove(this, &ArenaMedalStat::OnMedalLoaded);
    _arena.reset();
}

void ArenaMedalStat::GetMedal(int accountId) {
    // Stored before the loop so that an answer raised during a request is accepted. It stays set
    // afterwards, because one call brings an answer for each type.
    _accountId = accountId;
    const auto arena = Module<WebService::Arena::ArenaManager>();
    if (!arena) return;
    // A copy: a medal answered at once may not change the list under the loop.
    const std::vector<int> types = arena->ArenaType();
    for (const int type : types) arena->LoadArenaMedal(type, accountId);
}

void ArenaMedalStat::OnMedalLoaded(const void*, const WebService::Arena::ArenaLoadMedalArgs& args) {
    const auto arena = _arena.lock();
    if (!arena || args.AccountId != _accountId || args.Medal.empty()) return;
    const std::vector<int>& types = arena->ArenaType();
    // The place in the module's list picks the picture. With types 4, 9 and 2, variant 9 fills the
    // second one, and variant 2 is requested but not shown.
    if (!types.empty() && args.VariantId == types[0]) {
        if (MedalFirstArenaMode) MedalFirstArenaMode->DownloadImage(args.Medal);
    } else if (types.size() > 1 && args.VariantId == types[1]) {
        if (MedalSecondArenaMode) MedalSecondArenaMode->DownloadImage(args.Medal);
    }
}

void ArenaMedalStat::Reset() {
    if (MedalFirstArenaMode) MedalFirstArenaMode->Reset();
    if (MedalSecondArenaMode) MedalSecondArenaMode->Reset();
}

} // namespace Com::Ombrix::View::Popup::Profile
