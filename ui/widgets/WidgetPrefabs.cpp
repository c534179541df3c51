/*
 * Builds two widgets entirely in code: it creates their object trees, sets sizes, sprites and
 * colours, and stores the parts in the fields the widget classes work with. Each builder goes from
 * parent to child, since a child needs its parent's transform when it is created. Measures derive
 * from the size passed in, so a widget scales as a whole. The finished component is returned,
 * attached to an object under the given parent.
 */
#include "ui/widgets/WidgetPrefabs.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/look/LookArt.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/PiggyBankWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Component::Prefabs {

namespace {

// The object is created with a RectTransform as its transform, which is what makes the cast valid
// here and wherever a result of this function is cast the same way.
Engine::GameObject* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta(size);
    return object;
}

} // namespace

LeagueMedal* BuildLeagueMedal(Engine::Transform* parent, Engine::Vector2 size, int stars) {
    Engine::GameObject* object = Sized("LeagueMedal", parent, size);
    auto* medal = object->AddComponent<LeagueMedal>();
    medal->_medal = BuildDownloadableImage(object->GetTransform(), size);
    medal->_medal->GetGameObject()->SetName("Medal");
    // Clear without a picture of its own, so that the default medal shows alone.
    medal->_medal->_defaultColor = Engine::Color::Clear();
    medal->_medal->RawImage()->SetColor(Engine::Color::Clear());
    // A child of the medal picture rather than its sibling, so it moves with that picture. The
    // picture's colour is cleared on itself only; this image keeps its own.
    Engine::GameObject* fallback = Sized("DefaultMedal", medal->_medal->GetTransform(), size);
    medal->_defaultMedal = fallback->AddComponent<Engine::Gui::Image>();
    medal->_defaultMedal->SetSprite(Look::Medal(0));
    medal->_defaultMedal->SetPreserveAspect(true);
    medal->_defaultMedal->SetRaycastTarget(false);

    // The stars share the full width and are square: a width of 120 with 3 stars gives 40 each and
    // a row 40 high. With zero or fewer stars the divisor becomes 1, which avoids a division by
    // zero, and the loop below adds none.
    const float starSize = size.x / static_cast<float>(stars > 0 ? stars : 1);
    Engine::GameObject* row = Sized("Stars", object->GetTransform(), {size.x, starSize});
    auto* starRow = row->AddComponent<LeagueStar>();
    for (int i = 0; i < stars; ++i) {
        Engine::GameObject* star = Sized("Star" + std::to_string(i), row->GetTransform(), {starSize, starSize});
        auto* picture = star->AddComponent<Engine::Gui::Image>();
        // Every star starts with the same sprite; the builder does not know the player's league.
        picture->SetSprite(Look::Star(true));
        picture->SetRaycastTarget(false);
        // Appended in creation order, so entry i is the object named Star followed by i.
        starRow->Stars.emplace_back(star);
    }
    medal->_leagueStar = starRow;
    return medal;
}

PiggyBankWidget* BuildPiggyBankWidget(Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Sized("PiggyBankWidget", parent, size);
    auto* widget = object->AddComponent<PiggyBankWidget>();
    Engine::GameObject* buttonObject = Sized("PiggyBankButton", object->GetTransform(), size);
    // Clear: the pig is what is tapped.
    auto* image = buttonObject->AddComponent<Engine::Gui::Image>();
    image->SetColor(Engine::Color::Clear());
    auto* button = buttonObject->AddComponent<EnhancedButton>();
    // The button works through this clear image, whose raycast setting is left alone, while the
    // tag plate and the greyed pig switch theirs off so as not to take the tap.
    button->SetTargetGraphic(image);
    widget->_piggyBankButton = button;
    // The open and closed looks are both children of the button, so switching between them leaves
    // the button itself in place. Neither is hidden here; the widget gets both objects to switch.
    Engine::GameObject* open = Sized("Open", buttonObject->GetTransform(), size);
    widget->_openObj = open;
    widget->_thumbnail = BuildDownloadableImage(open->GetTransform(), size);
    widget->_thumbnail->GetGameObject()->SetName("Thumbnail");
    widget->_thumbnail->_defaultImage = Look::PiggyBank()->GetTexture();
    // The count on a dark tag across the pig's feet, so it reads over any picture.
    Engine::GameObject* tag = Sized("ChipTag", open->GetTransform(), {size.x, size.y * 0.3f});
    // For a height of 100 the tag is 30 high and shifted down by 35. Measured from the centre it
    // covers 20 to 50 below, so it ends level with the button's lower edge. Change the 0.3 and the
    // 0.35 together to keep that.
    static_cast<Engine::Gui::RectTransform*>(tag->GetTransform())->SetAnchoredPosition({0, -size.y * 0.35f});
    auto* plate = tag->AddComponent<Engine::Gui::Image>();
    plate->SetSprite(Look::Panel());
    plate->SetType(Engine::Gui::Image::Type::Sliced);
    plate->SetColor({0.06f, 0.09f, 0.16f, 0.85f});
    plate->SetRaycastTarget(false);
    // The label is as large as the tag. For a widget 100 high that is 30, and the font size below
    // comes to 30 / 1.25 = 24.
    widget->_chip = Sized("Chip", tag->GetTransform(), {size.x, size.y * 0.3f})->AddComponent<Engine::Gui::RichTextLabel>();
    // A line stands 1.25 times its font size: the count fills the tag's height.
    widget->_chip->SetFontSize(size.y * 0.3f / 1.25f);
    widget->_chip->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    widget->_chip->SetColor({1, 0.85f, 0.3f, 1});
    Engine::GameObject* closed = Sized("Closed", buttonObject->GetTransform(), size);
    // Shut: the same pig, greyed.
    auto* shut = closed->AddComponent<Engine::Gui::Image>();
    shut->SetSprite(Look::PiggyBank());
    shut->SetColor({0.55f, 0.55f, 0.6f, 1});
    shut->SetPreserveAspect(true);
    shut->SetRaycastTarget(false);
    widget->_closeObj = closed;
    return widget;
}

} // namespace Com::Ombrix::View::Component::Prefabs
