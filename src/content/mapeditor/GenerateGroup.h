#pragma once
// MapEditor::GenerateGroup: a level's spawn controllers and lists of random positions, with the
// level editor's list operations; selecting a list shows markers at its positions and releases the
// markers of the others. MapEditor::GeneratePropertyViewer: one spawn (an NPC, a mine or a scene
// object) whose records follow its scene object's pose every frame.
#include <vector>

#include "content/mapeditor/GenProperty.h"
#include "content/mapeditor/RandPos.h"
#include "engine/core/MonoBehaviour.h"

namespace MapEditor {

class GeneratePropertyViewer;

class GenerateGroup : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GenerateGroup, VornicEngine::MonoBehaviour, "MapEditor.GenerateGroup")
    COMPONENT_COPY(GenerateGroup)
public:
    static inline bool m_bIsGlobalMap = true;

    std::vector<ControllerProperty> m_Controllers;
    std::vector<RandPosList> m_randPosLists;
    Ref<VornicEngine::GameObject> m_defaultDisplayModel;
    int32_t m_bRandPosListSelectedIndex = -1;

    // The viewers of the subtree, in the editor's subtree order.
    std::vector<GeneratePropertyViewer*> viewers() const;
    void ClearRandPosLists() { m_randPosLists.clear(); }
    // A new list with the highest id plus 1 (1 for the first); returns its index in m_randPosLists.
    // Indices, not references: the next add may move the lists.
    int32_t AddRandPosList();
    void AddRandPosList(const RandPosList& list) { m_randPosLists.push_back(list); }
    // An index outside the lists logs "Random position group index is out of range." and changes nothing.
    void RemoveRandPosList(int32_t listIndex);
    // Appends a new position (direction zero, weight 1) and returns its index in the list's
    // posList, or -1 for a list index outside the lists.
    int32_t AddRandPos(const VornicEngine::Vector3& position, int32_t listIndex);
    // A position index outside its list logs "Random position index is out of range.".
    void RemoveRandPos(int32_t posIndex, int32_t listIndex);
    bool IsRandPosListSelected(int32_t listIndex) const;
    int32_t GetSelectedRandPosListIndex() const { return m_bRandPosListSelectedIndex; }
    void SetRandPosListSelected(int32_t listIndex);

private:
    bool ValidList(int32_t listIndex) const;
};

class GeneratePropertyViewer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GeneratePropertyViewer, VornicEngine::MonoBehaviour, "MapEditor.GeneratePropertyViewer")
    COMPONENT_COPY(GeneratePropertyViewer)
public:
    enum class GENERATE_TYPE : int32_t { NPC = 0, MINE = 1, SCENE_OBJECT = 2 };
    GENERATE_TYPE m_Type = GENERATE_TYPE::NPC;
    NPCGenProperty m_NPCProperty;
    MineGenProperty m_MineProperty;
    SceneObjGenProperty m_SceneObjProperty;

protected:
    // The NPC and mine records take the object's world position and local Euler angles.
    void Update() override;
};

}  // namespace MapEditor
