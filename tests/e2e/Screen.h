#pragma once

// What the client shows, as its test control channel tells it: the scene and the shown objects of
// its interface, in drawing order.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing::E2e {

// How an object's picture is drawn: not at all (no image, or a bare colour), from a picture (a
// texture, or a card face drawn in code), or as a placeholder labelled with its sprite's name.
enum class Picture { None, Drawn, Placeholder };

// One shown object of the client's interface; its rectangle in window pixels, top-left origin.
struct Shown {
    std::string path;
    int x = 0, y = 0, width = 0, height = 0;
    bool reached = false;  // a tap at its centre reaches it
    bool button = false;
    // Under a picture drawn after it at its centre, its own children aside: a player does not see it.
    bool covered = false;
    // Wholly outside what the masks above it leave visible, as a list's rows scrolled away are.
    bool clipped = false;
    int parent = -1;  // the index of its nearest shown ancestor in the screen's objects; -1 for none
    std::optional<std::string> text;
    // For a text: the smallest size a character of it is drawn at, and the width and height its
    // rectangle needs to hold it at its width, in window pixels.
    float fontPixels = 0;
    int neededWidth = 0, neededHeight = 0;
    Picture picture = Picture::None;

    int CenterX() const { return x + width / 2; }
    int CenterY() const { return y + height / 2; }
    std::string Name() const { return path.substr(path.rfind('/') + 1); }
    // Whether a player sees it where it stands.
    bool Seen() const { return !covered && !clipped; }
    // Shows a text that is not empty.
    bool ShowsText() const { return text && !text->empty(); }
};

struct Screen {
    std::string scene;
    // Where the frame is drawn in the window.
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
    } frame;
    std::vector<Shown> objects;

    // From the control channel's answer; nothing when it is not one.
    static std::optional<Screen> FromJson(const nlohmann::json& answer);

    // The first shown object whose name is `name`, or whose path ends with it when it has a '/'.
    const Shown* Named(const std::string& name) const;
    const Shown* WithText(const std::function<bool(const std::string&)>& matches) const;
    // Whether the object at `ancestor` holds the one at `index`, at any depth.
    bool Holds(int ancestor, int index) const;
    // Every text shown, for a failure's message.
    std::string Describe() const;
};

} // namespace Testing::E2e
