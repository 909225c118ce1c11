#pragma once
// VornicEngine::Avatar: a rig description as data: whether it is humanoid, and for a humanoid the
// name of the transform each human bone maps to (found below the animator's object by name).

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"

namespace VornicEngine {

// The engine's human bone codes: Hips 0 ... the last bone 54 (LastBone 55 counts them).
enum class HumanBodyBones : int32_t { Hips = 0, Head = 10, LeftHand = 17, RightHand = 18, LastBone = 55 };

class Avatar final : public Object {
    SYSTEM_TYPE(Avatar, Object, "VornicEngine.Avatar")
public:
    explicit Avatar(std::string name = "") : Object(std::move(name)) {}

    bool isValid() const { return true; }
    // Humanoid once any bone is mapped.
    bool isHuman() const { return !m_bones.empty(); }
    // Maps a bone (0..54; ArgumentOutOfRangeException outside) to a transform name.
    void SetHumanBone(HumanBodyBones bone, std::string transformName);
    // The transform name of a bone, empty when it is not mapped.
    std::string HumanBoneName(HumanBodyBones bone) const {
        auto it = m_bones.find(static_cast<int32_t>(bone));
        return it != m_bones.end() ? it->second : std::string();
    }

private:
    std::map<int32_t, std::string> m_bones;
};

}  // namespace VornicEngine
