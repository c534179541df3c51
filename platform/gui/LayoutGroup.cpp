/*
 * Arranges child rectangles in a row, a column or a grid, and works out how much room they need. A
 * rebuild has to go through horizontal input, horizontal layout, vertical input and vertical
 * layout, in that order. The first step gathers the child list the other three share, and each
 * input step leaves the totals, and for rows and columns the sizes per child, that the layout step
 * of the same axis reads. Vertical layout then drops the list and records the size, so that a
 * later check can tell whether anything changed.
 */
#include "platform/gui/LayoutGroup.h"

#include "platform/gui/Axis.h"
#include "platform/gui/LayoutParts.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Registry.h"

#include <algorithm>
#include <cmath>

namespace Engine::Gui {
namespace {

// Ids can be compared in a later frame without touching the children, some of which may be
// destroyed by then.
std::vector<int> Ids(const std::vector<RectTransform*>& children) {
    std::vector<int> ids;
    ids.reserve(children.size());
    for (const RectTransform* child : children) ids.push_back(child->InstanceId());
    return ids;
}

} // namespace

// LayoutGroup

void LayoutGroup::SetPadding(RectOffset padding) {
    // RectOffset has no equality operator, so Set() cannot be used here: the layout is marked
    // dirty even when the padding is the same.
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Set(_childAlignment, alignment); }

// The cast is unchecked: a layout group must sit on an object whose transform is a RectTransform.
RectTransform& LayoutGroup::GetRectTransform() const { return *static_cast<RectTransform*>(GetTransform()); }

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    // Keeps the parts read below until the loop is over; with no pass open, PartsOf would drop
    // them again at each child.
    const Detail::LayoutPass pass;
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform()->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) continue;
        if (!Detail::PartsOf(*rect->GetGameObject()).ignoresLayout) children.push_back(rect);
    }
    return children;
}

// Must run before any other step of a rebuild, since they all work on the list gathered here. The
// derived groups call it first and then measure.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren = CollectChildren();
    _laidOutChildren = Ids(_rectChildren);
}

void LayoutGroup::EndRebuild() {
    _laidOutSize = GetRectTransform().GetRect().Size();
    // The children are gathered afresh for each rebuild; none is kept past it.
    _rectChildren.clear();
}

void LayoutGroup::CheckForChanges() {
    const Vector2 size = GetRectTransform().GetRect().Size();
    // The id lists are compared in order, so a changed sibling order counts as a change just as an
    // added or removed child does.
    if (Ids(CollectChildren()) != _laidOutChildren || size.x != _laidOutSize.x || size.y != _laidOutSize.y) SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    AxisOf(_totalMin, axis) = min;
    AxisOf(_totalPreferred, axis) = preferred;
    AxisOf(_totalFlexible, axis) = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(_childAlignment);
    // The enum runs row by row, three to a row, so the remainder gives the column and the quotient
    // the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
    return axis == 0 ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
}

// With a width of 300, padding of 10 left and 20 right, and content of 200, the surplus is 70;
// centred content starts at 10 + 35 = 45. When the content is too big the surplus is negative, and
// centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    const float available = AxisOf(GetRectTransform().GetRect().Size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    // The size delta serves as the size because the call brings the anchors together on this axis,
    // after which the two are equal.
    SetChildAlongAxis(child, axis, position, AxisOf(child.SizeDelta(), axis));
}

void LayoutGroup::SetDirty() {
    // A change made while the group is off is not lost: OnEnable marks the layout when it comes
    // back.
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(&GetRectTransform());
}

void LayoutGroup::OnEnable() {
    Detail::Registry::Add(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    Detail::Registry::Remove(*this);
    // Goes round SetDirty, whose active check could drop the request while the group is being
    // switched off; the layout still has to be rebuilt without it.
    LayoutRebuilder::MarkLayoutForRebuild(&GetRectTransform());
}

// HorizontalOrVerticalLayoutGroup

LayoutSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = LayoutUtility::GetLayoutSizes(child, axis);
    } else {
        const float size = AxisOf(child.SizeDelta(), axis);
        // A child whose size is not controlled asks for exactly what it has, so its minimum and
        // preferred size are equal.
        sizes = {size, size, 0};
    }
    // Raises the flexibility to at least 1 but leaves a larger one alone. A child that is not
    // controlled then gets a larger slot, not a larger size.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = PaddingAlong(axis);
    // True when measuring a row's height or a column's width. Across the group the largest child
    // decides; along it the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // One list serves both axes, so the layout step of an axis must run before the input step of
    // the next. Entries stay in step with RectChildren() by index.
    _childSizes.clear();
    for (const RectTransform* child : RectChildren()) {
        const LayoutSizes s = _childSizes.emplace_back(GetChildSizes(*child, axis));
        if (alongOtherAxis) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + _spacing;
            totalPreferred += s.preferred + _spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOtherAxis && !RectChildren().empty()) {
        // The loop adds a spacing after each child, one too many. Three children of 50 with
        // spacing 10 and padding 20 need 20 + 3 * 60 - 10 = 190.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    if (_childSizes.size() != RectChildren().size()) return;  // no input pass for this axis in this rebuild
    const float size = AxisOf(GetRectTransform().GetRect().Size(), axis);
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    // A child given `space` at `position` fills it when its size is controlled, else sits in it by the alignment.
    const auto place = [&](RectTransform& child, float position, float space) {
        if (control) SetChildAlongAxis(child, axis, position, space);
        else SetChildAlongAxis(child, axis, position + (space - AxisOf(child.SizeDelta(), axis)) * alignment);
    };
    if (isVertical != (axis == 1)) {  // across the row or column: each child on its own
        const float inner = size - PaddingAlong(axis);
        for (std::size_t i = 0; i < _childSizes.size(); ++i) {
            const LayoutSizes& s = _childSizes[i];
            // With a height of 100 and padding of 10, inner is 90: a child with minimum 20 and
            // preferred 40 gets 40, or 90 if it is flexible. A child never gets less than its
            // minimum, even if it then sticks out.
            const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            place(*RectChildren()[i], GetStartOffset(axis, space), space);
        }
    } else {  // along it: one after the other, sharing what is left by flexibility
        const float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
        const float totalFlexible = GetTotalFlexibleSize(axis);
        float position = axis == 0 ? Padding().left : Padding().top;
        float flexibleMultiplier = 0;
        if (size > totalPreferred) {
            // Nobody takes the spare room, so the children keep their preferred sizes and move as
            // one block. The padding is taken off because GetStartOffset adds it again.
            if (totalFlexible == 0) position = GetStartOffset(axis, totalPreferred - PaddingAlong(axis));
            else flexibleMultiplier = (size - totalPreferred) / totalFlexible;
        }
        // How far each child goes from minimum to preferred. With totals of 100 and 300 and a size
        // of 200 it is 0.5. Below the total minimum it stays 0 and the children overflow; equal
        // totals are caught first, as they would divide by zero.
        const float minMaxLerp =
            totalMin == totalPreferred ? 0 : std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
        for (std::size_t i = 0; i < _childSizes.size(); ++i) {
            const LayoutSizes& s = _childSizes[i];
            const float space = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
            place(*RectChildren()[i], position, space);
            position += space + _spacing;
        }
    }
    // Only the vertical step ends the rebuild, as the horizontal one still leaves the child list
    // to it.
    if (axis == 1) EndRebuild();
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

// GridLayoutGroup

int GridLayoutGroup::ColumnCount() const {
    const int children = static_cast<int>(RectChildren().size());
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        return _constraintCount;
    case Constraint::FixedRowCount:
        // Division rounded up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
        return std::max(1, (children + _constraintCount - 1) / _constraintCount);
    case Constraint::Flexible:
        break;
    }
    // A hair of slack, so that a width made for n cells is not taken for n - 1 by rounding.
    const float width = GetRectTransform().GetRect().width - PaddingAlong(0) + _spacing.x + 0.001f;
    // The last column needs no spacing after it, so one spacing was added to the width. Cells of
    // 100 with spacing 10 in a width of 320 give 330 / 110 = 3 columns. At least one column is
    // kept, however narrow the group.
    return std::max(1, static_cast<int>(std::floor(width / (_cellSize.x + _spacing.x))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int children = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, (children + _constraintCount - 1) / _constraintCount);
    } else {
        // The preferred shape is close to a square: 7 children ask for 3 columns, while the
        // minimum stays at one.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children)))));
    }
    const float padding = PaddingAlong(0);
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int children = static_cast<int>(RectChildren().size());
    // In flexible mode this reads the current width, so the horizontal layout must be done before
    // the height is worked out.
    const int columns = ColumnCount();
    const int rows = (children + columns - 1) / columns;
    const float height = PaddingAlong(1) + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Cells are sized in the horizontal pass and placed in the vertical one, when both counts are known.
    if (axis == 0) {
        for (RectTransform* child : RectChildren()) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const int children = static_cast<int>(RectChildren().size());
    // Unused columns are left out, so that alignment works on the cells really filled: two
    // children in a grid with room for five are centred as a block of two.
    const int columns = std::min(ColumnCount(), std::max(children, 1));
    const int rows = (children + columns - 1) / std::max(columns, 1);
    const Vector2 required{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < children; ++i) {
        RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        // Child 4 in a grid of three columns goes to column 1, row 1. A last row that is not full
        // starts at the left edge of the block, whatever the alignment.
        const int column = i % columns, row = i / columns;
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * column, _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * row, _cellSize.y);
    }
    EndRebuild();
}

} // namespace Engine::Gui
