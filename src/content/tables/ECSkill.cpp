/*
 * Answers questions about one skill by walking its lists of performs and move or jump windows in
 * stored order. A null entry throws only when a walk reaches it, so a match found earlier hides
 * it.
 */
#include "content/tables/ECSkill.h"

#include "system/Exception.h"

namespace {

// The scripts may leave null entries in a list; reaching one is a null reference, never a crash.
template <typename T>
const T& Entry(const Ref<T>& entry) {
    if (!entry) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return *entry;
}

}  // namespace

float ECSkill::GetLifeTime() const {
    float total = 0.0f;
    for (const Ref<ECPerform>& perform : PerformList) total += Entry(perform).TTL;
    return total;
}

// The bound is the list's real length, not the PerformCount field.
Ref<ECPerform> ECSkill::GetPerform(int32_t iPerformIdx) const {
    if (iPerformIdx < 0 || static_cast<size_t>(iPerformIdx) >= PerformList.size()) return {};
    return PerformList[static_cast<size_t>(iPerformIdx)];
}

bool ECSkill::HasMoveJumpInfo(int32_t iPerformIdx, e_SkillMoveJumpInfo_Type eType) const {
    for (const Ref<ECSkillMoveJumpInfo>& entry : SkillMoveJumpInfoList) {
        const ECSkillMoveJumpInfo* info = &Entry(entry);
        const bool perform = iPerformIdx < 0 || iPerformIdx == info->PerformIdx;
        const bool type = eType == e_SkillMoveJumpInfo_Type::Any || eType == info->Type;
        if (perform && type) return true;
    }
    return false;
}

Ref<ECSkillMoveJumpInfo> ECSkill::GetMoveJumpInfo(float fTime, bool bStarted) const {
    for (const Ref<ECSkillMoveJumpInfo>& info : SkillMoveJumpInfoList) {
        // Called only for its null check.
        Entry(info);
        if (!bStarted) {
            // List order decides, not the nearest start.
            if (fTime < info->BeginTime) return info;
        } else if (info->BeginTime <= fTime && (info->EndTime == 0.0f || fTime < info->EndTime)) {
            // A window from 1 to 2 is open at 1 but closed at 2; an EndTime of 0 means it never
            // closes.
            return info;
        }
    }
    return {};
}
