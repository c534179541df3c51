#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::View::InGame::CardBase {

// The table scene's card pictures by card name: French face letters in the French locale and the
// two face-down pictures. A picture's key is its name without "SD_" and "HD_".
class CardsSprite : public Engine::Behaviour {
public:
    static constexpr const char* FRANCE = "fr_FR";
    static constexpr const char* NAME_CARD_HIDE = "CardHide";
    static constexpr const char* NAME_CARD_HIDE_SPECIAL = "CardHide_Special";

    static CardsSprite* Instance() { return _instance.Get(); }

    // Scene data, set before the component wakes.
    std::vector<Engine::Gui::SpritePtr> SpriteCardsModern;
    std::unordered_map<std::string, Engine::Gui::SpritePtr> DicSpriteCard;
    const std::map<std::string, std::string> FRANCE_CARD{{"J", "V"}, {"Q", "D"}, {"K", "R"}};

    // Null (and an error logged) when the library has no picture for the name.
    Engine::Gui::SpritePtr GetSpriteCard(const std::string& cardName) const;
    Engine::Gui::SpritePtr GetSpriteCardHide() const;
    std::string GetTranslateLanguage(const std::string& key) const;
    void LoadCard();

    static std::string KeyOf(std::string spriteName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<CardsSprite> _instance;
};

} // namespace Com::Ombrix::View::InGame::CardBase
