#pragma once

#include "ui/core/BaseView.h"
#include "ui/widgets/MessageCount.h"

#include "platform/engine/Ref.h"
#include "webservice/league/LeagueRecords.h"

#include <memory>
#include <string>

namespace Engine::Gui {
class Image;
}
namespace Com::Ombrix::WebService::League {
class LeagueManager;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View::Component {

// A player's league medal with its stars, loaded by account from the league module. A default
// medal stands in while the picture is missing.
class LeagueMedal : public BaseView {
public:
    void UpdateData(int accountId);
    // The tier is not shown.
    void UpdateData(int star, const std::string& image, int tier);
    void Reset();
    void SetShowDefautMedal(bool isActive) { _showDefaultMedal = isActive; }

    int AccountId() const { return _accountId; }

    Engine::Ref<Control::DownloadableImage> _medal;
    Engine::Ref<LeagueStar> _leagueStar;
    // The first image among the medal's object and its children when the scene set none.
    Engine::Ref<Engine::Gui::Image> _defaultMedal;
    bool _showDefaultMedal = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    Engine::Gui::Image* DefaultMedal();
    void SetStar(int star);
    void OnCompleteSetTexture(bool isEmpty);
    void OnMedalLoaded(const void* sender, const WebService::League::MedalLoadedArgs& args);

    int _accountId = -1;
    // The medal picture the handler was combined into: once, however often the medal is shown.
    Engine::Ref<Control::DownloadableImage> _combinedInto;
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

} // namespace Com::Ombrix::View::Component
