#pragma once

// A channel through which a test that runs the client from outside reads what it shows. Off unless
// the command line asks for it; it only reads, input comes through the window as a player's does.
//
// A connection to the Unix socket sends one line, "ui", and gets one line of JSON back before the
// socket is closed: the active scene, the frame's rectangle in the window ("frame"), and every shown
// object of the interface with its path, its rectangle in window pixels (left, top, width, height;
// top-left origin; "coordinates" says so), whether a tap at its centre reaches it, and where it
// applies: the index of its nearest shown ancestor ("parent"), whether it is a button, its text with
// the smallest size a character of it is drawn at in window pixels ("fontPixels") and the width and
// height it needs at its rectangle's width ("needed"), and how its picture is drawn ("picture":
// "drawn", or "placeholder" for a sprite that has no picture and shows its name), and whether it lies
// under a picture drawn after it at its centre ("covered") or wholly outside what the masks above it
// leave visible ("clipped"). Without a window,
// the window is the screen at its design size.

#include "platform/engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dornvale::App {

class TestControl {
public:
    // Null with `error` set when the socket cannot be made.
    static std::unique_ptr<TestControl> Open(const std::string& path, std::string& error);
    ~TestControl();
    TestControl(const TestControl&) = delete;
    TestControl& operator=(const TestControl&) = delete;

    // Accepts, reads and answers without blocking; called once a frame on the main thread.
    void Poll();

    // Where a screen point (bottom-left origin) shows in the window (top-left origin); by default
    // the screen itself, flipped.
    using ToWindow = std::function<Engine::Vector2(Engine::Vector2)>;
    void SetToWindow(ToWindow toWindow) { _toWindow = std::move(toWindow); }

    // The answer to a request line.
    std::string Answer(const std::string& request) const;

private:
    struct Connection {
        int fd = -1;
        std::string in;
        std::string out;
        bool answered = false;
    };

    TestControl(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
    // False once the connection is done with.
    bool Serve(Connection& connection) const;

    int _fd = -1;
    std::string _path;
    std::vector<Connection> _connections;
    ToWindow _toWindow;
};

} // namespace Dornvale::App
