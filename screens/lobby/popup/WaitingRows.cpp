/*
 * Fills row widgets with the sprites and texts handed in by the caller, skipping parts that are
 * not set, and switches a bet's time mark on or off.
 */
#include "screens/lobby/popup/WaitingRows.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::Dornvale {

// Sprites come by value and are moved on, so each may be used only once here.
void DornvaleWaitingCostItem::SetItem(Engine::Gui::SpritePtr betIem, Engine::Gui::SpritePtr betBackground,
                                      Engine::Gui::SpritePtr variantBackground, const std::string& cost,
                                      const std::string& numRound) {
    if (_betImg) _betImg->SetSprite(std::move(betIem));
    if (_betBackgroundImg) _betBackgroundImg->SetSprite(std::move(betBackground));
    if (_variantImg) _variantImg->SetSprite(std::move(variantBackground));
    if (_betText) _betText->SetText(cost);
    if (_roundText) _roundText->SetText(numRound);
}

void DornvaleWaitingPrizeItem::SetItem(Engine::Gui::SpritePtr medalImage, const std::string& prizeText) {
    if (MedalImage) MedalImage->SetSprite(std::move(medalImage));
    if (PrizeText) PrizeText->SetText(prizeText);
}

} // namespace Com::Ombrix::View::Popup::Dornvale

namespace Com::Ombrix::View::Popup::Waiting {

void TimeEventWidget::UpdateData(int lockType, bool playable) {
    // Lock types 2 and 3 are the timed ones: type 3 with playable false shows _unplayable, while
    // type 1 switches the object off and leaves the sprite alone.
    const bool timed = lockType == 2 || lockType == 3;
    GetGameObject()->SetActive(timed);
    if (timed && _image) _image->SetSprite(playable ? _playable : _unplayable);
}

} // namespace Com::Ombrix::View::Popup::Waiting
