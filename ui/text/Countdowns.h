#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/TimeSpan.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Component {

// The largest unit of a remaining time, rounded up, with its translated unit word.
class MajorTimeCountDown : public BaseView {
public:
    // Whole seconds; not positive counts as none left.
    void UpdateRemainTime(std::int64_t remainTime);

    Engine::Ref<Engine::Gui::RichTextLabel> _remainTime;
};

// The two largest units of a remaining time through a translated pattern.
class RemainTimeCountDown : public BaseView {
public:
    static constexpr std::string_view _decimalFormat = "D2";

    void UpdateRemainTime(std::int64_t remainTime);

    Engine::Ref<Engine::Gui::RichTextLabel> _remainTime;
};

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Component::DateTime {

// Months, days or a clock time of what is left; a second or less leaves the label as it is.
class Countdown : public BaseView {
public:
    static constexpr std::string_view _format = "D2";

    void SetRemainTime(Base::TimeSpan remainTime);

    Engine::Ref<Engine::Gui::RichTextLabel> _label;
};

} // namespace Com::Ombrix::View::Component::DateTime
