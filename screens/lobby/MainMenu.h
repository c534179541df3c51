#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedSelectBox.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class CanvasGroup;
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View {
struct SwipeEventArgs;
}
namespace Com::Ombrix::Smartfox::Setting {
struct VariantRemoveMessage;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
}

namespace Com::Ombrix::View::Intro {

class DornvaleBetPanel;

// The variant chooser over the bet carousel. The chosen variant is the table module's and is
// kept in the stored settings; every change is told through VariantChangeAct.
class VariantButton : public BaseView {
public:
    void InitVariantData();
    void InitVariantUI(int variantId);
    void Hide(bool) { RemoveEvent(); }

    Engine::Ref<EnhancedSelectBox> _variantSelectBox;
    Base::Event<> VariantChangeAct;

    void OnVariantChanged(const void* sender, const EnhancedSelectBox::ChangeValueEventArgs& e);
    void OnReloadVariant(const void* sender, const Base::EventArgs& e);
    void RemoveVariantHandler(const void* sender, const Smartfox::Setting::VariantRemoveMessage& e);

protected:
    void Awake() override { AddEvent(); }
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnVariantChange() { VariantChangeAct.Raise(this); }
};

// The side menu of the home screen: timed reward, league, quests and inbox.
class SubMenuIntro : public BaseView {
public:
    static constexpr float _disableCanvasAlpha = 0.5f;

    void Show(float showDelay);
    void Hide(bool isImmediately);
    void UpdateInboxCount();
    void UpdateTotemUI();

    Engine::Ref<EnhancedButton> _totemBtn;
    Engine::Ref<EnhancedButton> _leaderBoardBtn;
    Engine::Ref<EnhancedButton> _questBtn;
    Engine::Ref<EnhancedButton> _inboxBtn;
    Engine::Ref<Engine::Gui::Image> _totemIcon;
    std::vector<Engine::Gui::SpritePtr> _totemSprites;
    Engine::Ref<Engine::Gui::CanvasGroup> _inboxCanvas;
    Engine::Ref<Engine::Gui::CanvasGroup> _totemCanvas;
    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<Engine::Transform> _showPos;
    Engine::Ref<Engine::Transform> _hidePos;

    // The inbox sources' and the timed-reward module's events.
    template <class A> void Recount(const void*, const A&) { UpdateInboxCount(); }
    void OnTotemChanged(const void*, const Base::EventArgs&) { UpdateTotemUI(); }

protected:
    void Start() override { Hide(true); }
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnSceneLoaded(const void*, const int& sceneId);
    void OnTotemClick(const void*, const ClickArgs&);
    void OnLeagueClick(const void*, const ClickArgs&);
    void OnQuestClick(const void*, const ClickArgs&);
    void OnInboxClick(const void*, const ClickArgs&);

    bool _isSpecialTotem = false;
};

// The middle of the home screen: the variant chooser, the bet carousel and the side menu.
class MainMenu : public BaseView {
public:
    void Show(float showDelay);
    void Hide(bool immediately);
    void HandleSwipe(const SwipeEventArgs& e);
    void UpdateUI();

    Engine::Ref<SubMenuIntro> _subMenu;
    Engine::Ref<VariantButton> _variatnBtn;
    Engine::Ref<DornvaleBetPanel> _betPanel;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    void OnVariantChanged(const void*, const Base::EventArgs&);
};

// The lobby's background, off while the player sits at a table.
class HomeSceneBackground : public BaseView {
public:
    Engine::Ref<Engine::GameObject> _root;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnTableJoin(const void*, const Base::EventArgs&);
    void OnTableLeave(const void*, const Smartfox::Table::LeaveTableArgs&);
};

// The variant chooser with its back and next arrows, and the side menu along the screen's left edge.
VariantButton* BuildVariantButton(Engine::Transform* parent, Engine::Vector2 position);
SubMenuIntro* BuildSubMenuIntro(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Intro
