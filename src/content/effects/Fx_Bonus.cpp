/*
 * Polls two keys each frame: one starts a coroutine that switches on child objects direction by
 * direction, the other hides them again. Nothing is created here; the children are found by name
 * under each direction's object and only activated or deactivated. Start records one local
 * position per direction object, and Reset writes them back by the same index.
 */
#include "content/effects/Fx_Bonus.h"

#include <random>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Transform.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(Fx_Bonus);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

void SetActiveIfAlive(const Ref<GameObject>& go, bool active) {
    if (IsAlive(go)) go->SetActive(active);
}

// The direct child of that name, activated; false when there is none.
bool ActivateChild(GameObject& parent, const std::string& name) {
    VornicEngine::Transform* child = parent.transform()->Find(name);
    if (child == nullptr) return false;
    child->gameObject()->SetActive(true);
    return true;
}

}  // namespace

int32_t Fx_Bonus::RandomQuality() {
    // Seeded once per thread and then reused; the bounds below are inclusive, giving the five
    // indices of the name arrays.
    static thread_local std::mt19937 s_random{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, 4)(s_random);
}

GameObject* Fx_Bonus::DirectionObject(SubFxDirection direction) const {
    const auto index = static_cast<size_t>(direction);
    return index < directionObjs.size() && IsAlive(directionObjs[index]) ? directionObjs[index].Get() : nullptr;
}

void Fx_Bonus::Start() {
    oriPositions.clear();
    for (const auto& obj : directionObjs) {
        // A dead entry gets a zero placeholder so that later positions keep their index; Reset
        // skips dead objects and does not apply it.
        oriPositions.push_back(IsAlive(obj) ? obj->transform()->localPosition() : VornicEngine::Vector3::zero());
    }
    SetActiveIfAlive(backGroundFx, true);
}

void Fx_Bonus::Update() {
    if (VornicEngine::Input::GetKeyDown(startKey)) StartCoroutine(Show());
    if (VornicEngine::Input::GetKeyDown(resetKey)) Reset();
}

VornicEngine::Routine Fx_Bonus::Show() {
    SetActiveIfAlive(fx1, true);
    SetActiveIfAlive(backGroundFx, false);
    co_yield VornicEngine::WaitForSeconds{delay};
    for (size_t i = 0; i < order.size(); ++i) {
        PlaySubFx(order[i], static_cast<SubFxQuality>(RandomQuality()));
        // With the default values the sub-effects start about 0.6, 1.0, 1.3, 1.4 and 1.5 seconds
        // after the key press; the fifth has no delay entry, so the routine ends right after it.
        if (i < eachDirectionDelay.size()) co_yield VornicEngine::WaitForSeconds{eachDirectionDelay[i]};
    }
}

void Fx_Bonus::PlaySubFx(SubFxDirection direction, SubFxQuality quality) {
    GameObject* obj = DirectionObject(direction);
    const auto q = static_cast<size_t>(quality);
    // One bound serves both name arrays, as each has five entries.
    if (obj == nullptr || q >= fxObjectName.size()) return;
    obj->SetActive(true);
    const std::string names =
        std::string(SubFxDirectionName(direction)) + "   " + std::string(SubFxQualityName(quality));
    if (!ActivateChild(*obj, missleObjectName[q])) VornicEngine::Debug::LogWarning("can't find missle " + names);
    if (!ActivateChild(*obj, fxObjectName[q])) VornicEngine::Debug::LogWarning("can't find " + names);
}

void Fx_Bonus::Reset() {
    for (size_t d = 0; d < directionObjs.size(); ++d) {
        const Ref<GameObject>& obj = directionObjs[d];
        if (!IsAlive(obj)) continue;
        // The random quality of each play is not stored, so the children of all five are hidden.
        for (size_t q = 0; q < fxObjectName.size(); ++q) {
            for (const std::string* name : {&missleObjectName[q], &fxObjectName[q]}) {
                VornicEngine::Transform* child = obj->transform()->Find(*name);
                if (child != nullptr) child->gameObject()->SetActive(false);
            }
        }
        // Before Start has run there are no recorded positions, and the object stays where it is.
        if (d < oriPositions.size()) obj->transform()->SetlocalPosition(oriPositions[d]);
        obj->SetActive(false);
    }
    SetActiveIfAlive(backGroundFx, true);
    SetActiveIfAlive(fx1, false);
}

void Fx_Bonus::RemapReferences(const VornicEngine::InstantiateMap& map) {
    backGroundFx = map.Map(backGroundFx);
    fx1 = map.Map(fx1);
    for (auto& obj : directionObjs) obj = map.Map(obj);
}
