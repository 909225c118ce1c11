#pragma once
// GUIMsgHandler: the panel message handler, on the root object of every panel the scripts build.
// It holds registry references to two script tables, the panel's message table (the functions
// onClick, onPress, tick, ...) and its instance table, and turns each widget event into one
// protected call f(instance, nameOrObject, extra...) of the matching function of the message
// table; once per frame (or every m_tickCount-th frame) it calls the table's `tick`.
//
// Events arrive by one of two roads, chosen for the whole application (useGlobalNotify):
// - global notify: the input camera's notify hook calls OnNotify for every named event, which hands
//   it to the nearest handler on the object or above it (_OnNotify maps the name to a delivery);
// - per-widget: Touch(root) wires every qualifying widget below root to this handler through its
//   event listener and its value-event relay (GUIKeyInputDeliver); UnTouch(root) unwires them.
//
// Every call is protected: a script error is logged with the panel's name and the function, and
// the script stack is left exactly as it was on every path. An event whose object or parameter is
// of another kind than the event table lists is dropped with one log line. The references belong
// to the handler: they are released when it gets new ones and when it is destroyed, and only into
// the VM that made them. m_LuaFile is kept for the scene data and never read.

#include <cstdint>
#include <string>

#include "bridge/LuaDLL.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/PanelItemEvents.h"

class SpringPanel;
class UIEventListener;
class UIInput;
class UIPlayTween;
class UIPopupList;
class UIProgressBar;
class UIToggle;
class UIToggleEx;
class UITweener;

class GUIMsgHandler : public VornicEngine::MonoBehaviour, public PanelItemEvents {
    SYSTEM_TYPE(GUIMsgHandler, VornicEngine::MonoBehaviour, "GUIMsgHandler")
    COMPONENT_COPY(GUIMsgHandler)
public:
    using GameObject = VornicEngine::GameObject;

    struct FUNCMASK {
        static constexpr int32_t ONTICK = 1;
    };
    // No registry reference.
    static constexpr int32_t NoRef = -2;
    // All 31 low bits: every function may be called.
    static constexpr int32_t AllFunctions = 0x7FFFFFFF;

    // The event table's names and indices.
    enum class Event : int32_t {
        OnClick = 0,
        OnLongPress,
        OnDoubleClick,
        OnPress,
        OnKey,
        OnDragStart,
        OnDrag,
        OnDragOver,
        OnDragOut,
        OnDragEnd,
        OnHover,
        onLinkClicked,
        UIInputSubmit,
        UIInputChange,
        UIToggleChange,
        UIToggleExChange,
        UIProgressBarChange,
        UIPopupListChange,
        SpringPanelFinishedEx,
        UITweenerFinished,
        UIPlayTweenOnFinished,
        ScrollViewOnDragStarted,
        ScrollViewOnDragFinished,
    };
    static constexpr int32_t EventCount = 23;
    // The index of an event name; -1 for a name that is not in the table.
    static int32_t EventIndex(const std::string& name);

    // Set in the scene; never read.
    std::string m_LuaFile;
    // Tick period in frames; 0 and -1 tick every frame.
    int32_t m_tickCount = -1;

    int32_t luaTableRef() const { return m_luaTableRef; }
    int32_t luaInstanceRef() const { return m_luaInstanceRef; }
    int32_t funcmask() const { return m_funcmask; }

    // Global-notify mode is on (GameUtil's SetUseFeskGlobalNotify switches it with the hook).
    static inline bool useGlobalNotify = false;
    // The application's UI debug switch, installed by the start-up; none reads as off.
    static inline bool (*uiDebugSwitch)() = nullptr;

    // Binds the handler to a message table and an instance table, two registry references of the
    // running VM that the handler then owns. Nothing without a VM.
    void SetMsgTable(int32_t msgTableRef, int32_t instanceRef);
    // The binding's form: takes a fresh registry reference of each of the two values at those stack
    // indices (so the two always differ) and binds them.
    void SetMsgTable(lua_State* L, int32_t msgTableIndex, int32_t instanceIndex);

    // Wire or unwire every qualifying widget of root's subtree; nothing in global-notify mode.
    void Touch(GameObject* root);
    void UnTouch(GameObject* root);

    // The input camera's notify hook in global-notify mode.
    static void OnNotify(GameObject* go, const std::string& eventName, System::Object* eventObject,
                         System::Object* parameter);
    void _OnNotify(GameObject* go, const std::string& eventName, System::Object* eventObject,
                   System::Object* parameter);

    // The delivery operations (click, press and double-click also serve the scroll list's items).
    void OnClickHandle(GameObject* go) override;
    void OnLongPressHandle(GameObject* go, bool isFinished);
    void OnDoubleClickHandle(GameObject* go) override;
    void OnPressHandle(GameObject* go, bool pressed) override;
    void OnKeyHandle(GameObject* go, VornicEngine::KeyCode key);
    void OnDragStartHandle(GameObject* go);
    void OnDragHandle(GameObject* go, const VornicEngine::Vector2& delta);
    void OnDragOverHandle(GameObject* go, GameObject* dragged);
    void OnDragOutHandle(GameObject* go, GameObject* dragged);
    void OnDragEndHandle(GameObject* go);
    void OnHoverHandle(GameObject* go, bool isOver);
    void OnSubmitHandle(UIInput* input);
    void OnTextChangeHandle(UIInput* input);
    void OnToggleHandle(UIToggle* toggle);
    void OnToggleExHandle(UIToggleEx* toggle);
    void OnProgressBarHandle(UIProgressBar* bar);
    void OnPopupListHandle(UIPopupList* list);
    void OnSpringPanelHandle(SpringPanel* panel, int32_t type, const VornicEngine::Vector3& pos);
    void OnTweenerFinishHandle(UITweener* tween);
    void OnPlayTweenFinishHandle(UIPlayTween* play);
    void ScrollViewOnDragStartedHandle(GameObject* go, bool bDoRestrict);
    void ScrollViewOnDragFinishedHandle(GameObject* go, bool bDoRestrict);

    // The two halves of a script call: Begin pushes the traceback handler, the message table, the function (the "Obj"
    // variant first when checkObjFunc is set), the instance table and the object or its name, and
    // says whether there is something to call; the caller then pushes its extra arguments and End
    // makes the protected call and restores the stack.
    bool CallLuaBegin(GameObject* go, const char* luafunc, bool checkObjFunc);
    void CallLuaEnd(int32_t exteraParamCount, const char* luafunc);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseRefs();
    void _TouchOne(GameObject* go);
    void _UnTouchOne(GameObject* go);
    void _AddHandler(UIEventListener* listener);
    void _RemoveHandler(UIEventListener* listener);
    void Drop(const std::string& eventName, const char* expected, const System::Object* got) const;
    // The protocol on a known VM thread; objfunc is the "Obj" variant to try first, or null.
    // Begin works above stack height `top`; End calls and pops the message table and the traceback
    // handler; Call only calls, with the traceback handler at index `handler`.
    bool Begin(lua_State* L, int32_t top, GameObject* go, const char* luafunc, const char* objfunc);
    void End(lua_State* L, int32_t exteraParamCount, const char* luafunc);
    void Call(lua_State* L, int32_t handler, int32_t exteraParamCount, const char* luafunc);
    template <typename Push>
    void Deliver(GameObject* go, const char* luafunc, const char* objfunc, Push&& push);
    template <typename Push>
    void Deliver(lua_State* L, GameObject* go, const char* luafunc, const char* objfunc, Push&& push);
    // The calls that take only the object, or the object and one boolean.
    void CallPlain(GameObject* go, const char* luafunc, const char* objfunc);
    void CallWithBool(GameObject* go, const char* luafunc, const char* objfunc, bool value);

    // The references serve the original: a copy starts unbound.
    VornicEngine::NotCopied<int32_t> m_luaTableRef{NoRef};
    VornicEngine::NotCopied<int32_t> m_luaInstanceRef{NoRef};
    VornicEngine::NotCopied<int32_t> m_funcmask{AllFunctions};
    // The VM the references were taken in.
    VornicEngine::NotCopied<lua_State*> m_refState{nullptr};
    // Whether the message table is a table (the value a reference holds never changes kind), so
    // that each event reads it without asking.
    VornicEngine::NotCopied<bool> m_tableIsTable{false};
};
