/*
 * Runs a spinner whose items circle a ring of anchors, and a simpler option picker with one
 * button. The spinner keeps two ring positions: _valueIndex into the values and _scrollIndex into
 * the items, the latter naming the item that holds the choice. Init fills the anchors; a click
 * calls Step, which slides the items, moves both positions and has UpdateShownData refill the
 * items around the choice, and only then is the change raised. SetIndex swaps the data in place
 * without sliding.
 */
#include "ui/controls/EnhancedSelectBox.h"

#include "ui/core/TweenView.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <algorithm>
#include <array>

namespace Com::Ombrix::View {

namespace {

// The ring rule for any offset, so that indexes kept from a longer list still land on the ring;
// none for an empty ring.
int Ring(int value, int len) {
    // A C++ remainder keeps the sign of the dividend, so a negative one is lifted by len: with len
    // 4, -1 gives 3 and 5 gives 1.
    if (len <= 0) return 0;
    const int r = value % len;
    return r < 0 ? r + len : r;
}

} // namespace

void EnhancedSelectBoxItem::UpdateData(int index, const std::string& label, const ControlValue& value) {
    Index = index;
    Value = value;
    SetLabel(label);
}

void EnhancedSelectBoxItem::SetLabel(const std::string& label) {
    if (Label) Label->SetText(label);
    if (RichLabel) RichLabel->SetText(label);
}

void EnhancedSelectBoxItem::Enable() {
    if (canvas) TweenView::AlphaTo(canvas.Get(), 1.0f, FadeTime)->SetMulti(true).Start();
}

void EnhancedSelectBoxItem::Disable() {
    if (canvas) TweenView::AlphaTo(canvas.Get(), DeactiveAlpha, FadeTime)->SetMulti(true).Start();
}

int EnhancedSelectBox::GetIndex(int current, int len, int step) {
    const int index = current + step;
    if (index == -1) return len - 1;
    if (index == len) return 0;
    return index;
}

void EnhancedSelectBox::Start() {
    if (NextButton) NextButton->ClickHandler.Add(this, &EnhancedSelectBox::OnClickButton);
    if (BackButton) BackButton->ClickHandler.Add(this, &EnhancedSelectBox::OnClickButton);
}

void EnhancedSelectBox::OnDestroy() {
    if (NextButton) NextButton->ClickHandler.Remove(this, &EnhancedSelectBox::OnClickButton);
    if (BackButton) BackButton->ClickHandler.Remove(this, &EnhancedSelectBox::OnClickButton);
}

// Items are made only for anchors that have none yet, so a repeated Init reuses those in place.
// _valueIndex is brought into range before it reads _values, and an empty list leaves a default
// ControlValue as the choice.
void EnhancedSelectBox::Init(std::vector<ControlValue> values, std::optional<std::vector<std::string>> labels) {
    _labels = std::move(labels);
    _values = std::move(values);
    // A choice kept from a longer list starts over at the first value.
    if (_valueIndex >= static_cast<int>(_values.size())) _valueIndex = 0;
    _valueSelect = _values.empty() ? ControlValue() : _values[static_cast<std::size_t>(_valueIndex)];
    for (std::size_t i = 0; i < _transforms.size(); ++i) {
        EnhancedSelectBoxItem* item = nullptr;
        if (_scrollBoxItems.size() < i + 1) {
            item = MakeItem(i);
            if (!item) break;
            _scrollBoxItems.emplace_back(item);
        } else {
            item = ItemAt(_scrollIndex + static_cast<int>(i));
        }
        if (!item) continue;
        if (i == 1) item->Disable();
        else item->Enable();
    }
    UpdateShownData();
}

// Tries the pool before instantiating. Pooled and new items alike are switched on, parented to
// ViewContainer and given the anchor's local scale and position. If the template lacks the
// component, the new object is destroyed and the null result makes Init stop.
EnhancedSelectBoxItem* EnhancedSelectBox::MakeItem(std::size_t anchor) {
    EnhancedSelectBoxItem* item = Pull();
    if (!item) {
        Engine::GameObject* object = Engine::Object::Instantiate(BaseEnhandcedScrollBoxItem, ViewContainer.Get());
        item = object ? object->GetComponent<EnhancedSelectBoxItem>() : nullptr;
        if (!item) {
            Engine::Debug::LogError("EnhancedSelectBox: the item template has no EnhancedSelectBoxItem");
            Engine::Object::Destroy(object);
            return nullptr;
        }
    }
    item->GetGameObject()->SetActive(true);
    Engine::Transform* transform = item->GetTransform();
    transform->SetParent(ViewContainer.Get(), true);
    if (const Engine::Transform* place = _transforms[anchor].Get()) {
        transform->SetLocalScale(place->LocalScale());
        transform->SetLocalPosition(place->LocalPosition());
    }
    return item;
}

EnhancedSelectBoxItem* EnhancedSelectBox::ItemAt(int ringPosition) const {
    const int count = static_cast<int>(_scrollBoxItems.size());
    if (count == 0) return nullptr;
    return _scrollBoxItems[static_cast<std::size_t>(Ring(ringPosition, count))].Get();
}

// A label list shorter than the values is allowed: the remaining ones fall back to the value's own
// text.
std::string EnhancedSelectBox::LabelOf(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (_labels && index >= 0 && i < _labels->size()) return (*_labels)[i];
    if (index >= 0 && i < _values.size()) return _values[i].ToString();
    return {};
}

// Fills only the choice and its two neighbours; an item farther off keeps its old data until a
// step brings it next to the choice. With 5 values and _valueIndex 0 the three indexes are 4, 0
// and 1.
void EnhancedSelectBox::UpdateShownData() {
    const int count = static_cast<int>(_values.size());
    if (count == 0) return;
    for (const int d : std::array{-1, 0, 1}) {
        EnhancedSelectBoxItem* item = ItemAt(_scrollIndex + d);
        if (!item) continue;
        const int index = Ring(_valueIndex + d, count);
        item->UpdateData(index, LabelOf(index), _values[static_cast<std::size_t>(index)]);
    }
}

void EnhancedSelectBox::OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_scrollBoxItems.empty() || _values.empty()) return;
    if (NextButton && sender == NextButton.Get()) Step(1);
    else if (BackButton && sender == BackButton.Get()) Step(-1);
    else return;
    // Step has already moved _scrollIndex and refilled the items, so this one carries the new
    // value.
    const EnhancedSelectBoxItem* item = ItemAt(_scrollIndex);
    if (!item) return;
    _valueSelect = item->Value;
    OnChangeValue(item->Index, item->Value);
}

// With 4 items on a strip ordered 3, 0, 1, 2 and _scrollIndex 0, Step(1) sends items 1, 2, 3, 0 to
// anchors 0, 1, 2, 3; item 3 crosses the whole strip, so k 2 jumps. Step(-1) sends items 3, 0, 1,
// 2 there; item 2 crosses, so k 3 jumps.
void EnhancedSelectBox::Step(int step) {
    const int count = static_cast<int>(_scrollBoxItems.size());
    const std::size_t places = std::min(_transforms.size(), _scrollBoxItems.size());
    // The item that wraps around from one end to the other jumps.
    const std::size_t jumping = step > 0 ? 2 : 3;
    for (std::size_t k = 0; k < places; ++k) {
        EnhancedSelectBoxItem* item = ItemAt(_scrollIndex + step + static_cast<int>(k));
        Engine::Transform* anchor = _transforms[k].Get();
        if (!item || !anchor) continue;
        Engine::Transform* transform = item->GetTransform();
        // Parented to the new anchor first, so zero position and unit scale serve as targets for
        // every anchor.
        transform->SetParent(anchor, true);
        const float time = k == jumping ? 0.0f : StepTime;
        TweenView::Move(transform, Engine::Vector3::Zero(), time, true)->Start();
        TweenView::ScaleTo(transform, Engine::Vector3::One(), time)->SetMulti(true).Start();
        if (k == 1) item->Disable();
        else item->Enable();
    }
    // Moved after the loop, which counts from the old position, and before UpdateShownData, which
    // reads both.
    _scrollIndex = Ring(_scrollIndex + step, count);
    _valueIndex = Ring(_valueIndex + step, static_cast<int>(_values.size()));
    UpdateShownData();
}

void EnhancedSelectBox::OnChangeValue(int index, const ControlValue& value) {
    ChangeValueHandler.Raise(this, {index, value});
}

// The event goes out before _valueIndex moves: a listener finds the new ValueSelect but still the
// old ValueIndex. The value is passed as a copy, so a listener calling SetValueSelect does not
// alter it.
void EnhancedSelectBox::SetIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_values.size())) return;
    _valueSelect = _values[static_cast<std::size_t>(index)];
    OnChangeValue(index, ControlValue(_valueSelect));
    _valueIndex = index;
    UpdateShownData();
}

void EnhancedSelectBox::SetIndexByValue(const ControlValue& data) {
    for (std::size_t i = 0; i < _values.size(); ++i) {
        if (!(_values[i] == data)) continue;
        SetIndex(static_cast<int>(i));
        return;
    }
}

// Each item is relabelled by the Index it last showed, so nothing moves and the choice stays.
void EnhancedSelectBox::UpdateLabel(std::optional<std::vector<std::string>> labels) {
    _labels = std::move(labels);
    for (const Engine::Ref<EnhancedSelectBoxItem>& item : _scrollBoxItems)
        if (item) item->SetLabel(LabelOf(item->Index));
}

// The holder is inactive, which hides pooled items without touching their own active flag. The
// caller must take the item out of _scrollBoxItems, as Dispose does.
void EnhancedSelectBox::Push(EnhancedSelectBoxItem* item) {
    if (!poolContainer) {
        Engine::GameObject* holder = Engine::GameObject::Create("poolContainer", GetTransform());
        holder->SetActive(false);
        poolContainer = holder->GetTransform();
    }
    item->GetTransform()->SetParent(poolContainer.Get());
    _pools.emplace_back(item);
}

// Oldest first; entries whose item is gone are dropped on the way. The item comes back still under
// the holder, and MakeItem moves it out.
EnhancedSelectBoxItem* EnhancedSelectBox::Pull() {
    while (!_pools.empty()) {
        EnhancedSelectBoxItem* item = _pools.front().Get();
        _pools.erase(_pools.begin());
        if (item) return item;
    }
    return nullptr;
}

void EnhancedSelectBox::Dispose() {
    const std::vector<Engine::Ref<EnhancedSelectBoxItem>> items = std::move(_scrollBoxItems);
    _scrollBoxItems.clear();
    for (const Engine::Ref<EnhancedSelectBoxItem>& item : items)
        if (item) Push(item.Get());
}

void EnhancedSelectBox::DeepClear() {
    for (const Engine::Ref<EnhancedSelectBoxItem>& item : _scrollBoxItems)
        if (item) Engine::Object::Destroy(item->GetGameObject());
    _scrollBoxItems.clear();
}

void EnhancedSelectBox::ClearAll() {
    DeepClear();
    _labels.reset();
    _pools.clear();
    _valueIndex = 0;
    _scrollIndex = 0;
    _valueSelect = ControlValue();
}

void SelectBox::Start() {
    if (ChangeButton) ChangeButton->ClickHandler.Add(this, &SelectBox::OnClickButton);
}

void SelectBox::OnDestroy() {
    if (ChangeButton) ChangeButton->ClickHandler.Remove(this, &SelectBox::OnClickButton);
}

// The loop reads the member, not the argument: if a listener sets another index from inside the
// event, the options end up showing that newer one. An unchanged index raises nothing and starts
// no tween.
void SelectBox::SetIndex(int value) {
    const auto next = static_cast<std::int8_t>(value);
    if (next == index) return;
    index = next;
    OnChange();
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        Engine::Gui::CanvasGroup* group = i < Canvas.size() ? Canvas[i].Get() : nullptr;
        if (!group) continue;
        const bool chosen = static_cast<int>(i) == index;
        TweenView::ScaleTo(group->GetTransform(), chosen ? SCALE_SHOW : SCALE_HIDE, FadeTime)->Start();
        TweenView::AlphaTo(group, chosen ? ALPHA_SHOW : ALPHA_HIDE, FadeTime)->Start();
    }
}

void SelectBox::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // With 3 texts, 2 goes on to 0; from -1 the first click gives 0.
    SetIndex(index + 1 < static_cast<int>(Texts.size()) ? index + 1 : 0);
}

void SelectBox::OnDisable() {
    for (const Engine::Ref<Engine::Gui::CanvasGroup>& group : Canvas)
        if (group) TweenView::KillAllTweens(group.Get(), false);
}

} // namespace Com::Ombrix::View
