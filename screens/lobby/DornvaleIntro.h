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
// own avatar, slot machine) and the menu's (bets, timed reward, application configuration). Every
// report counts, a module's repeats included, whatever its load's outcome; nothing resets the
// counts, so once open the gate stays open: every later report shows the home again and takes the
// next group of the automatic popups.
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

    // Reports received per group.
    int TopbarServiceCount() const { return _topbarServiceCount; }
    int BotbarServiceCount() const { return _botbarServiceCount; }
    int MenuServiceCount() const { return _menuServiceCount; }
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
    void TopbarReport();
    void BotbarReport();
    void MenuReport();

    void OnProfileLoaded(const void*, const Base::EventArgs&) { TopbarReport(); }
    void OnPromotionsLoaded(const void*, const Base::EventArgs&) { TopbarReport(); }
    void OnPiggyBankLoaded(const void*, const Base::EventArgs&) { TopbarReport(); }
    void OnFriendsLoaded(const void*, const Base::EventArgs&) { BotbarReport(); }
    void OnAvatarLoaded(const void*, const Com::Ombrix::WebService::Avatar::AvatarAccountLoadedArgs&) {
        BotbarReport();
    }
    void OnSlotLoaded(const void*, const Base::EventArgs&) { BotbarReport(); }
    void OnBetsLoaded(const void*, const Base::EventArgs&);
    void OnRewardLoaded(const void*, const Base::EventArgs&) { MenuReport(); }
    void OnConfigLoaded(const void*, const Base::EventArgs&) { MenuReport(); }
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
    // Only ever incremented.
    int _topbarServiceCount = 0;
    int _botbarServiceCount = 0;
    int _menuServiceCount = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Intro
