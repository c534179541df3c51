/*
 * Shows a card's selected, greyed and shuffling states. Selection and greying share one tint, so
 * the later call decides the colour, while only SetSelected changes the selected flag. The
 * animator stays disabled except during a shuffle: Trigger enables it, and DisableAnimation,
 * called directly or by a clip's event, turns it off.
 */
#include "table/dornvale/DornvaleCardItem.h"

#include "table/TableModules.h"

#include "platform/engine/Animator.h"
#include "realtime/table/DornvaleTableManager.h"

#include <string>

namespace Com::Ombrix::Dornvale::View::InGame {

void DornvaleCardItem::Start() {
    CardItem::Start();
    if (_animator) _animator->SetEnabled(false);
}

void DornvaleCardItem::OnChangeActive(bool active) {
    CardItem::OnChangeActive(active);
    // Either change of the active state clears the selection and its tint.
    SetSelected(false);
}

void DornvaleCardItem::SetSelected(bool isSelected) {
    if (ActiveCard() && isSelected) {
        ColorTo(GoldenMaskColor, SELECT_TIME, 0);
        _selected = true;
    } else {
        // Also reached when selecting an inactive card: the tint resets at once, with no fade, and
        // the flag stays false.
        ColorTo(Engine::Color::White(), 0, 0);
        _selected = false;
    }
}

void DornvaleCardItem::GreyOut(bool active) { ColorTo(active ? _disableColor : Engine::Color::White(), 0, 0); }

void DornvaleCardItem::Trigger(const char* left, const char* right, bool isLeft) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    animator->SetEnabled(true);
    const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>();
    std::string name = isLeft ? left : right;
    // At a special table "ShuffleLeft" becomes "ShuffleLeft_S"; without a table module the plain
    // name is used.
    if (table && table->IsSpecialTable()) name += "_S";
    animator->SetTrigger(name);
}

void DornvaleCardItem::StartShuffle(bool isLeft) { Trigger("ShuffleLeft", "ShuffleRight", isLeft); }

void DornvaleCardItem::StartReadyShuffle(bool isLeft) { Trigger("ShuffleReadyLeft", "ShuffleReadyRight", isLeft); }

void DornvaleCardItem::DisableAnimation() {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Rebind();
        animator->SetEnabled(false);
    }
    SetCardName(CardName());
}

bool DornvaleCardItem::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != DISABLE_ANIMATION) return false;
    DisableAnimation();
    return true;
}

} // namespace Com::Ombrix::Dornvale::View::InGame
