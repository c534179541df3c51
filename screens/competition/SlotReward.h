#pragma once

#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class Image;
class LayoutElement;
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Slot {
struct BetChangedArgs;
class SlotManager;
}

namespace Com::Ombrix::View::Component::Slot {

namespace Scroll = Control::Scroll;

// One row of the pay table: up to three symbols and what they pay at the current bet.
class SlotRewardItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    static constexpr int IconCount = 3;
    // Entries of the reward list that name a text instead of a payout.
    static constexpr int BonusReward = -2;
    static constexpr int JackpotReward = -1;
    // A payout at a bet not known yet (before the prices load): the row shows no amount.
    static constexpr int UnknownReward = -3;

    void UpdateData(const std::vector<int>& symbolSet, int reward, int index);
    Engine::Vector2 GetSize() const;

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override {}
    Scroll::ItemType GetType() const override { return typeid(SlotRewardItem); }

    Engine::Ref<Engine::Gui::CanvasGroup> _background;
    std::vector<Engine::Gui::SpritePtr> _symbol;
    std::array<Engine::Ref<Engine::Gui::Image>, IconCount> _icon;
    Engine::Ref<Engine::Gui::RichTextLabel> _rewardLabel;
    Engine::Ref<Engine::Gui::LayoutElement> _layout;

private:
    int _index = 0;
};

// The pay table beside the machine. It is for display only: the server alone decides what a spin pays.
class SlotReward : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    SlotReward();

    static std::vector<int> GetPrize(int bet);
    int RowCount() const { return static_cast<int>(_symbolSet.size()); }
    const std::vector<int>& Rewards() const { return _reward; }

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Scroll::EnhancedScroll> _scroll;
    Engine::Prefab _baseRewardItem;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnBetChanged(const void* sender, const WebService::Slot::BetChangedArgs& args);
    Engine::Vector2 TemplateSize();

    std::vector<std::vector<int>> _symbolSet;
    std::vector<int> _reward;
    std::weak_ptr<WebService::Slot::SlotManager> _slot;
    std::optional<Engine::Vector2> _templateSize;
};

} // namespace Com::Ombrix::View::Component::Slot
