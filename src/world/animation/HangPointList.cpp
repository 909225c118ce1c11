/*
 * Finds attachment points by name and parents objects to them. The map is filled once and holds
 * plain pointers to points that m_hangPoints keeps alive, so points must stay in that list after
 * the first look-up, and ones added or renamed later are not found under their new names.
 */
#include "world/animation/HangPointList.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(VornicAssist::HangPointList);

namespace VornicAssist {

// Each point is duplicated, because with shared points RemapReferences on the copy would redirect
// the original's objects too. The map starts empty and is rebuilt from the copy's own points.
HangPointList::HangPointList(const HangPointList& other)
    : MonoBehaviour(other), m_hangPointToTest(other.m_hangPointToTest), m_subObjToTest(other.m_subObjToTest) {
    for (const Ref<HangPointInfo>& p : other.m_hangPoints) {
        if (!p) {
            // An empty entry is kept so that the points have the same indexes in both lists.
            m_hangPoints.emplace_back();
            continue;
        }
        auto copy = MakeRef<HangPointInfo>();
        copy->name = p->name;
        copy->hangObj = p->hangObj;
        copy->offset = p->offset;
        copy->rotation = p->rotation;
        m_hangPoints.push_back(copy);
    }
}

void HangPointList::RemapReferences(const VornicEngine::InstantiateMap& map) {
    for (const Ref<HangPointInfo>& p : m_hangPoints)
        if (p && p->hangObj) p->hangObj = map.Map(p->hangObj);
}

HangPointInfo* HangPointList::FindHangPoint(const std::string& pointName) {
    if (!m_built) {
        m_built = true;
        for (const Ref<HangPointInfo>& p : m_hangPoints)
            if (p && !p->name.empty()) m_hangPointMap[p->name] = p.Get();
    }
    const auto it = m_hangPointMap.find(pointName);
    return it != m_hangPointMap.end() ? it->second : nullptr;
}

void HangPointList::AttachSubObj(VornicEngine::GameObject* subObj, const std::string& hangPointName) {
    if (subObj == nullptr || !VornicEngine::IsAlive(subObj)) return;
    HangPointInfo* point = FindHangPoint(hangPointName);
    if (point == nullptr || !VornicEngine::IsAlive(point->hangObj)) {
        VornicEngine::Debug::LogWarning("not hang point with name: " + hangPointName + ", on: " + name());
        return;
    }
    VornicEngine::Transform* t = subObj->transform();
    t->SetParent(point->hangObj->transform());
    // The local values are set after the parenting because they are measured from the new parent.
    t->SetlocalPosition(point->offset);
    t->SetlocalScale(VornicEngine::Vector3::one());
    t->SetlocalEulerAngles(point->rotation);
}

}  // namespace VornicAssist
