#pragma once

#include "platform/base/Event.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/TextGraphic.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Gui {

// The text renderer's label: rich text laid out in its rectangle, with the tables of the last
// layout (characters, lines, per-material meshes) for code that places things over characters.
//
// The layout and meshes are rebuilt from the label's own state in the frame's canvas update after
// a change, after every enable and after its rectangle changed (in the same update when a layout
// changed it), or at once by ForceMeshUpdate. Between rebuilds the mesh data may be edited (a
// character's vertex colours) and shown with UpdateVertexData; the next rebuild discards those edits.
class RichTextLabel : public TextGraphic {
public:
    RichTextLabel() : TextGraphic({}) {}

    TextAnchor Alignment() const { return Settings().alignment; }
    void SetAlignment(TextAnchor alignment) { Change(Settings().alignment, alignment); }
    float LineSpacing() const { return Settings().lineSpacing; }
    void SetLineSpacing(float spacing) { Change(Settings().lineSpacing, spacing); }
    bool WordWrap() const { return Settings().wordWrap; }
    void SetWordWrap(bool wrap) { Change(Settings().wordWrap, wrap); }
    TextOverflow Overflow() const { return Settings().overflow; }
    void SetOverflow(TextOverflow overflow) { Change(Settings().overflow, overflow); }
    // The sheet that <sprite=N> indexes (an emoticon or suit sheet).
    const std::shared_ptr<const SpriteCatalog>& SpriteSheet() const { return _spriteSheet; }
    void SetSpriteSheet(std::shared_ptr<const SpriteCatalog> sheet);

    // Lays out and rebuilds the meshes now, even while inactive.
    void ForceMeshUpdate();
    const TextInfo& GetTextInfo() const { return _textInfo; }
    TextInfo& GetTextInfo() { return _textInfo; }
    // Shows the mesh data as it now stands.
    void UpdateVertexData() { _drawnMeshes = _textInfo.meshInfo; }
    // Raised after every rebuild of the layout and meshes, which drops edits of the mesh data, so
    // code that edits them can edit again (without rebuilding from the handler).
    Base::Event<> MeshRebuiltHandler;
    // The meshes as last shown, per material.
    const std::vector<MeshInfo>& DrawnMeshes() const { return _drawnMeshes; }
    // The last layout with the colours of the meshes as last shown.
    TextInfo DrawnText() const override;

    // From the first line's top to the last line's bottom in the last layout.
    float RenderedHeight() const;
    // The widest line and the height of `text` laid out with this label's settings at `width`.
    Vector2 GetPreferredValues(std::string_view text, float width) const;

protected:
    void UpdateGeometry() override;

private:
    std::shared_ptr<const SpriteCatalog> _spriteSheet;
    TextInfo _textInfo;
    std::vector<MeshInfo> _drawnMeshes;
};

} // namespace Engine::Gui
