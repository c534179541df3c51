#pragma once

// The world's image host: every picture path "/w_<width>,h_<height>/<name>" is answered with a
// PNG of that size, drawn by PictureArt from the name. Pictures are made once per name and size and
// kept, so that a screen full of avatars costs one drawing each.

#include "world/server/FakeRestServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace World {

class Pictures {
public:
    // Larger sides are drawn at this size, so that no request makes the world allocate without bound.
    static constexpr int MaxSide = 512;
    // Pictures kept at most; beyond them, new ones are drawn for each request.
    static constexpr std::size_t MaxKept = 2048;

    // What a picture path asks for. Leading "l_<item>" segments are avatar items laid over the named
    // one, as an outfit's thumbnail asks for them.
    struct Request {
        int width = 0;
        int height = 0;
        std::vector<std::string> overlays;
        std::string name;
    };

    // Nothing for a path that is no picture's: no size segment, a size that is not a number, an
    // empty, "." or ".." segment. Sizes are brought within 1..MaxSide.
    static std::optional<Request> Parse(std::string_view path);

    // The image host's answer: a PNG for a picture path, 404 for any other path or method. Safe to
    // call from the server's threads at once.
    FakeRestServer::Reply Answer(const FakeRestServer::Request& request);

    // The encoded picture, drawn once and kept.
    std::shared_ptr<const std::string> Png(const Request& request);

private:
    using Key = std::tuple<std::string, int, int>;

    std::mutex _mutex;
    std::map<Key, std::shared_ptr<const std::string>> _kept;
};

} // namespace World
