#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Ads {
class AdsAdapter;
}
namespace Com::Ombrix::View {
class PopupManager;
struct HidePopupArgs;
}
namespace Com::Ombrix::WebService::Application {
class ApplicationManager;
}
namespace Com::Ombrix::WebService::Promotion {
class PromotionManager;
}
namespace Com::Ombrix::WebService::Totem {
class TotemManager;
}

namespace Com::Ombrix::Presenters {

// Opens the offers the server lets appear on each home visit, in the order of its popup order:
// groups split by ";", one per visit, each a "-" list of screen ids by preference (2 the home-page
// promotion offers, 3 the timed free reward). A screen opens once it has been reported available
// while its id waits in the current group; the next one after the previous one's popup closes.
class PopupShowHelper {
public:
    static constexpr int PromotionScreen = 2;
    static constexpr int TotemScreen = 3;

    static PopupShowHelper& Instance();
    // Drops the instance with its subscriptions; the next Instance() makes a fresh one.
    static void Release();

    PopupShowHelper();
    ~PopupShowHelper();
    PopupShowHelper(const PopupShowHelper&) = delete;
    PopupShowHelper& operator=(const PopupShowHelper&) = delete;

    // A home visit: takes the next group of the order.
    void CheckToShowPopup();
    // Everything it holds lasts for the application's life.
    void Dispose() {}

    const std::vector<int>& WaitQueue() const { return _waitQueue; }
    const std::vector<int>& ScreenAvailableList() const { return _screenAvailableList; }
    int CurrentQueueId() const { return _currentQueueId; }

private:
    void OnConfigLoaded(const void* sender, const Base::EventArgs& args);
    void OnHomePackageAvailable(const void* sender, const Base::EventArgs& args);
    void OnRewardLoaded(const void*, const Base::EventArgs&) { CheckTotem(); }
    void OnInterstitialLoaded(const void* sender, const Base::EventArgs& args);
    void OnHidePopup(const void* sender, const View::HidePopupArgs& args);
    void CheckTotem();
    void CheckQueue();
    void ShowScreen(int screenId);
    static int TotemReward();

    static inline std::unique_ptr<PopupShowHelper> _instance;

    std::vector<std::string> _screenOrder;
    bool _hasOrder = false;
    std::vector<int> _waitQueue;
    std::vector<int> _screenAvailableList;
    int _currentQueueId = -1;
    int _previousScreenId = -1;
    // What the handlers were added to, so they come off the same objects.
    std::weak_ptr<WebService::Application::ApplicationManager> _application;
    std::weak_ptr<WebService::Promotion::PromotionManager> _promotions;
    std::weak_ptr<WebService::Totem::TotemManager> _totem;
    Engine::Ref<Ads::AdsAdapter> _ads;
    Engine::Ref<View::PopupManager> _popups;
};

} // namespace Com::Ombrix::Presenters
