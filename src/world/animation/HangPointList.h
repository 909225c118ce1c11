#pragma once
// VornicAssist::HangPointList: named attachment points set in the authoring tools (an object, an
// offset and Euler angles), and the attaching of sub-objects to them. The name map is built at the
// first look-up (empty entries and names skipped; a later entry of the same name wins).

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace VornicAssist {

class HangPointInfo : public System::Object {
    SYSTEM_TYPE(HangPointInfo, System::Object, "VornicAssist.HangPointInfo")
public:
    std::string name;
    Ref<VornicEngine::GameObject> hangObj;
    VornicEngine::Vector3 offset;
    VornicEngine::Vector3 rotation;  // Euler angles, degrees
};

class HangPointList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HangPointList, VornicEngine::MonoBehaviour, "VornicAssist.HangPointList")
    COMPONENT_COPY(HangPointList)
public:
    HangPointList() = default;
    // A copy has its own points (their objects inside the copied tree are the copy's).
    HangPointList(const HangPointList& other);
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

    HangPointInfo* FindHangPoint(const std::string& name);
    // Parents subObj under the point's object at its offset and angles, unit scale; a missing point
    // (or one whose object is gone) is reported as a warning.
    void AttachSubObj(VornicEngine::GameObject* subObj, const std::string& hangPointName);

    std::vector<Ref<HangPointInfo>> m_hangPoints;
    // Authoring-tool test inputs; not read at run time.
    std::string m_hangPointToTest;
    Ref<VornicEngine::GameObject> m_subObjToTest;

private:
    VornicEngine::NotCopied<bool> m_built{false};
    VornicEngine::NotCopied<std::map<std::string, HangPointInfo*>> m_hangPointMap;
};

}  // namespace VornicAssist
