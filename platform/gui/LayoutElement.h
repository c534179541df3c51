/*
 * A behaviour that reports fixed, settable sizes to the layout of its object. Each setter
 * compares, stores and then marks the layout for a rebuild, where LayoutUtility weighs these
 * values against those of the object's other elements by priority.
 */
#pragma once

#include "platform/gui/Layout.h"

#include "platform/engine/Behaviour.h"

namespace Engine::Gui {

// Overrides the sizes a layout reads for its object; -1 leaves a value to the other elements.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const override { return _minWidth; }
    void SetMinWidth(float value) { Set(_minWidth, value); }
    float MinHeight() const override { return _minHeight; }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    float PreferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    float PreferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    float FlexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    float FlexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    int LayoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int priority);

protected:
    // Both switches change which elements count, so the layout has to be run again with or without
    // these values.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float value);
    void SetDirty() const;

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // One above the interface's default of 0, so a preferred width of 60 set here wins over 120
    // from an element of default priority.
    int _layoutPriority = 1;
};

} // namespace Engine::Gui
