#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"

#include "webservice/challenge/ChallengeRecords.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::Challenge {
class ChallengeManager;
}

namespace Com::Ombrix::View::Popup::Challenge {

// The chips a challenge pays, or its complete mark once it has paid them.
class Reward : public BaseView {
public:
    Engine::Ref<Engine::GameObject> _complete;
    Engine::Ref<Engine::GameObject> _reward;
    Engine::Ref<Engine::Gui::RichTextLabel> _rewardAmount;
    Engine::Ref<Engine::Gui::RichTextLabel> _playLabel;

    // `status` is a ChallengeStatus value.
    void UpdateData(int reward, int status);
};

// The one challenge the server offers: its title, picture and reward, and a button that accepts it
// and then opens its link in the system browser. Takes no data.
class ChallengePopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Challenge; }

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Reward> _reward;
    Engine::Ref<View::Component::Control::DownloadableImage> _downloadableImage;
    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<Engine::GameObject> _content;
    Engine::Ref<Engine::GameObject> _raylight;

    // Starts a load of the current challenge.
    void UpdateData();
    void UpdateData(const WebService::Challenge::Challenge& challenge);

protected:
    void OnInit() override { BasePopup::OnInit(); }
    void OnShow() override;
    void OnShowComplete() override;
    void OnHide() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickAcceptButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnBackgroundDownloaded(const void* sender, const Base::EventArgs& args);
    void OnChallengeLoaded(const void* sender, const WebService::Challenge::LoadedArgs& args);
    void OnChallengeAccepted(const void* sender, const WebService::Challenge::AcceptedArgs& args);
    void OpenLink() const;

    // The link of the last loaded challenge.
    std::string _url;
    bool _closeWhenShown = false;
    std::weak_ptr<WebService::Challenge::ChallengeManager> _module;
};

// The prefab builder, registered by the competition popups.
Engine::GameObject* BuildChallengePopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Challenge
