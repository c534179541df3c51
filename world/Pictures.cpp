/*
 * Answers picture paths with PNGs. A path is parsed into a size, overlays and a name; the picture
 * is then looked up in a map under a mutex, or drawn and encoded without the lock and offered to
 * the map. Encoded pictures are shared and constant, so several threads can read one at once.
 */
#include "world/Pictures.h"

#include "world/PictureArt.h"
#include "world/PictureCanvas.h"

#include <algorithm>
#include <charconv>

namespace World {

namespace {

// "120" of "w_120"; sizes past the cap read as the cap, so a huge one is no error but no burden.
std::optional<int> Side(std::string_view segment, std::string_view prefix) {
    if (!segment.starts_with(prefix)) return std::nullopt;
    segment.remove_prefix(prefix.size());
    // from_chars alone would take a minus sign and stop quietly at the first other character, so
    // "12x" has to be turned away here.
    if (segment.empty() || !std::all_of(segment.begin(), segment.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), value);
    // On overflow from_chars leaves the value at 0, so the error must be tested as well or a huge
    // size would become 1. "w_9000" gives 512 and "w_0" gives 1.
    if (error == std::errc::result_out_of_range || value > Pictures::MaxSide) return Pictures::MaxSide;
    return std::max(1, static_cast<int>(value));
}

// The views point into the given path, which must outlive them. "a//b" yields an empty middle
// segment, which Parse refuses, while a slash at the end adds none.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const auto slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return segments;
}

} // namespace

std::optional<Pictures::Request> Pictures::Parse(std::string_view path) {
    if (!path.starts_with('/')) return std::nullopt;
    const auto segments = Segments(path.substr(1));
    if (segments.size() < 2) return std::nullopt;
    const auto comma = segments[0].find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto width = Side(segments[0].substr(0, comma), "w_");
    const auto height = Side(segments[0].substr(comma + 1), "h_");
    if (!width || !height) return std::nullopt;
    Request request{*width, *height, {}, {}};
    std::size_t at = 1;
    // The last segment is left for the name even if it starts with "l_". "/w_64,h_64/l_hat/face"
    // gives the overlay "hat" and the name "face".
    for (; at + 1 < segments.size() && segments[at].starts_with("l_"); ++at)
        request.overlays.emplace_back(segments[at].substr(2));
    for (; at < segments.size(); ++at) {
        if (segments[at].empty() || segments[at] == "." || segments[at] == "..") return std::nullopt;
        if (!request.name.empty()) request.name += '/';
        request.name += segments[at];
    }
    for (const auto& overlay : request.overlays)
        if (overlay.empty()) return std::nullopt;
    return request;
}

FakeRestServer::Reply Pictures::Answer(const FakeRestServer::Request& request) {
    const auto picture = request.method == "GET" ? Parse(request.path) : std::nullopt;
    if (!picture) return {404, "{\"code\":404}"};
    return {200, *Png(*picture), "image/png"};
}

std::shared_ptr<const std::string> Pictures::Png(const Request& request) {
    // Overlays are part of the key in their order, so the same name under other layers is kept as
    // another picture.
    std::string layers;
    for (const auto& overlay : request.overlays) layers += "l_" + overlay + '/';
    Key key{layers + request.name, request.width, request.height};
    {
        const std::lock_guard lock(_mutex);
        if (const auto kept = _kept.find(key); kept != _kept.end()) return kept->second;
    }
    // Drawn outside the lock, so that one large picture holds up no other; two requests racing for
    // the same new picture draw it twice and keep the first.
    PictureCanvas canvas(request.width, request.height);
    PictureArt::Draw(canvas, request.name, request.overlays);
    const auto encoded = canvas.EncodeToPNG();
    auto png = std::make_shared<const std::string>(encoded.begin(), encoded.end());
    const std::lock_guard lock(_mutex);
    // Once the map is full the picture is handed out unkept; nothing is evicted.
    if (_kept.size() >= MaxKept) return png;
    // If another thread stored this key meanwhile, try_emplace leaves that entry alone and it is
    // returned in place of the new one.
    return _kept.try_emplace(std::move(key), std::move(png)).first->second;
}

} // namespace World
