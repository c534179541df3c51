/*
 * Feeds remaining times to three countdown components and compares the text each one writes to its
 * rich text label. The fixture first translates the unit words and the patterns. Each test then
 * runs a table of cases through one view, so a case starts from the text the case before it left.
 */
#include "ui/text/Countdowns.h"

#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Com::Ombrix::View::Component;

class CountdownsTest : public Testing::UiScene {
protected:
    CountdownsTest() {
        Translate({{"DAYS", "days"},
                   {"HOURS", "hours"},
                   {"MINUTES", "min"},
                   {"SECONDS", "s"},
                   {"DAY_LEFT", "[DAYS]d [HOURS]h"},
                   {"HOUR_LEFT", "[HOURS]:[MINUTES]"},
                   {"MINUTE_LEFT", "[MINUTES]m"},  // lacks [SECONDS]
                   {"SECOND_LEFT", "[SECONDS]s [SECONDS]"},
                   {"COUNTDOWN_MONTH", "month"},
                   {"COUNTDOWN_DAY", "day"}});
    }
    // Runs before the destructor of UiScene, so the loop is reset while the scene's own members
    // still exist.
    ~CountdownsTest() override { Engine::Loop::Reset(); }

    // The views name their label field differently, so the caller passes a pointer to that member,
    // which also tells the compiler which component to add.
    template <class T> T* New(Engine::Ref<Engine::Gui::RichTextLabel> T::*label) {
        auto* object = Box("Countdown", CanvasRect(), {0, 0}, {200, 40});
        auto* text = object->AddComponent<Engine::Gui::RichTextLabel>();
        auto* view = object->AddComponent<T>();
        view->*label = text;
        return view;
    }
    template <class T> static std::string Shown(T* view, Engine::Ref<Engine::Gui::RichTextLabel> T::*label) {
        return (view->*label)->Text();
    }
};

// A unit is used once the time exceeds one of it, and is then rounded up: 90000 s is 25 hours,
// just over a day, so 2 days, while exactly 86400 s stays 24 hours.
TEST_F(CountdownsTest, TheMajorUnitIsRoundedUpAndASecondOrLessIsNotAvailable) {
    auto* view = New(&MajorTimeCountDown::_remainTime);
    const struct {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{90000, "2 days"}, {86400, "24 hours"}, {3600, "60 min"}, {61, "2 min"}, {60, "60 s"},
                 {2, "2 s"},        {1, "N/A"},          {0, "N/A"},      {-5, "N/A"}};
    for (const auto& c : cases) {
        view->UpdateRemainTime(c.seconds);
        EXPECT_EQ(Shown(view, &MajorTimeCountDown::_remainTime), c.shown) << c.seconds << " s";
    }
}

// Whatever the pattern has no place for is dropped: the 3 minutes and 4 seconds beside a day, or
// the 9 seconds of 3:09. A placeholder that occurs twice is filled twice.
TEST_F(CountdownsTest, TheTwoLargestUnitsFillTheirPatternWithTwoDigits) {
    auto* view = New(&RemainTimeCountDown::_remainTime);
    const struct {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{86400 + 2 * 3600 + 3 * 60 + 4, "01d 02h"},
                 {12 * 86400, "12d 00h"},
                 {5 * 3600 + 7 * 60, "05:07"},
                 {3 * 60 + 9, "03m"},
                 {3, "03s 03"},
                 {0, "N/A"},
                 {-1, "N/A"}};
    for (const auto& c : cases) {
        view->UpdateRemainTime(c.seconds);
        EXPECT_EQ(Shown(view, &RemainTimeCountDown::_remainTime), c.shown) << c.seconds << " s";
    }
}

// Months and days are cut down, not rounded: 60 hours is 2.5 days and shows 2. Exactly 24 hours is
// still a clock. The last two rows depend on the order, since at 1 s and 0 s the label keeps the
// 05:03:09 before them.
TEST_F(CountdownsTest, ACountdownShowsMonthsDaysOrAClockAndKeepsItsTextAtTheEnd) {
    auto* view = New(&DateTime::Countdown::_label);
    const struct {
        Base::TimeSpan left;
        const char* shown;
    } cases[] = {{Base::TimeSpan::FromDays(45), "1 month"},
                 {Base::TimeSpan::FromDays(125), "4 month"},
                 {Base::TimeSpan::FromHours(60), "2 day"},
                 {Base::TimeSpan::FromHours(24), "24:00:00"},
                 {Base::TimeSpan::FromSeconds(5 * 3600 + 3 * 60 + 9), "05:03:09"},
                 {Base::TimeSpan::FromSeconds(1), "05:03:09"},
                 {Base::TimeSpan::FromSeconds(0), "05:03:09"}};
    for (const auto& c : cases) {
        view->SetRemainTime(c.left);
        EXPECT_EQ(Shown(view, &DateTime::Countdown::_label), c.shown) << c.left.TotalSeconds() << " s";
    }
}

} // namespace
