#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <string>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}

// Row widgets of the waiting popup's layouts; the product's own popup fills none of them.
namespace Com::Ombrix::View::Popup::Dornvale {

class DornvaleWaitingCostItem : public Engine::Behaviour {
public:
    void SetItem(Engine::Gui::SpritePtr betIem, Engine::Gui::SpritePtr betBackground,
                 Engine::Gui::SpritePtr variantBackground, const std::string& cost, const std::string& numRound);

    Engine::Ref<Engine::Gui::Image> _betImg;
    Engine::Ref<Engine::Gui::Image> _betBackgroundImg;
    Engine::Ref<Engine::Gui::Image> _variantImg;
    Engine::Ref<Engine::Gui::RichTextLabel> _betText;
    Engine::Ref<Engine::Gui::RichTextLabel> _roundText;
};

class DornvaleWaitingPrizeItem : public Engine::Behaviour {
public:
    void SetItem(Engine::Gui::SpritePtr medalImage, const std::string& prizeText);

    Engine::Ref<Engine::Gui::Image> MedalImage;
    Engine::Ref<Engine::Gui::RichTextLabel> PrizeText;
};

} // namespace Com::Ombrix::View::Popup::Dornvale

namespace Com::Ombrix::View::Popup::Waiting {

// A bet's time-window mark: shown only for the two time locks, open while the bet is playable.
class TimeEventWidget : public BaseView {
public:
    void UpdateData(int lockType, bool playable);

    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Gui::SpritePtr _playable;
    Engine::Gui::SpritePtr _unplayable;
};

} // namespace Com::Ombrix::View::Popup::Waiting
