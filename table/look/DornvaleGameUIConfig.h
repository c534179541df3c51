#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <array>
#include <optional>
#include <vector>

namespace Com::Ombrix::Dornvale {

// Chip icons and table backgrounds by a bet's rank among the bets of the table's game variant, and
// a variant's border and button sprites. One instance lives across scene loads; later copies
// destroy themselves. Every getter answers null where the scene gave no sprite.
class DornvaleGameUIConfig : public Engine::Behaviour {
public:
    static DornvaleGameUIConfig* Instance() { return _instance.Get(); }

    // Scene data.
    Engine::Gui::SpritePtr _freeBetSprite;
    std::vector<Engine::Gui::SpritePtr> _betSprites;
    Engine::Gui::SpritePtr _freeBackgroundSprites;
    std::vector<Engine::Gui::SpritePtr> _backgroundSprites;
    std::vector<Engine::Gui::SpritePtr> _variantSprites;
    std::array<Engine::Gui::SpritePtr, 2> _lockSprites;
    std::vector<Engine::Gui::SpritePtr> _buttonSelectVariant;
    // The colours of the four places of a round.
    Engine::Color FIRST_PLACE_COLOR{1.0f, 0.8f, 0.2f, 1.0f};
    Engine::Color SECOND_PLACE_COLOR{0.75f, 0.78f, 0.82f, 1.0f};
    Engine::Color THIRD_PLACE_COLOR{0.8f, 0.5f, 0.25f, 1.0f};
    Engine::Color FOURTH_PLACE_COLOR{0.55f, 0.35f, 0.3f, 1.0f};

    Engine::Gui::SpritePtr GetBetSprite(int bet) const;
    Engine::Gui::SpritePtr GetBackgroundSprite(int chip) const;
    Engine::Gui::SpritePtr GetVariantBorderSprite(int variant) const;
    Engine::Gui::SpritePtr GetVariantSprite(int id) const;
    Engine::Gui::SpritePtr GetPublicLockSprite(bool isPublic) const { return _lockSprites[isPublic ? 0 : 1]; }

    // The rank of a cost among the costs of a bet list (none: no list at all) as an index into count
    // sprites; -1 when there is no sprite to give.
    static int BetSpriteIndex(int bet, const std::optional<std::vector<int>>& costs, int count);
    static int BackgroundSpriteIndex(int chip, const std::vector<int>& costs, int count);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The costs of the bets of the table's variant; none without catalogue or table module.
    static std::optional<std::vector<int>> BetCosts();

    static inline Engine::Ref<DornvaleGameUIConfig> _instance;
};

} // namespace Com::Ombrix::Dornvale
