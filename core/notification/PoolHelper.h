#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <map>
#include <string>
#include <vector>

namespace Com::Ombrix::Helper {

// Named pools of reusable screen objects of type T, parked under an inactive holder. Each pool
// keeps its prototype first and never hands it out; an empty pool makes a fresh copy from the
// prototype's prefab.
template <class T>
class PoolHelper {
public:
    explicit PoolHelper(Engine::Transform* root) {
        Engine::GameObject* place = Engine::GameObject::Create("poolPace", root);
        place->SetActive(false);
        place->GetTransform()->SetLocalScale({1, 1, 1});
        _poolPlace = place;
    }

    // Nothing when the name is taken.
    void AddPool(const std::string& name, T& prototype, Engine::Prefab copies) {
        if (_pools.contains(name)) return;
        _pools.emplace(name, Pool{std::move(copies), {Engine::Ref<T>(&prototype)}});
    }

    // Null for an unknown pool.
    T* Pull(const std::string& name) {
        const auto found = _pools.find(name);
        if (found == _pools.end()) return nullptr;
        auto& entries = found->second.entries;
        while (entries.size() >= 2) {
            Engine::Ref<T> last = entries.back();
            entries.pop_back();
            if (last) return last.Get();  // one destroyed meanwhile is skipped
        }
        Engine::GameObject* copy = Engine::Object::Instantiate(found->second.copies, Holder());
        if (!copy) return nullptr;
        copy->SetName(name);
        return copy->template GetComponent<T>();
    }

    // Nothing when no pool is named like the object.
    void Push(T& object) {
        const auto found = _pools.find(object.GetGameObject()->Name());
        if (found == _pools.end()) return;
        object.GetTransform()->SetParent(Holder());
        found->second.entries.push_back(Engine::Ref<T>(&object));
    }

    // Destroys every pooled object, prototypes included.
    void Clear() {
        for (auto& [name, pool] : _pools)
            for (auto& entry : pool.entries)
                if (entry) Engine::Object::Destroy(entry->GetGameObject());
        _pools.clear();
    }

private:
    struct Pool {
        Engine::Prefab copies;
        std::vector<Engine::Ref<T>> entries;
    };

    Engine::Transform* Holder() const { return _poolPlace ? _poolPlace->GetTransform() : nullptr; }

    std::map<std::string, Pool> _pools;
    Engine::Ref<Engine::GameObject> _poolPlace;
};

} // namespace Com::Ombrix::Helper
