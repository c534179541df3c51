#pragma once

namespace Engine::Gui {

// Which way a slider's or a scrollbar's value grows on screen.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// 0 for a horizontal direction, 1 for a vertical one.
inline int AxisOf(SlideDirection direction) {
    return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool IsReversed(SlideDirection direction) {
    return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

} // namespace Engine::Gui
