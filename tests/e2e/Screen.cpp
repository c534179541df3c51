/*
 * Turns the control channel's JSON answer into a Screen and answers questions about it. FromJson
 * reads each entry through ReadShown, whose helpers replace a missing or mistyped field by a
 * default instead of failing. It also keeps each parent index below the object's own, and Holds
 * relies on that to come to an end. The lookups scan the objects in list order and return the
 * first match.
 */
#include "tests/e2e/Screen.h"

#include <sstream>

namespace Testing::E2e {

namespace {

// An unknown or empty word means no picture, so a missing or null field ends up here as None.
Picture PictureNamed(const std::string& name) {
    if (name == "drawn") return Picture::Drawn;
    if (name == "placeholder") return Picture::Placeholder;
    return Picture::None;
}

// The four numbers of a rectangle, when the entry has them.
bool ReadBox(const nlohmann::json& entry, const char* key, int& x, int& y, int& width, int& height) {
    // All or nothing: the outputs are written only after the whole box has been checked, so on
    // false they keep the values they had.
    const auto box = entry.find(key);
    if (box == entry.end() || !box->is_array() || box->size() != 4) return false;
    for (const auto& number : *box)
        if (!number.is_number()) return false;
    // A fraction is cut off by the conversion: 10.9 becomes 10.
    x = (*box)[0].get<int>();
    y = (*box)[1].get<int>();
    width = (*box)[2].get<int>();
    height = (*box)[3].get<int>();
    return true;
}

// A field of the answer, or `fallback` when it is missing or of another type.
template <class T> T Field(const nlohmann::json& entry, const char* key, T fallback) {
    const auto at = entry.find(key);
    if (at == entry.end()) return fallback;
    try {
        // Throws on a type that does not convert, such as "yes" read as a bool; a number of
        // another kind is converted, so 2.0 reads as 2 for an int.
        return at->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

Shown ReadShown(const nlohmann::json& entry) {
    Shown object;
    object.path = Field<std::string>(entry, "path", "");
    // The result is ignored on purpose: without a proper box the object keeps its initial numbers.
    ReadBox(entry, "rect", object.x, object.y, object.width, object.height);
    object.reached = Field(entry, "reached", false);
    object.button = Field(entry, "button", false);
    object.covered = Field(entry, "covered", false);
    object.clipped = Field(entry, "clipped", false);
    object.parent = Field(entry, "parent", -1);
    // Left unset unless it is a string, which keeps "no text" apart from an empty text.
    if (const auto text = entry.find("text"); text != entry.end() && text->is_string()) object.text = text->get<std::string>();
    object.fontPixels = Field(entry, "fontPixels", 0.0f);
    if (const auto needed = entry.find("needed"); needed != entry.end() && needed->is_array() && needed->size() == 2 &&
                                                  (*needed)[0].is_number() && (*needed)[1].is_number()) {
        object.neededWidth = (*needed)[0].get<int>();
        object.neededHeight = (*needed)[1].get<int>();
    }
    object.picture = PictureNamed(Field<std::string>(entry, "picture", ""));
    return object;
}

} // namespace

// Only an answer that is no object gives nullopt; one without a list of objects gives a Screen
// that holds none.
std::optional<Screen> Screen::FromJson(const nlohmann::json& answer) {
    if (!answer.is_object()) return std::nullopt;
    Screen screen;
    screen.scene = Field<std::string>(answer, "scene", "");
    ReadBox(answer, "frame", screen.frame.x, screen.frame.y, screen.frame.width, screen.frame.height);
    const auto objects = answer.find("objects");
    if (objects == answer.end() || !objects->is_array()) return screen;
    for (const auto& entry : *objects) {
        if (!entry.is_object()) continue;
        screen.objects.push_back(ReadShown(entry));
        // An ancestor comes before what it holds; any other index is none.
        int& parent = screen.objects.back().parent;
        // The new object's own index is size - 1, so for the third object a parent of 2 (itself)
        // or 5 becomes -1, while 0 and 1 stand.
        if (parent >= static_cast<int>(screen.objects.size()) - 1) parent = -1;
    }
    return screen;
}

// A name with a slash is matched against the end of the path, one without must equal the object's
// whole Name(). The pointer leads into `objects`, so it lasts only as long as that list is
// unchanged; null when nothing matches.
const Shown* Screen::Named(const std::string& name) const {
    const bool isPath = name.find('/') != std::string::npos;
    for (const auto& object : objects) {
        if (isPath ? object.path.ends_with(name) : object.Name() == name) return &object;
    }
    return nullptr;
}

const Shown* Screen::WithText(const std::function<bool(const std::string&)>& matches) const {
    for (const auto& object : objects)
        if (object.text && matches(*object.text)) return &object;
    return nullptr;
}

// Climbs from the parent of `index`, so an object does not hold itself. `index` must be valid, as
// it is not checked.
bool Screen::Holds(int ancestor, int index) const {
    for (int at = objects[static_cast<std::size_t>(index)].parent; at >= 0; at = objects[static_cast<std::size_t>(at)].parent)
        if (at == ancestor) return true;
    return false;
}

std::string Screen::Describe() const {
    std::ostringstream out;
    out << "scene " << scene << "\n";
    for (const auto& object : objects) {
        // Plain holders and pictures are left out to keep the listing to what can be read or
        // pressed.
        if (!object.text && !object.button) continue;
        out << "  " << object.path << " [" << object.x << "," << object.y << " " << object.width << "x" << object.height
            << (object.reached ? " reached" : "") << "]";
        if (object.text) out << " \"" << *object.text << "\"";
        out << "\n";
    }
    return out.str();
}

} // namespace Testing::E2e
