/*
 * Declares the booster area as three cooperating views: a status view holds a two-package shop and
 * a countdown, and runs the same check on Show and when a remaining-time event arrives. The two
 * inner views drop their subscriptions in Hide, through RemoveEvent. The three refer to the quest
 * manager through weak pointers, so none of them keeps it alive.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class RemainTimeCountDown;
}
namespace Com::Ombrix::WebService::Quest {
class QuestManager;
}

namespace Com::Ombrix::View::Popup::Quest {

// The running booster's time left.
class QuestBoostTimeCounter : public BaseView {
public:
    void UpdateRemainTime();
    void Show();
    void Hide() { RemoveEvent(); }

    Engine::Ref<View::Component::RemainTimeCountDown> _remainTime;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    // The event's arguments are not passed on, so the update has to find the time left by itself.
    void OnRemainTimeUpdate(const void* sender, const Base::EventArgs& args) { UpdateRemainTime(); }
    std::weak_ptr<WebService::Quest::QuestManager> _quest;
};

// Up to two booster packages on offer, bought through the store.
class QuestBoostItemShop : public BaseView {
public:
    // Static, so a caption can be built from a duration and a price without a shop instance.
    static std::string GetBoostItemLabel(int expireSecond, float price);

    void CheckBoostItem();
    void Show();
    void Hide() { RemoveEvent(); }
    void BuyItem(int itemId);

    Engine::Ref<EnhancedButton> _purchaseFirstPackage;
    Engine::Ref<EnhancedButton> _purchaseSecondPackage;
    Engine::Ref<Engine::Gui::RichTextLabel> _firstPackageLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _secondPackageLabel;

protected:
    // Initialization already subscribes the shop, so events can reach it before the first Show.
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickFirst(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickSecond(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnBoostItems(const void* sender, const Base::EventArgs& args) { CheckBoostItem(); }
    void OnPurchaseEnded(const void* sender, const Base::EventArgs& args);
    void BuyPackage(std::size_t index);

    // Must be locked before use, and the lock comes back empty once the manager is gone.
    std::weak_ptr<WebService::Quest::QuestManager> _quest;
};

// The booster area: the offer while no booster runs, the running booster's countdown otherwise.
class QuestBoostStatus : public BaseView {
public:
    void CheckBoostStatus();
    void Show() { CheckBoostStatus(); }
    void Hide();

    Engine::Ref<QuestBoostItemShop> _questBoostItemShop;
    Engine::Ref<QuestBoostTimeCounter> _questBoostTimeCounter;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnRemainTimeUpdate(const void* sender, const Base::EventArgs& args) { CheckBoostStatus(); }
    std::weak_ptr<WebService::Quest::QuestManager> _quest;
};

} // namespace Com::Ombrix::View::Popup::Quest
