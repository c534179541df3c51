#pragma once

#include "screens/lobby/Intro.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class CanvasGroup;
}
namespace Com::Ombrix::View {
class EnhancedSwipeEvent;
struct SwipeEventArgs;
}
namespace Com::Ombrix::View::Intro {
class MainMenu;
}
namespace Com::Ombrix::WebService::Avatar {
struct AvatarAccountLoadedArgs;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
}

namespace Com::Ombrix::Dornvale::View::Intro {

class DornvaleBottomBar;

// The product's lobby. The first one lives for the application's life; a home scene loaded again
// brings a copy that removes itself. It shows the home screen once each of its three groups of
// loads has reported: the top bar's (profile, promotions, piggy bank), the bottom bar's (friends,
// own avatar, slot machine) and the menu's (bets, timed reward, application configuration). A
// load that reports twice counts once, so the home never opens on one module's repeats while
// another of its group has not loaded. Once open the gate stays open: every later report shows the
// home again and takes the next group of the automatic popups.
class DornvaleIntro : public Com::Ombrix::View::Intro::Intro {
public:
    static constexpr int _topbarServiceCountMax = 3;
    static constexpr int _botbarServiceCountMax = 3;
    static constexpr int _menuServiceCountMax = 3;

    static DornvaleIntro* Instance() { return _instance.Get(); }

    bool IsIntroReady() const;
    void UpdateUI() override;
    void CheckShowHome();
    void CheckQueuePopup();
    void ShowTopBar();
    void ShowBotBar();
    void ShowMenu() { ShowGameMenu(); }

    // Distinct loads reported per group.
    int TopbarServiceCount() const { return Count(_topbarReports); }
    int BotbarServiceCount() const { return Count(_botbarReports); }
    int MenuServiceCount() const { return Count(_menuReports); }
    bool LockSlide() const { return _lockSlide; }

    Engine::Ref<Engine::GameObject> _introContainer;
    Engine::Ref<Com::Ombrix::View::Intro::MainMenu> _mainMenu;
    Engine::Ref<Com::Ombrix::View::EnhancedSwipeEvent> _swipeHandler;
    Engine::Ref<Engine::Gui::CanvasGroup> _blockCanvas;  // optional
    Engine::Ref<DornvaleBottomBar> _botBar;

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void ShowGameMenu() override;
    void HideGameMenu() override;
    void OnWebServiceReadyHandler() override {}

private:
    static int Count(unsigned reports);
    void TopbarReport(unsigned source);
    void BotbarReport(unsigned source);
    void MenuReport(unsigned source);

    void OnProfileLoaded(const void*, const Base::EventArgs&) { TopbarReport(1u << 0); }
    void OnPromotionsLoaded(const void*, const Base::EventArgs&) { TopbarReport(1u << 1); }
    void OnPiggyBankLoaded(const void*, const Base::EventArgs&) { TopbarReport(1u << 2); }
    void OnFriendsLoaded(const void*, const Base::EventArgs&) { BotbarReport(1u << 0); }
    void OnAvatarLoaded(const void*, const Com::Ombrix::WebService::Avatar::AvatarAccountLoadedArgs&) {
        BotbarReport(1u << 1);
    }
    void OnSlotLoaded(const void*, const Base::EventArgs&) { BotbarReport(1u << 2); }
    void OnBetsLoaded(const void*, const Base::EventArgs&);
    void OnRewardLoaded(const void*, const Base::EventArgs&) { MenuReport(1u << 1); }
    void OnConfigLoaded(const void*, const Base::EventArgs&) { MenuReport(1u << 2); }
    void OnVariantReload(const void*, const Base::EventArgs&) {}
    void OnLocaleChanged(const void*, const Base::EventArgs&);
    void OnTableJoin(const void*, const Base::EventArgs&);
    void OnTableLeave(const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs&);
    void OnSlideShown(const void*, const Base::EventArgs&);
    void OnSlideHiding(const void*, const Base::EventArgs&);
    void OnSwipe(const void*, const Com::Ombrix::View::SwipeEventArgs& e);
    void OnSceneLoaded(const void*, const int& sceneId);

    static inline Engine::Ref<DornvaleIntro> _instance;

    bool _lockSlide = false;
    // One bit per load of the group; never cleared.
    unsigned _topbarReports = 0;
    unsigned _botbarReports = 0;
    unsigned _menuReports = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Intro
