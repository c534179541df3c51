#include "platform/gui/text/RichTextLabel.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {
namespace {

Rect RectOf(const RectTransform* rect) { return rect ? rect->GetRect() : Rect{}; }

} // namespace

void RichTextLabel::SetSpriteSheet(std::shared_ptr<const SpriteCatalog> sheet) {
    if (_spriteSheet == sheet) return;
    _spriteSheet = std::move(sheet);
    SetVerticesDirty();
}

void RichTextLabel::ForceMeshUpdate() {
    // Through Rebuild when one is pending, so the canvas update does not redo it over later edits.
    if (IsVerticesDirty() && IsActiveAndEnabled()) Rebuild();
    else UpdateGeometry();
}

void RichTextLabel::UpdateGeometry() {
    _laidOutIn = RectOf(GetRectTransform());
    _textInfo = TextLayout(Text(), Settings()).Arrange(_laidOutIn, Color(), _spriteSheet.get());
    UpdateVertexData();
}

float RichTextLabel::RenderedHeight() const {
    const auto& lines = _textInfo.lineInfo;
    return lines.empty() ? 0 : lines.front().ascender - lines.back().descender;
}

Vector2 RichTextLabel::GetPreferredValues(std::string_view text, float width) const {
    return TextLayout(text, Settings()).PreferredValues(width);
}

void RichTextLabel::RebuildIfResized() {
    if (RectOf(GetRectTransform()) != _laidOutIn) SetVerticesDirty();
}

} // namespace Engine::Gui
