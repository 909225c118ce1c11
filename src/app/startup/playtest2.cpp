/*
 * Fires effects in step with an animation clock. Start creates a marker object; an update copies
 * its pose, settles the current time from the animation state or the component's own clock, and
 * fires or re-arms the entries against that time. Firing spawns a copy at the marker's pose,
 * records that pose in a text file and makes the copy the flying object. Start has to run before
 * the first update, which throws without the marker.
 */
#include "app/startup/playtest2.h"

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveType.h"
#include "engine/core/Space.h"
#include "engine/core/Time.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"

using VornicEngine::Animation;
using VornicEngine::AnimationState;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Object;
using VornicEngine::Quaternion;
using VornicEngine::Transform;
using VornicEngine::Vector3;

namespace {

// The state the component drives; a missing one is the designer's mistake, reported each frame.
AnimationState& DrivenState(const Animation& animation, const std::string& name) {
    AnimationState* state = animation[name];
    if (state == nullptr) {
        throw System::NullReferenceException("playtest2: the animation has no state named '" + name + "'");
    }
    return *state;
}

}  // namespace

// Re-arms the whole list, so enabling the component again lets the effects fire once more.
void playtest2::OnEnable() {
    for (EffectDelay& fx : DelayEffects) fx.played = false;
}

void playtest2::Start() {
    GfxPos_obj = GameObject::CreatePrimitive(VornicEngine::PrimitiveType::Sphere);
    GfxPos_obj->Setname("▶特效位置◀▶" + gameObject()->name() + "◀");
    // Without its mesh the sphere is only a pose to move around.
    Object::Destroy(GfxPos_obj->GetComponent<VornicEngine::MeshFilter>());
    Transform* marker = GfxPos_obj->transform();
    // The marker takes the poses in turn for the log and is left at the last entry's pose.
    for (const EffectDelay& fx : DelayEffects) {
        marker->Setposition(fx.fxpos);
        marker->SeteulerAngles(fx.fxrot);
        VornicEngine::Debug::Log("特效位置" + marker->position().ToString() + "特效角度" +
                                 marker->eulerAngles().ToString());
    }
}

void playtest2::Update() {
    if (!IsAlive(GfxPos_obj)) throw System::NullReferenceException("playtest2: the position marker is gone");
    // Read before the effects are updated, so one that fires in this frame uses the marker's
    // current pose.
    pos = GfxPos_obj->transform()->position();
    rot = GfxPos_obj->transform()->rotation();

    Animation* animation = GetComponent<Animation>();
    if (VornicEngine::Input::GetButtonDown("Jump") && animation != nullptr) {
        // Without UseTime, the rewind to 0 also re-arms entries with a positive delay in
        // UpdateEffects below.
        DrivenState(*animation, AnimationName).Settime(0.0f);
        animation->CrossFade(AnimationName, 0.1f);
    }
    if (UseTime && animation != nullptr) {
        AnimationState& state = DrivenState(*animation, AnimationName);
        // Already at the pinned time: nothing changes this frame.
        if (VornicEngine::Mathf::Abs(state.time() - AniTime) < VornicEngine::Mathf::Epsilon) return;
        state.Settime(AniTime);
    }
    const float currentTime = animation != nullptr ? DrivenState(*animation, AnimationName).time() : AniTime;
    UpdateEffects(currentTime);

    const float deltaTime = VornicEngine::Time::deltaTime();
    if (!UseTime) AniTime += deltaTime;
    // In the object's own space: a frame of 0.02 s at flyspeed 5 moves it 0.1 units along its
    // forward axis.
    if (IsAlive(flyobj)) flyobj->Translate(Vector3::forward() * (deltaTime * flyspeed), VornicEngine::Space::Self);
}

void playtest2::UpdateEffects(float currentTime) {
    for (EffectDelay& fx : DelayEffects) {
        if (!IsAlive(fx.effect)) continue;
        // The delay is in milliseconds, the time in seconds. With delayTime 500 the entry is armed
        // at 0.4, fires at 0.5 and then stays played until the time falls below 0.5 again.
        if (currentTime < fx.delayTime * 0.001f) {
            fx.played = false;
        } else if (!fx.played) {
            Fire(fx);
        }
    }
}

void playtest2::Fire(EffectDelay& fx) {
    // An entry keeps one instance at a time; the copy from its previous firing goes first.
    if (IsAlive(fx.effectInstance)) Object::Destroy(fx.effectInstance->gameObject());
    const Ref<GameObject> instance = Object::Instantiate(fx.effect->gameObject(), pos, rot);
    fx.effectInstance = Ref<Transform>(instance->transform());
    WritePoseFile();
    // When several entries fire in one frame, the last in list order ends up as the flying one.
    flyobj = fx.effectInstance;
    if (IsAlive(fx.bindbone)) {
        fx.effectInstance->SetPositionAndRotation(fx.bindbone->position(), fx.bindbone->rotation());
        fx.effectInstance->SetParent(fx.bindbone.Get());
    }
    fx.played = true;
}

void playtest2::WritePoseFile() const {
    // Through the atomic writer: a link planted at the file's name is replaced, never written through.
    std::string error;
    // The rotation is held as a quaternion but written as Euler angles, the form fxrot takes.
    const std::string text = "位置" + pos.ToString() + "角度" + rot.eulerAngles().ToString();
    if (!System::IO::AtomicFile::TryWrite(PoseFileName, text, error, System::IO::AtomicFile::Flush::No)) {
        throw System::IO::IOException(std::string("cannot write ") + PoseFileName + ": " + error);
    }
}
