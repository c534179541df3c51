#pragma once

#include <algorithm>
#include <memory>
#include <string>

namespace Engine {

// A sound as an asset: a name and a length in seconds. Headless, it has no samples.
class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(std::max(length, 0.0f)) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }

private:
    std::string _name;
    float _length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
