/*
 * Passes the component's start and destruction on to its root, the start delayed to the end of the
 * frame.
 */
#include "app/shell/root/SceneContext.h"

#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"

namespace Com::Ombrix::Core {

// The root is tested before the coroutine starts, because the coroutine uses it without a test.
void SceneContext::Start() {
    if (Engine::Application::IsPlaying() && ApplicationRoot()) StartCoroutine(WaitForEngineInitialization());
}

void SceneContext::OnDestroy() {
    if (ICompositionRoot* root = ApplicationRoot()) root->OnContextDestroyed();
}

Base::Enumerator SceneContext::WaitForEngineInitialization() {
    co_yield Engine::WaitForEndOfFrame{};
    ApplicationRoot()->OnContextInitialized();
}

} // namespace Com::Ombrix::Core
