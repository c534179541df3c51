#pragma once

#include "core/config/IGameConfig.h"
#include "platform/engine/Behaviour.h"

#include <concepts>

namespace Com::Ombrix::Core {

// A scene component that hands out a configuration object.
class IGameConfigHolder {
public:
    virtual ~IGameConfigHolder() = default;
    virtual const Config::IGameConfig& GameConfig() const = 0;
};

// Every holder of one T in the process hands out the same T.
template <class T>
    requires std::derived_from<T, Config::IGameConfig> && std::default_initializable<T>
class GameConfigHolder : public Engine::Behaviour, public IGameConfigHolder {
public:
    const Config::IGameConfig& GameConfig() const override { return _gameConfig; }

private:
    static inline const T _gameConfig{};
};

} // namespace Com::Ombrix::Core
