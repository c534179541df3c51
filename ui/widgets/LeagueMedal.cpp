/*
 * Shows a league medal and its stars, either from values passed in or by account. For an account,
 * UpdateData asks the league module to load, and the answer comes back through OnMedalLoaded,
 * which starts the picture download and sets the stars. When the picture reports completion, the
 * default medal is shown or hidden to match. OnAddEvent must have subscribed before an answer
 * arrives, or the medal misses it.
 */
#include "ui/widgets/LeagueMedal.h"

#include "ui/picture/DownloadableImage.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "webservice/core/WSManager.h"
#include "webservice/league/LeagueManager.h"

namespace Com::Ombrix::View::Component {

namespace {

std::shared_ptr<WebService::League::LeagueManager> LeagueModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::League::LeagueManager>() : nullptr;
}

} // namespace

void LeagueMedal::OnEnable() {
    BaseView::OnEnable();
    AddEvent();
    // A hidden star row comes back with no stars lit; a row that is already active keeps its
    // stars.
    if (_leagueStar && !_leagueStar->GetGameObject()->ActiveSelf()) {
        _leagueStar->GetGameObject()->SetActive(true);
        SetStar(0);
    }
    Engine::Gui::Image* defaultMedal = DefaultMedal();
    if (!defaultMedal) return;
    // Combined once: a medal shown again and again must not run its handler once per showing.
    if (_medal && _combinedInto.Get() != _medal.Get()) {
        // The handler is stored in the picture, which may outlive this medal, so it holds a Ref
        // and tests it before the call.
        const Engine::Ref<LeagueMedal> self = this;
        // An earlier handler is kept and runs first; plain assignment would drop it.
        auto previous = std::move(_medal->CompleteSetTextureAct);
        _medal->CompleteSetTextureAct = [previous = std::move(previous), self](bool isEmpty) {
            if (previous) previous(isEmpty);
            if (self) self->OnCompleteSetTexture(isEmpty);
        };
        _combinedInto = _medal;
    }
    // The starting state until the picture reports; OnCompleteSetTexture then decides by whether
    // the picture is empty.
    defaultMedal->GetGameObject()->SetActive(_showDefaultMedal);
}

void LeagueMedal::OnDisable() {
    BaseView::OnDisable();
    RemoveEvent();
}

void LeagueMedal::OnAddEvent() {
    if (auto league = LeagueModule()) {
        league->MedalLoadedHandler.Add(this, &LeagueMedal::OnMedalLoaded);
        // Held weakly: the medal does not keep the module alive, and OnRemoveEvent unsubscribes
        // from this same module even if another has replaced it.
        _league = league;
    }
}

void LeagueMedal::OnRemoveEvent() {
    if (auto league = _league.lock()) league->MedalLoadedHandler.Remove(this, &LeagueMedal::OnMedalLoaded);
    _league.reset();
}

Engine::Gui::Image* LeagueMedal::DefaultMedal() {
    // The argument true includes inactive objects, needed because the default medal may be hidden
    // at the time.
    if (!_defaultMedal && _medal) _defaultMedal = _medal->GetGameObject()->GetComponentInChildren<Engine::Gui::Image>(true);
    return _defaultMedal.Get();
}

void LeagueMedal::SetStar(int star) {
    if (_leagueStar) _leagueStar->SetStar(star);
}

void LeagueMedal::OnCompleteSetTexture(bool isEmpty) {
    if (!_showDefaultMedal) return;
    if (Engine::Gui::Image* defaultMedal = DefaultMedal()) defaultMedal->GetGameObject()->SetActive(isEmpty);
}

void LeagueMedal::UpdateData(int accountId) {
    // Set before the request, so an answer that arrives during the call already passes the account
    // check. The stars stay at zero until then.
    _accountId = accountId;
    SetStar(0);
    if (auto league = LeagueModule()) league->LoadPlayerMedal(accountId);
}

void LeagueMedal::OnMedalLoaded(const void*, const WebService::League::MedalLoadedArgs& args) {
    // The event is shared by all medals: one showing account 7 ignores the answer for account 5.
    if (args.AccountId != _accountId) return;
    if (_medal) _medal->DownloadImage(args.Url, args.Tier);
    SetStar(args.Star);
}

// Shows the given values without asking the league module and leaves _accountId unchanged.
void LeagueMedal::UpdateData(int star, const std::string& image, int) {
    if (_medal) _medal->DownloadImage(image);
    SetStar(star);
}

void LeagueMedal::Reset() {
    // Makes a late answer for the former account fail the check in OnMedalLoaded, so it cannot
    // refill the cleared medal.
    _accountId = -1;
    SetStar(0);
    if (_medal) _medal->Reset();
}

} // namespace Com::Ombrix::View::Component
