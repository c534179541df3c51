#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Intro {

// The lock of a bet card: the lock overlay or the play button.
class BetLockBar : public BaseView {
public:
    void UpdateData(int lockType, bool playable);

    Engine::Ref<Engine::GameObject> _loadingObject;
    Engine::Ref<Engine::GameObject> _playButton;
};

// The time-event marker: its own object, shown while a timed bet is playable.
class TimeEventLock : public BaseView {
public:
    void UpdateData(int lockType, bool playable);
};

// The hours of a timed bet's window, or the coming-soon text of a locked one.
class LockTimeLabel : public BaseView {
public:
    void UpdateData(int lockType, std::int64_t fromTime, std::int64_t toTime);
    // One instant in local time: the hour, the hour word, and the minute unless it is 0.
    static std::string GetText(std::int64_t time);

    Engine::Ref<Engine::Gui::RichTextLabel> _label;

protected:
    void OnChangeLanguage() override;

private:
    void SetText(const std::string& text);

    int _lockType = 0;
};

} // namespace Com::Ombrix::View::Intro
