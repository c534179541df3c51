#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"

namespace Com::Ombrix::View {

// The base of every view. Its owner calls Init once and AddEvent when the view is ready; the view
// re-texts itself whenever it is enabled and, while enabled, on every language change.
class BaseView : public Engine::Behaviour {
public:
    // Once per life: bus registration, OnInit, then OnChangeLanguage.
    void Init();
    // OnAddEvent once until the next RemoveEvent.
    void AddEvent();
    // Always calls OnRemoveEvent, added or not.
    void RemoveEvent();
    void ChangeLanguage() { OnChangeLanguage(); }

    bool IsInitialized() const { return _initialized; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnInit() {}
    virtual void OnAddEvent() {}
    virtual void OnRemoveEvent() {}
    virtual void OnChangeLanguage() {}

    void OnChangeLanguageHandler(const void* sender, const Base::EventArgs& args);

private:
    void UnsubscribeLanguage();

    bool _initialized = false;
    bool _addEvent = false;
};

} // namespace Com::Ombrix::View
