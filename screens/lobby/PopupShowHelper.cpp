/*
 * Matches two lists of screen ids, the ones the current home visit waits for and the ones reported
 * ready, and opens a popup for the first waiting id found in both. The configuration supplies the
 * groups, module and ad events fill the ready list, and each visit replaces the waiting list.
 * Opening a screen uses up its id in both lists, and the closing of its popup runs the match
 * again, so one group can open several popups in turn. Ad and popup events are followed only once
 * a non-empty order has loaded.
 */
#include "screens/lobby/PopupShowHelper.h"

#include "screens/lobby/LobbyModules.h"

#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/global/GlobalManager.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/totem/TotemManager.h"

#include <algorithm>
#include <charconv>

namespace Com::Ombrix::Presenters {

namespace {

using View::Intro::WebModule;
using View::PopupName;

// Empty pieces are kept: "2-3;;3" gives "2-3", "" and "3", so an empty group still takes up one
// visit.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The whole piece, blanks around it allowed; nothing for an empty or partial number.
bool ParseInt(std::string piece, int& value) {
    const auto first = piece.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    piece = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    // from_chars reads a minus but refuses a plus, so a plus is stepped over. The piece is known
    // to be non-empty here.
    if (*begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping short of the end refuses "3x", and a number too big for int fails through ec. The
    // value may have been written even so, so callers must look at the result first.
    return ec == std::errc() && ptr == end;
}

} // namespace

// The constructor follows just the modules that exist at that moment, so the first call should
// come after they are registered.
PopupShowHelper& PopupShowHelper::Instance() {
    if (!_instance) _instance = std::make_unique<PopupShowHelper>();
    return *_instance;
}

void PopupShowHelper::Release() { _instance.reset(); }

PopupShowHelper::PopupShowHelper() {
    if (const auto application = WebModule<WebService::Application::ApplicationManager>()) {
        application->ConfigLoadedHandler.Add(this, &PopupShowHelper::OnConfigLoaded);
        _application = application;
    }
    if (const auto promotions = WebModule<WebService::Promotion::PromotionManager>()) {
        promotions->HomePackageAvailableHandler.Add(this, &PopupShowHelper::OnHomePackageAvailable);
        _promotions = promotions;
    }
    if (const auto totem = WebModule<WebService::Totem::TotemManager>()) {
        totem->RewardLoaded.Add(this, &PopupShowHelper::OnRewardLoaded);
        _totem = totem;
    }
}

PopupShowHelper::~PopupShowHelper() {
    if (const auto application = _application.lock())
        application->ConfigLoadedHandler.Remove(this, &PopupShowHelper::OnConfigLoaded);
    if (const auto promotions = _promotions.lock())
        promotions->HomePackageAvailableHandler.Remove(this, &PopupShowHelper::OnHomePackageAvailable);
    if (const auto totem = _totem.lock()) totem->RewardLoaded.Remove(this, &PopupShowHelper::OnRewardLoaded);
    if (_ads) _ads->InterstitialLoadedHandler.Remove(this, &PopupShowHelper::OnInterstitialLoaded);
    if (_popups) _popups->HidePopupHandler.Remove(this, &PopupShowHelper::OnHidePopup);
}

void PopupShowHelper::OnConfigLoaded(const void*, const Base::EventArgs&) {
    const auto application = _application.lock();
    const std::string order = application ? application->PopupOrder() : std::string();
    // An empty order keeps the groups and subscriptions of an earlier load. A new order replaces
    // the groups but leaves _currentQueueId, so the next visit goes on from the same position.
    if (order.empty()) return;
    _screenOrder = Split(order, ';');
    _hasOrder = true;
    // One subscription each, however often the configuration loads.
    if (_ads) _ads->InterstitialLoadedHandler.Remove(this, &PopupShowHelper::OnInterstitialLoaded);
    _ads = Core::GlobalManager::Ads();
    if (_ads) _ads->InterstitialLoadedHandler.Add(this, &PopupShowHelper::OnInterstitialLoaded);
    if (_popups) _popups->HidePopupHandler.Remove(this, &PopupShowHelper::OnHidePopup);
    _popups = View::PopupManager::Instance();
    if (_popups) _popups->HidePopupHandler.Add(this, &PopupShowHelper::OnHidePopup);
}

int PopupShowHelper::TotemReward() {
    const auto totem = WebModule<WebService::Totem::TotemManager>();
    return totem ? totem->Reward() : 0;
}

// Only records the reward screen, which needs both a ready interstitial and a reward above zero.
// Opening it is left to a later CheckQueue.
void PopupShowHelper::CheckTotem() {
    auto* ads = Core::GlobalManager::Ads();
    if (ads && ads->IsInterstitialReady() && TotemReward() > 0) _screenAvailableList.push_back(TotemScreen);
}

void PopupShowHelper::OnInterstitialLoaded(const void*, const Base::EventArgs&) {
    if (TotemReward() <= 0) return;
    _screenAvailableList.push_back(TotemScreen);
    CheckQueue();
}

void PopupShowHelper::OnHomePackageAvailable(const void*, const Base::EventArgs&) {
    _screenAvailableList.push_back(PromotionScreen);
    CheckQueue();
}

void PopupShowHelper::CheckToShowPopup() {
    CheckTotem();
    _waitQueue.clear();
    // Forgets the last opened screen, so closing a popup from an earlier visit does not advance
    // the new group.
    _previousScreenId = -1;
    // Visits made before an order has loaded do not use up a group. With "2-3;3" the first counted
    // visit waits for 2 and then 3, the second for 3, and later ones for nothing.
    if (!_hasOrder) return;
    ++_currentQueueId;
    if (_currentQueueId >= static_cast<int>(_screenOrder.size())) return;
    for (const std::string& piece : Split(_screenOrder[static_cast<std::size_t>(_currentQueueId)], '-')) {
        int id = 0;
        if (ParseInt(piece, id) && id != -1) _waitQueue.push_back(id);
    }
    CheckQueue();
}

void PopupShowHelper::CheckQueue() {
    for (auto waiting = _waitQueue.begin(); waiting != _waitQueue.end(); ++waiting) {
        const auto available = std::find(_screenAvailableList.begin(), _screenAvailableList.end(), *waiting);
        if (available == _screenAvailableList.end()) continue;
        // The id is copied because the erase below invalidates the iterator. Both lists and
        // _previousScreenId are settled before ShowScreen, so a popup closing during that call
        // would find them up to date.
        const int screenId = *waiting;
        _screenAvailableList.erase(available);
        _waitQueue.erase(waiting);
        _previousScreenId = screenId;
        ShowScreen(screenId);
        return;
    }
}

void PopupShowHelper::ShowScreen(int screenId) {
    if (screenId == PromotionScreen) {
        if (const auto promotions = WebModule<WebService::Promotion::PromotionManager>()) promotions->ShowPromotionPopup();
    } else if (screenId == TotemScreen) {
        if (auto* popups = View::PopupManager::Instance()) popups->AddPopupToShow(PopupName::StartTotem);
    }
}

// Only the popup of the screen opened last moves the group on; closing an unrelated popup changes
// nothing.
void PopupShowHelper::OnHidePopup(const void*, const View::HidePopupArgs& args) {
    if ((_previousScreenId == TotemScreen && args.PopupName == PopupName::StartTotem) ||
        (_previousScreenId == PromotionScreen && args.PopupName == PopupName::Promotion))
        CheckQueue();
}

} // namespace Com::Ombrix::Presenters
