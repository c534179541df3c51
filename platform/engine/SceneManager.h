#pragma once

#include "platform/base/Event.h"
#include "platform/engine/AsyncOperation.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

namespace Detail { class World; }

class Scene {
public:
    Scene() = default;
    Scene(std::string name, bool isLoaded) : _name(std::move(name)), _isLoaded(isLoaded) {}
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsValid() const { return !_name.empty(); }

private:
    std::string _name;
    bool _isLoaded = false;
};

enum class LoadSceneMode { Single };

struct SceneLoadedArgs {
    Scene scene;
    LoadSceneMode mode = LoadSceneMode::Single;
};

// One step of a scene built over several frames.
struct SceneStep {
    std::function<void()> build;
    std::function<bool()> ready;  // none: always
};

// A background scene load. Progress reaches 0.9 at the end of the frame it was asked in (a scene
// built in steps: of the frame its last step ran in) and stays there while activation is held; the
// scene is activated at the end of the next frame that allows it, and then the operation is done
// with progress 1.
class SceneLoadOperation final : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    bool IsDone() const override { return _done; }
    float Progress() const override { return _progress; }
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }
    const std::string& SceneName() const { return _sceneName; }

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
    bool _allowSceneActivation = true;
    std::vector<SceneStep> _steps;  // of a scene built in steps, from its first step on
    std::size_t _stepsBuilt = 0;
    bool _inSteps = false;
};

// Scenes are built in code by builder functions registered by name. Loading one replaces the
// objects of the current scene, except those kept with Object::DontDestroyOnLoad, whose routines
// go on; the destroyed ones end theirs.
//
// A scene too big to build in one frame is registered as steps. Loaded in the background, it is
// built a few steps a frame, as many as fit in StepBudgetSeconds (one at least), while the current
// scene goes on unaware of it; a step that is not ready waits for a later frame. Its activation
// then only ends the current scene and wakes the new one, in the order its objects were made.
// Loaded at once, its steps run one after another, ready or not.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using Step = SceneStep;
    static constexpr double StepBudgetSeconds = 0.001;

    static void Register(const std::string& name, Builder builder);  // replaces one of that name
    static void Register(const std::string& name, std::vector<Step> steps);
    static bool IsRegistered(const std::string& name);

    // Null, with an error logged, for an unknown name. Loads run one after another, in order asked.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (the boot scene, before the first frame); false for an unknown name.
    static bool LoadScene(const std::string& name);

    static Scene GetActiveScene();

    static inline Base::Event<SceneLoadedArgs> SceneLoaded;

private:
    friend class Detail::World;
    static void ProcessLoads();
    static void ResetLoads();
    static void EndCurrentScene(const std::string& next);
    static void Activate(const std::string& name);
    static void BuildSteps(SceneLoadOperation& load);
    static void ActivateStaged(const std::string& name);
    static void RaiseLoaded(const std::string& name);
};

} // namespace Engine
