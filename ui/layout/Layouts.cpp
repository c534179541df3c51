/*
 * Computes child positions by hand for three kinds of layout. The horizontal group measures its
 * items, places them from the left edge, resizes itself and then shifts so that its anchor child
 * does not appear to move; the anchor chosen at the end of one pass serves the next. The grid
 * recomputes its cells on each update from the active children, and HorizontalArrangeLayout moves
 * its children only when Rebuild is called.
 */
#include "ui/layout/Layouts.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::Component::Control {

using Engine::Gui::RectTransform;

void EnhancedHorizontalLayoutGroup::UpdateRect(RectTransform* newTarget) {
    // A null argument keeps the earlier target, which is how the pass after each frame calls this.
    if (newTarget) target = newTarget;
    if (!rectTransform) {
        rectTransform = dynamic_cast<RectTransform*>(GetTransform());
        if (!rectTransform) return;
        size = rectTransform->SizeDelta();
    }
    RectTransform* own = rectTransform.Get();
    pivot = own->Pivot();
    size = {0, 0};
    if (own->ChildCount() == 0) {
        midRectTransform = nullptr;
        ListRectsItem.clear();
        return;
    }
    ListRectsItem.clear();
    bool targetIsChild = false;
    for (Engine::Transform* child : own->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect) continue;
        // Checked before the inactive children are skipped, so a hidden target stays the anchor;
        // only one that is no longer a child is dropped.
        if (target.Get() == rect) targetIsChild = true;
        if (!rect->GetGameObject()->ActiveSelf()) continue;
        rect->SetAnchorMin(ANCHOR_MIN_ITEM);
        rect->SetAnchorMax(ANCHOR_MAX_ITEM);
        ListRectsItem.emplace_back(rect);
    }
    if (!targetIsChild) target = nullptr;
    // A former anchor that left the group gives no reference.
    if (midRectTransform && midRectTransform->Parent() != own) midRectTransform = nullptr;
    if (midRectTransform) oldPos = midRectTransform->LocalPosition();

    // The positions below count from the left edge at mid-height, so the pivot moves there for
    // this pass and is restored afterwards.
    own->SetPivot(PIVOT_BEFOR);
    float previousX = 0;
    float previousWidth = 0;
    for (std::size_t i = 0; i < ListRectsItem.size(); ++i) {
        RectTransform* item = ListRectsItem[i].Get();
        const Engine::Vector3 scale = item->LocalScale();
        const float w = item->Width() * scale.x;
        const float h = item->Height() * scale.y;
        const float lead = i == 0 ? static_cast<float>(RectOffset.left) : Space;
        // x is the item's centre: half the previous width, the gap and half its own width past the
        // previous centre. With a left offset of 10, a space of 5 and widths of 100 and 60, the
        // centres are 60 and 145.
        const float x = previousX + previousWidth / 2 + w / 2 + lead;
        // Cancels the item's vertical pivot, so items of different heights share one middle line.
        // A pivot y of 1 and a height of 40 give y = 20.
        item->SetLocalPosition({x, -h * (0.5f - item->Pivot().y), 0});
        size.x += w + (i + 1 < ListRectsItem.size() ? Space : 0);
        size.y = std::max(size.y, h);
        previousX = x;
        previousWidth = w;
    }
    own->SetPivot(pivot);
    if (!ListRectsItem.empty())
        own->SetSizeDelta({size.x + static_cast<float>(RectOffset.Horizontal()),
                           size.y + static_cast<float>(RectOffset.Vertical())});
    if (midRectTransform) {
        // An anchor that went from x 60 to 80 moves the group 20 to the left.
        const Engine::Vector3 moved = midRectTransform->LocalPosition() - oldPos;
        own->SetLocalPosition(own->LocalPosition() - moved);
    }
    // Chosen after the shift, so a new anchor counts from the next pass, when its old position is
    // known. Without a target, four items give index 1 and five give index 2.
    if (target)
        midRectTransform = target;
    else if (!ListRectsItem.empty())
        midRectTransform = ListRectsItem[(ListRectsItem.size() - 1) / 2];
    else
        midRectTransform = nullptr;
}

} // namespace Com::Ombrix::View::Component::Control

namespace Com::Ombrix::View::Component {

using Engine::Gui::RectTransform;

void EnhancedLayoutGird::Update() {
    if (!rectTransform) rectTransform = dynamic_cast<RectTransform*>(GetTransform());
    if (!rectTransform) return;
    _childs.clear();
    for (Engine::Transform* child : rectTransform->Children())
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && rect->GetGameObject()->ActiveSelf())
            _childs.emplace_back(rect);
    const int column = std::max(1, Column);
    const int n = static_cast<int>(_childs.size());
    // Rounded up: 7 children in 3 columns make 3 rows, with 1 child in the last.
    const int rows = std::max(1, (n + column - 1) / column);
    // W and H give the span of k cells with the gaps between them: three cells of 100 with gaps of
    // 10 span 320.
    const auto W = [this](int k) { return CellSize.x * static_cast<float>(k) + Spacing.x * static_cast<float>(k - 1); };
    const auto H = [this](int k) { return CellSize.y * static_cast<float>(k) + Spacing.y * static_cast<float>(k - 1); };
    const float containerWidth = rectTransform->Width();
    const float containerHeight = rectTransform->Height();
    // A positive span gives the block's left or top edge, a negative one its right or bottom edge.
    // For a span of 320 in a width of 400, these are 40 and 360.
    const auto StartX = [containerWidth](float v) { return containerWidth / 2 - v / 2; };
    const auto StartY = [containerHeight](float v) { return v / 2 - containerHeight / 2; };
    const int lastRowCount = n - (rows - 1) * column;
    const Engine::Vector2 step{CellSize.x + Spacing.x, CellSize.y + Spacing.y};
    const bool top = Type == TypeEnhancedLayoutGird::TopCenter;
    float x0 = top ? StartX(W(std::min(n, column))) : StartX(-W(std::min(n, column)));
    const float y0 = top ? StartY(H(rows)) : StartY(-H(rows));
    int col = 0;
    int row = 0;
    for (int k = 1; k <= n; ++k) {
        RectTransform* child = (top ? _childs[static_cast<std::size_t>(k - 1)] : _childs[static_cast<std::size_t>(n - k)]).Get();
        // The division gives the child's row counted from 1; the last row starts anew from its own
        // count, which centres it when it is short.
        const bool lastRow = (k + column - 1) / column >= rows;
        if (lastRow) x0 = top ? StartX(W(lastRowCount)) : StartX(-W(lastRowCount));
        const float fc = static_cast<float>(col);
        const float fr = static_cast<float>(row);
        if (top) {
            // The pivot is the corner that x0 and y0 describe: top left here, bottom right in the
            // other branch.
            child->SetPivot({0, 1});
            child->SetLocalPosition({x0 + fc * step.x, y0 - fr * step.y, 0});
        } else {
            child->SetPivot({1, 0});
            child->SetLocalPosition({x0 - fc * step.x, y0 + fr * step.y, 0});
        }
        child->SetSizeDelta(CellSize);
        if (k % column == 0) {
            col = 0;
            ++row;
        } else {
            ++col;
        }
    }
}

void HorizontalArrangeLayout::Rebuild() {
    std::vector<Engine::Transform*> shown;
    for (Engine::Transform* child : GetTransform()->Children())
        if (child->GetGameObject()->ActiveInHierarchy()) shown.push_back(child);
    if (shown.size() < 2) return;
    const auto* first = dynamic_cast<const RectTransform*>(shown.front());
    const float step = first ? first->Width() / 2 : 0;
    const float n = static_cast<float>(shown.size());
    for (std::size_t j = 0; j < shown.size(); ++j) {
        const Engine::Vector3 position = shown[j]->LocalPosition();
        // Three children with a first width of 80 get a step of 40 and land at -40, 0 and 40.
        shown[j]->SetLocalPosition({step * static_cast<float>(j) - step * (n - 1) / 2, position.y, 0});
    }
}

} // namespace Com::Ombrix::View::Component
