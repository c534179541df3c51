#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace Engine {

class GameObject;
class Transform;

// A template of a subtree, held as the function that builds it: instantiating it runs the builder
// under the given parent (a root when null), so live objects are never copied. Copies share the
// builder.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    // `ready`, when given, tells whether the builder would run now without waiting for something
    // made elsewhere (pictures painted on a worker): a background scene load asks it first.
    Prefab(std::string name, Builder builder, std::function<bool()> ready = {})
        : _name(std::move(name)), _builder(std::move(builder)), _ready(std::move(ready)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }
    bool IsReady() const { return !_ready || _ready(); }

private:
    friend class Object;
    std::string _name;
    Builder _builder;
    std::function<bool()> _ready;
};

// The prefabs of the application by name.
class Prefabs {
public:
    static void Register(Prefab prefab);  // replaces one of the same name
    // An invalid prefab when none has that name.
    static Prefab Get(const std::string& name);

private:
    static std::unordered_map<std::string, Prefab>& Registry();
};

} // namespace Engine
