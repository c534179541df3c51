#pragma once

#include <memory>
#include <string>

namespace Engine::Gui {

// A font as an asset, set on texts by scene data. Every font is measured by the same glyph model
// (see TextLayout.h), so a font only names the look.
class Font {
public:
    explicit Font(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

using FontPtr = std::shared_ptr<const Font>;

} // namespace Engine::Gui
