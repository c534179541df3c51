#pragma once

#include "screens/lobby/BetLocks.h"

#include "table/dornvale/BetData.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class ColorGroup;
}

namespace Com::Ombrix::View::Intro {

namespace Scroll = Component::Control::Scroll;

using PlayAction = std::function<void(const BetDataPtr&)>;
// The play subscribers as they stood when a card was made: a later subscriber does not reach it.
using PlayActions = std::vector<PlayAction>;

// A bet card of the carousel: cost, chip icon, locks and the play-now button.
class GameMenuSelectItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    virtual Engine::Vector2 GetSize() const;
    virtual void UpdateData(BetDataPtr data);
    virtual void OnSetColor(const BetData& data);
    void UpdateHour(int lockType, std::int64_t fromTime, std::int64_t toTime);

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override;
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(GameMenuSelectItem); }

    const BetDataPtr& Data() const { return _data; }

    Engine::Ref<Engine::Gui::LayoutElement> _layout;
    Engine::Ref<EnhancedButton> _selectButton;
    Engine::Ref<EnhancedButton> _playNowButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;
    Engine::Ref<Engine::Gui::Image> _icon;
    std::vector<Engine::Gui::SpritePtr> _chipIcons;
    Engine::Ref<Engine::Gui::Image> _boxBG;
    Engine::Color _vipColor = Engine::Color::White();
    Engine::Color _normalColor = Engine::Color::White();
    Engine::Ref<View::Component::ColorGroup> _colorGroup;
    std::vector<Engine::Ref<Engine::GameObject>> _iconsChip;
    Engine::Ref<BetLockBar> _betLockBar;
    std::vector<Engine::Ref<LockTimeLabel>> _lockTimeLabel;
    Engine::Ref<TimeEventLock> _timeEventLock;
    std::function<void(int)> SelectHandler;
    PlayActions ClickPlayHandler;

private:
    void OnSelect(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnPlay(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void RemoveButtons();
    void SetChipIcon(int index);

    int _index = 0;
    bool _isAddEvent = false;
    BetDataPtr _data;
};

// The horizontal carousel of a variant's bet cards on the recycling scroll view.
class GameMenuSelect : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    void Init(std::vector<BetDataPtr> datas);
    int Count() const { return _betData ? static_cast<int>(_betData->size()) : 0; }
    // Nothing when no bet costs that much.
    void SetCenterByChip(int chip);
    void CenterBet(int index);

    // Cards made from now on call this; the token removes it.
    std::uint64_t AddClickPlay(PlayAction action);
    void RemoveClickPlay(std::uint64_t token);
    Base::Event<int> CenteredHandler;

    Engine::Ref<Scroll::EnhancedScroll> _scrollRect;
    Engine::Prefab _baseGameMenuSelectItem;  // its root carries a GameMenuSelectItem
    Engine::Ref<Engine::GameObject> _checkLeft;
    Engine::Ref<Engine::GameObject> _checkRight;

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll,
                                                       Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item,
                 int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

protected:
    void Start() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnCenterItem(const void* sender, const Scroll::CenterItemEventArgs& args);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
    Engine::Vector2 TemplateSize();

    std::optional<std::vector<BetDataPtr>> _betData;
    std::vector<std::pair<std::uint64_t, PlayAction>> _clickPlay;
    std::uint64_t _lastPlayToken = 0;
    std::optional<Engine::Vector2> _templateSize;
};

// A bet card with its lock widgets, and the carousel with its scroll view; the lobby feeds it Init.
Engine::GameObject* BuildGameMenuSelectItem(Engine::Transform* parent);
Engine::GameObject* BuildGameMenuSelect(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Intro
