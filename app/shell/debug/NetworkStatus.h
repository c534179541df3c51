#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "realtime/data/DisconnectType.h"
#include "ui/core/BaseView.h"

namespace Engine::Gui {
class CanvasGroup;
class Image;
} // namespace Engine::Gui

namespace Com::Ombrix::Debug {

// The connection icon: fades in, with its alert mark, while the real-time connection is lost, and
// fades out a few seconds after it is back.
class NetworkStatus : public View::BaseView {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float HideDelay = 3.0f;

    Engine::Ref<Engine::Gui::CanvasGroup> _root;
    Engine::Ref<Engine::Gui::Image> _imageAlert;
    Engine::Ref<Engine::Gui::Image> _image;

    void UpdateIcon(bool hasConnection, bool instantly);
    void Hide();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnDisconnect(Base::Event<Data::DisconnectEventArgs>::Sender sender,
                      const Data::DisconnectEventArgs& e);
    void OnLogged(Base::Event<>::Sender sender, const Base::EventArgs& e);
    void OnConnectionLive(Base::Event<>::Sender sender, const Base::EventArgs& e);
    void OnConnectionLost(Base::Event<>::Sender sender, const Base::EventArgs& e);
};

} // namespace Com::Ombrix::Debug
