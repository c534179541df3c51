#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/friend/FriendRecords.h"

#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Engine::Gui {
class LayoutElement;
class RectTransform;
class RichTextLabel;
} // namespace Engine::Gui
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}

namespace Com::Ombrix::View::InGame {

namespace Scroll = View::Component::Control::Scroll;

// One friend in the invitation list: picture, name and the button that chooses them.
class IngameInviteFriendItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    using SelectFunc = std::function<void(const WebService::Friend::FriendPtr&)>;

    Engine::Ref<View::Component::PlayerAvatar> Avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Name;
    Engine::Ref<EnhancedButton> SelectButton;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    SelectFunc SelectHandler;

    void UpdateData(WebService::Friend::FriendPtr friendRecord, SelectFunc selectHandler);
    Engine::Vector2 GetSize();
    const WebService::Friend::FriendPtr& FriendShown() const { return _friend; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(IngameInviteFriendItem); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClickSelect(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    WebService::Friend::FriendPtr _friend;
    int _index = 0;
};

// The panel for choosing a friend to invite to the table: the online friends who can take a game
// invitation and do not sit here, kept current while it is open. It sends nothing itself: the
// chosen friend goes to the caller's handler.
class IngameInviteFriend : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    using SelectFunc = IngameInviteFriendItem::SelectFunc;
    static constexpr float SLIDE_TIME = 0.3f;

    static IngameInviteFriend* Instance() { return _instance.Get(); }

    Engine::Ref<Engine::Transform> Root;
    Engine::Ref<Engine::Transform> ShowPosition;
    Engine::Ref<Engine::Transform> HidePosition;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<Engine::Transform> Container;
    Engine::Prefab BaseIngameInviteFriendItem;
    Engine::Ref<Scroll::EnhancedScroll> ScrollRect;

    void Show(SelectFunc selectFriendHandler);
    void Hide(bool force);
    void ClearList();
    void UpdateFriendOnline();
    void OnSelectHandler(const WebService::Friend::FriendPtr& friendRecord);
    bool IsShowed() const { return _showed; }
    const std::vector<WebService::Friend::FriendPtr>& Friends() const { return _friends; }

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll,
                                                                  Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll,
                                                 int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll,
                 Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnFriendChanged(const void* sender, const WebService::Friend::FriendEventArgs& args);
    // Measured once on a copy of the template.
    Engine::Vector2 TemplateSize();

    static inline Engine::Ref<IngameInviteFriend> _instance;
    std::vector<WebService::Friend::FriendPtr> _friends;
    SelectFunc _selectFriendHandler;
    bool _showed = true;
    std::optional<Engine::Vector2> _templateSize;
};

} // namespace Com::Ombrix::View::InGame

namespace Com::Ombrix::View::Prefab {

// The invitation panel, resting off screen to the right until it is shown.
InGame::IngameInviteFriend* BuildIngameInviteFriend(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Prefab
