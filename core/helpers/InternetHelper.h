#pragma once

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Com::Ombrix::Helper {

// The connectivity probe: one GET to the web-service host, whose last answer is what the
// real-time facade reports as HasInternet. Lives on the persistent object "InternetHelper".
class InternetHelper final : public Engine::Behaviour {
public:
    static constexpr std::string_view NAME = "InternetHelper";

    using Callback = std::function<void(bool)>;

    // The most recently created probe, or null.
    static InternetHelper* Instance() { return _instance.Get(); }

    // The root of the production web-service host: its REST base URL without the "/v1" path. The
    // same address in both environments.
    static std::string DefaultUrl();

    // Where the probe sends its request.
    std::string Url = DefaultUrl();

    bool HasInternet() const { return _hasInternet; }

    // The callback (which may be empty) replaces any pending one and gets the next answer once.
    // While the application is paused it gets false at once and HasInternet stays as it is;
    // otherwise the answer is true when the host's reply arrived, whatever its status.
    void CheckAvailability(Callback callback = nullptr);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    Base::Enumerator CheckInternetConnection();
    void Answer(bool hasInternet);

    static inline Engine::Ref<InternetHelper> _instance;

    bool _hasInternet = false;
    Callback _callback;
    bool _isApplicationPause = false;
};

} // namespace Com::Ombrix::Helper
