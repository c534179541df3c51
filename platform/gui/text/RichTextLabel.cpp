/*
 * Builds the label's tables and meshes and keeps them between rebuilds. UpdateGeometry lays the
 * text out into _textInfo, copies its meshes to _drawnMeshes and only then raises
 * MeshRebuiltHandler, so a handler that edits colours has to call UpdateVertexData itself to show
 * them. RenderedHeight reads the stored layout, while GetPreferredValues computes a separate one.
 */
#include "platform/gui/text/RichTextLabel.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void RichTextLabel::SetSpriteSheet(std::shared_ptr<const SpriteCatalog> sheet) {
    if (_spriteSheet == sheet) return;
    _spriteSheet = std::move(sheet);
    // A sprite advances 1.25 times its size whatever the sheet holds, so a new sheet leaves
    // preferred sizes alone.
    SetVerticesDirty();
}

void RichTextLabel::ForceMeshUpdate() {
    // Through Rebuild when one is pending, so the canvas update does not redo it over later edits.
    if (IsVerticesDirty() && IsActiveAndEnabled()) Rebuild();
    else UpdateGeometry();
}

void RichTextLabel::UpdateGeometry() {
    const RectTransform* rect = GetRectTransform();
    _textInfo = TextLayout(Text(), Settings()).Arrange(rect ? rect->GetRect() : Rect{}, Color(), _spriteSheet.get());
    UpdateVertexData();
    MeshRebuiltHandler.Raise(this);
}

TextInfo RichTextLabel::DrawnText() const {
    TextInfo info = _textInfo;
    for (CharacterInfo& c : info.characterInfo) {
        if (c.vertexIndex < 0 || c.materialIndex >= static_cast<int>(_drawnMeshes.size())) continue;
        const auto& colors = _drawnMeshes[c.materialIndex].colors;
        // The first of the character's four vertices stands for all.
        if (c.vertexIndex < static_cast<int>(colors.size())) c.color = colors[c.vertexIndex];
    }
    return info;
}

float RichTextLabel::RenderedHeight() const {
    const auto& lines = _textInfo.lineInfo;
    return lines.empty() ? 0 : lines.front().ascender - lines.back().descender;
}

Vector2 RichTextLabel::GetPreferredValues(std::string_view text, float width) const {
    return TextLayout(text, Settings()).PreferredValues(width);
}

} // namespace Engine::Gui
