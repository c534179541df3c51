#pragma once

#include "core/port/Port.h"

namespace Com::Ombrix::Core {

// The product's scene defaults that screens read.
class ISceneDefaultsPort {
public:
    // The bet preset of the create-table popup.
    virtual int CreateTableBet() const = 0;

protected:
    ~ISceneDefaultsPort() = default;
};

using SceneDefaultsPort = Port<ISceneDefaultsPort>;

} // namespace Com::Ombrix::Core
