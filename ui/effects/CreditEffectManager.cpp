/*
 * Turns credit updates into chip-gain panels. The surviving instance subscribes to the credit
 * module; each update either spawns a panel at once or starts a coroutine that waits until the
 * count of shown panels is zero. Both ways end in Spawn, which drops losses and excluded types,
 * plays the sound and shows a copy of the template.
 */
#include "ui/effects/CreditEffectManager.h"

#include "ui/effects/Particles.h"

#include "core/global/GlobalManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransform.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"

namespace Com::Ombrix::View::Component {

namespace {

using WebService::Credit::CreditEarnType;
using WebService::Credit::CreditManager;

std::shared_ptr<CreditManager> Credit() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<CreditManager>() : nullptr;
}

// Results of a game and of the slot machine show their own effects; a reload is no gain.
bool ShowsEffect(int type) {
    // A type not listed here shows the panel, so a new one that has its own effect must be added.
    switch (type) {
    case CreditEarnType::Reload:
    case CreditEarnType::GameWin:
    case CreditEarnType::GameLose:
    case CreditEarnType::SlotBuy:
    case CreditEarnType::SlotSpin: return false;
    default: return true;
    }
}

} // namespace

void CreditEffectManager::Awake() {
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

void CreditEffectManager::Start() {
    // A duplicate destroyed in Awake must not subscribe, or a gain could be handled twice.
    if (_instance.Get() == this) AddEvent();
}

void CreditEffectManager::OnAddEvent() {
    if (const auto credit = Credit()) credit->UpdateCreditHandler.Add(this, &CreditEffectManager::OnUpdateCredit);
}

void CreditEffectManager::OnRemoveEvent() {
    if (const auto credit = Credit()) credit->UpdateCreditHandler.Remove(this, &CreditEffectManager::OnUpdateCredit);
}

void CreditEffectManager::OnUpdateCredit(const void*, const WebService::Credit::UpdateCreditEventArgs& args) {
    // The event carries the balance after the change: 1500 with a change of 200 means 1300 before.
    const int before = args.Value - args.Change;
    if (Particle::ParticleBigChip::InstanceCount() != 0)
        StartCoroutine(WaitAndSpawn(args.Change, before, args.Type));
    else
        Spawn(args.Change, before, args.Type);
}

// Looks again each frame. When several gains wait, the first to find zero spawns its panel, and
// Show raises the count at once, so the others go on waiting.
Base::Enumerator CreditEffectManager::WaitAndSpawn(int change, int before, int type) {
    while (Particle::ParticleBigChip::InstanceCount() != 0) co_yield nullptr;
    Spawn(change, before, type);
}

void CreditEffectManager::Spawn(int change, int before, int type) {
    if (change <= 0 || !ShowsEffect(type)) return;
    if (Sound::SoundManager* sound = Core::GlobalManager::soundManager()) sound->Play(Sound::SoundID::CoinGained);
    Engine::GameObject* copy = Engine::Object::Instantiate(_baseParticleBigChip, GetTransform());
    if (!copy) return;
    // The template is built inactive, so its copy has to be switched on.
    copy->SetActive(true);
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* chip = copy->GetComponent<Particle::ParticleBigChip>())
        chip->Show(static_cast<float>(change), static_cast<float>(before));
}

Engine::GameObject* BuildCreditEffectManager(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("CreditEffectManager", parent);
    auto* rect = static_cast<Engine::Gui::RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // Without a parent there is no canvas above it to draw the panels, so it gets its own.
    if (!parent) object->AddComponent<Engine::Gui::Canvas>();
    object->AddComponent<CreditEffectManager>()->_baseParticleBigChip =
        Engine::Prefab("ParticleBigChip", Particle::BuildParticleBigChip);
    return object;
}

} // namespace Com::Ombrix::View::Component
