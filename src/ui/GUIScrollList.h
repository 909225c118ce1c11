#pragma once
// GUIScrollList: connects a scroll list on the same object to the scripts. Each item update calls
// the script function set with setUpdateFunc with the item's scene object and its index counted
// from 1 (a protected call; errors are logged and the list carries on), and item clicks, presses
// and double-clicks go to the panel's message handler above, so they reach the panel script's
// onClick, onPress and onDoubleClick. The function's registry reference is released when it is
// replaced and when this component is destroyed.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/LiveToken.h"
#include "ui/PanelItemEvents.h"
#include "ui/UIScrollList.h"

class GUIScrollList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GUIScrollList, VornicEngine::MonoBehaviour, "GUIScrollList")
    COMPONENT_COPY(GUIScrollList)
public:
    static constexpr int32_t kNoRef = -2;

    // Takes over a registry reference to the item-update function (kNoRef for none); the one held
    // before is released.
    void setUpdateFunc(int32_t ref);
    int32_t updateFuncRef() const { return mUpdateFuncRef; }
    PanelItemEvents* msgHandler() const;

    // The list's item-update callback: the script function with (item object, idx + 1).
    void onUpdateItem(VornicEngine::Transform* item, int32_t idx);
    void _onClick(VornicEngine::GameObject* go);
    void _onPress(VornicEngine::GameObject* go, bool state);
    void _onDoubleClick(VornicEngine::GameObject* go);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseRef();

    // The reference belongs to the original: a copy starts without one.
    VornicEngine::NotCopied<int32_t> mUpdateFuncRef = kNoRef;
    VornicEngine::NotCopied<Ref<VornicEngine::Component>> mMsgHandler;
    LiveToken mAlive;
};
