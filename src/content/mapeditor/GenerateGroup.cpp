/*
 * Edits the lists of random positions by index and ties their editor markers to the selection.
 * Calls that take a list index check it with ValidList first, and a refused one changes nothing.
 * Selecting a list is what creates markers; adding a position only stores it, and removal destroys
 * the markers before the records go. The viewer part runs on its own, copying its object's pose
 * into its records.
 */
#include "content/mapeditor/GenerateGroup.h"

#include <algorithm>

#include "content/mapeditor/CommonUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace MapEditor {

SYSTEM_TYPE_CREATABLE(GenerateGroup);
SYSTEM_TYPE_CREATABLE(GeneratePropertyViewer);

namespace {

constexpr const char* kListOutOfRange = "Random position group index is out of range.";
constexpr const char* kPosOutOfRange = "Random position index is out of range.";

}  // namespace

std::vector<GeneratePropertyViewer*> GenerateGroup::viewers() const {
    return CommonUtil::GetAllChildComponent<GeneratePropertyViewer>(transform());
}

bool GenerateGroup::ValidList(int32_t listIndex) const {
    return listIndex >= 0 && static_cast<size_t>(listIndex) < m_randPosLists.size();
}

// Ids follow the highest one in use, not the count: with ids 2 and 7 the new list gets id 8 and
// the returned index is 2. Gaps stay unfilled, but removing the list with the highest id frees
// that id for the next add.
int32_t GenerateGroup::AddRandPosList() {
    int32_t highest = 0;
    for (const RandPosList& list : m_randPosLists) highest = std::max(highest, list.id);
    RandPosList list;
    list.id = highest + 1;
    m_randPosLists.push_back(std::move(list));
    return static_cast<int32_t>(m_randPosLists.size() - 1);
}

void GenerateGroup::RemoveRandPosList(int32_t listIndex) {
    if (!ValidList(listIndex)) {
        VornicEngine::Debug::LogWarning(kListOutOfRange);
        return;
    }
    // The records hold the references through which the markers are destroyed, so this has to come
    // before the erase.
    m_randPosLists[static_cast<size_t>(listIndex)].HideDrawer();
    m_randPosLists.erase(m_randPosLists.begin() + listIndex);
}

int32_t GenerateGroup::AddRandPos(const VornicEngine::Vector3& position, int32_t listIndex) {
    if (!ValidList(listIndex)) {
        VornicEngine::Debug::LogWarning(kListOutOfRange);
        return -1;
    }
    RandPos pos;
    pos.position = position;
    auto& list = m_randPosLists[static_cast<size_t>(listIndex)].posList;
    list.push_back(std::move(pos));
    return static_cast<int32_t>(list.size() - 1);
}

void GenerateGroup::RemoveRandPos(int32_t posIndex, int32_t listIndex) {
    if (!ValidList(listIndex)) {
        VornicEngine::Debug::LogWarning(kListOutOfRange);
        return;
    }
    auto& list = m_randPosLists[static_cast<size_t>(listIndex)].posList;
    if (posIndex < 0 || static_cast<size_t>(posIndex) >= list.size()) {
        VornicEngine::Debug::LogWarning(kPosOutOfRange);
        return;
    }
    list[static_cast<size_t>(posIndex)].ReleaseDrawer();
    list.erase(list.begin() + posIndex);
}

// The validity test makes the initial selection of -1 count as no list, even when asked about -1.
bool GenerateGroup::IsRandPosListSelected(int32_t listIndex) const {
    return ValidList(listIndex) && listIndex == m_bRandPosListSelectedIndex;
}

// Selecting the same list again adds markers just for positions that lack one, because Init leaves
// a live marker alone. A refused index keeps the earlier selection and its markers.
void GenerateGroup::SetRandPosListSelected(int32_t listIndex) {
    if (!ValidList(listIndex)) return;
    m_bRandPosListSelectedIndex = listIndex;
    for (size_t i = 0; i < m_randPosLists.size(); ++i) {
        if (static_cast<int32_t>(i) == listIndex) {
            m_randPosLists[i].ShowDrawer(m_defaultDisplayModel.Get());
        } else {
            m_randPosLists[i].HideDrawer();
        }
    }
}

void GeneratePropertyViewer::Update() {
    const VornicEngine::Vector3 position = transform()->position();
    const VornicEngine::Vector3 euler = transform()->localEulerAngles();
    m_NPCProperty.m_Position = position;
    m_NPCProperty.m_LocalEuler = euler;
    m_MineProperty.m_Position = position;
    m_MineProperty.m_LocalEuler = euler;
}

}  // namespace MapEditor
