/*
 * Finds card pictures by name in a table that Awake fills from the scene's sprite list. KeyOf
 * gives the sprites their keys, so callers ask with the bare card name. The locale and the table
 * type choose between variants of a picture, and Awake also publishes the component as the shared
 * instance.
 */
#include "table/cards/CardsSprite.h"

#include "table/TableModules.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/Debug.h"
#include "realtime/table/TableManager.h"

namespace Com::Ombrix::View::InGame::CardBase {

namespace {

bool IsFrench() {
    const auto& language = Core::GlobalManager::languageManager();
    return language && language->CurrentLocale() == CardsSprite::FRANCE;
}

// The search starts over after a removal, so a match formed by joining the ends goes too: removing
// "SD_" from "SSD_D_" leaves nothing. The piece must not be empty, or the loop would not end.
void EraseAll(std::string& text, const std::string& piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece)) text.erase(at, piece.size());
}

} // namespace

std::string CardsSprite::KeyOf(std::string spriteName) {
    EraseAll(spriteName, "SD_");
    EraseAll(spriteName, "HD_");
    return spriteName;
}

void CardsSprite::Awake() {
    _instance = this;
    LoadCard();
}

void CardsSprite::OnDestroy() {
    // A component that woke later may have taken the place; its registration is kept.
    if (_instance.Get() == this) _instance = nullptr;
}

void CardsSprite::LoadCard() {
    for (const auto& sprite : SpriteCardsModern) {
        if (!sprite) continue;
        // The first sprite wins: if "HD_K" comes before "SD_K", both have the key "K" and the
        // second is ignored.
        DicSpriteCard.try_emplace(KeyOf(sprite->Name()), sprite);
    }
}

Engine::Gui::SpritePtr CardsSprite::GetSpriteCard(const std::string& cardName) const {
    std::string key = cardName;
    // In French, "K" is looked up as "KF" first and falls back to "K" if there is no such picture.
    if (IsFrench() && !cardName.empty() && (cardName[0] == 'J' || cardName[0] == 'Q' || cardName[0] == 'K'))
        key = cardName + "F";
    if (auto it = DicSpriteCard.find(key); it != DicSpriteCard.end()) return it->second;
    if (auto it = DicSpriteCard.find(cardName); it != DicSpriteCard.end()) return it->second;
    Engine::Debug::LogError(key);
    return nullptr;
}

Engine::Gui::SpritePtr CardsSprite::GetSpriteCardHide() const {
    const auto table = Module<Smartfox::Table::TableManager>();
    const std::string key = table && table->IsSpecialTable() ? NAME_CARD_HIDE_SPECIAL : NAME_CARD_HIDE;
    if (auto it = DicSpriteCard.find(key); it != DicSpriteCard.end()) return it->second;
    Engine::Debug::LogError(key);
    return nullptr;
}

std::string CardsSprite::GetTranslateLanguage(const std::string& key) const {
    // The whole key must match: "K" becomes "R", while "10" comes back unchanged.
    if (IsFrench())
        if (auto it = FRANCE_CARD.find(key); it != FRANCE_CARD.end()) return it->second;
    return key;
}

} // namespace Com::Ombrix::View::InGame::CardBase
