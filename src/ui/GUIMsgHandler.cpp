/*
 * Turns UI events into calls of functions in a Lua message table. Events come either through
 * OnNotify, which looks for a handler through the object's parents and sorts them by name, or
 * through what Touch hooks onto widgets; useGlobalNotify decides which route is open. Both lead to
 * the same handle methods, which give Deliver a function name and a pusher for extra arguments.
 * Deliver has Begin lay out the Lua stack, makes a protected call and restores the stack.
 * SetMsgTable must bind the table and instance first; until then script calls are skipped without
 * a log line.
 */
#include "ui/GUIMsgHandler.h"

#include <exception>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStopHook.h"
#include "bridge/wLua.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Time.h"
#include "system/Boxed.h"
#include "system/Text/Utf.h"
#include "ui/GUIKeyInputDeliver.h"
#include "ui/GUIRoot.h"
#include "ui/GUITouch.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/events/UIEventListener.h"

SYSTEM_TYPE_CREATABLE(GUIMsgHandler);

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::LuaLog;
using LuaInterface::LuaStatic;
using LuaInterface::wLua;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// The running thread of the VM, or null without one.
lua_State* RunningVm() { return wLua::L != nullptr ? wLua::L->L() : nullptr; }
// The main thread stands for the VM as a whole: m_refState is compared with it to tell whether the
// stored references belong to the VM that is running now.
lua_State* MainVm() { return wLua::L != nullptr ? wLua::L->MainState() : nullptr; }

std::string NameOf(const GameObject* go) { return IsAlive(go) ? go->name() : std::string("(none)"); }

// Runs under lua_pcall with the table at index 1 and the key on top. lua_gettable replaces the key
// with the value, which is the one result; an error in an index handler ends at that protected
// call.
int ProtectedGetField(lua_State* L) {
    ::lua_gettable(L, 1);
    return 1;
}

// Pushes table[name] and says whether it is not nil, past a raw read of a table that found nothing
// (that nil is on the stack): a metatable (whose index handler may fail) is read through a
// protected call. A value that cannot be indexed, or a failed read (logged), gives nil.
[[gnu::noinline]] bool PushFieldByMetatable(lua_State* L, int32_t table, const char* name, const GUIMsgHandler* handler,
                                            bool isTable) {
    // The two kinds of value arrive with different stacks. For a table the nil of the raw read is
    // already there: without a metatable it stays as the result, otherwise the metatable and that
    // nil are popped together. For another value nothing was pushed, so a nil is added or just the
    // metatable is popped.
    if (isTable) {
        if (!::lua_getmetatable(L, table)) return false;
        LuaDLL::lua_pop(L, 2);
    } else if (!::lua_getmetatable(L, table)) {
        LuaDLL::lua_pushnil(L);
        return false;
    } else {
        LuaDLL::lua_pop(L, 1);
    }
    ::lua_pushcclosure(L, &ProtectedGetField, 0);
    LuaDLL::lua_pushvalue(L, table);
    LuaDLL::lua_pushstring(L, name);
    // A failed call leaves one error value, which is logged, popped and replaced by nil. Success
    // and failure thus both leave exactly one value, and callers can pop it without asking which
    // it was.
    if (::lua_pcall(L, 2, 1, 0) != 0) {
        LuaLog::Error("GUIMsgHandler " + NameOf(handler->gameObject()) + ": reading " + name +
                      " failed: " + LuaDLL::lua_tostring(L, -1).value_or("(error object is not a string)"));
        LuaDLL::lua_pop(L, 1);
        LuaDLL::lua_pushnil(L);
        return false;
    }
    return !LuaDLL::lua_isnil(L, -1);
}

// Pushes table[name] and says whether it is not nil. A table is read raw first; see above for the
// rest. `isTable` says what the caller knows of the value, so that an event's path asks the VM
// little.
inline bool PushField(lua_State* L, int32_t table, const char* name, const GUIMsgHandler* handler, bool isTable) {
    // The index must be absolute, because the name pushed here would shift a relative one. A raw
    // hit returns at once and never touches the metatable; a raw miss leaves its nil for the
    // slower path to keep or replace. Either way the stack grows by one.
    if (isTable) {
        ::lua_pushstring(L, name);
        ::lua_rawget(L, table);
        if (!LuaDLL::lua_isnil(L, -1)) return true;
    }
    return PushFieldByMetatable(L, table, name, handler, isTable);
}

// A boxed value of exactly T.
template <typename T>
bool Unbox(System::Object* obj, T& out) {
    // On a mismatch `out` keeps its value and the caller gets false, so a boxed integer is not
    // taken for a boolean.
    if (auto* boxed = System::As<System::Boxed<T>>(obj)) {
        out = boxed->Value;
        return true;
    }
    return false;
}

// The name of a function's "Obj" variant.
std::string ObjName(const char* luafunc) { return std::string(luafunc) + "Obj"; }

}  // namespace

// One script call: Begin, the extra arguments that `push` pushes (it returns their count), End. A
// script may destroy the handler or its object during the call: the engine keeps a destroyed
// component and object in memory until its frame has ended (its graveyard), so the handler is
// still there to log an error after the call, with no hold of its own on the event's path. The
// stack comes back to where it was whatever happens, also when pushing an argument fails.
// `objfunc` is the "Obj" variant to try first, or null.
template <typename Push>
void GUIMsgHandler::Deliver(GameObject* go, const char* luafunc, const char* objfunc, Push&& push) {
    // An unbound handler leaves before the VM is asked for its thread. The other overload repeats
    // the test, since Update calls it directly.
    if (m_luaTableRef == NoRef || m_luaInstanceRef == NoRef) return;
    Deliver(RunningVm(), go, luafunc, objfunc, std::forward<Push>(push));
}

// Takes the thread from the caller, because the tick needs the main one. When Begin finds no
// function it returns false, and neither `push` nor the call runs. Otherwise push(L) is evaluated
// as an argument of Call, so the extras are on the stack before Call starts, and their count comes
// from its return value.
template <typename Push>
void GUIMsgHandler::Deliver(lua_State* L, GameObject* go, const char* luafunc, const char* objfunc, Push&& push) {
    if (L == nullptr || m_luaTableRef == NoRef || m_luaInstanceRef == NoRef) return;
    const int32_t top = ::lua_gettop(L);
    try {
        // The stack comes back to `top` below, so the call leaves its table and handler there.
        if (Begin(L, top, go, luafunc, objfunc)) Call(L, top + 1, push(L), luafunc);
    } catch (const std::exception& e) {
        LuaLog::Error("GUIMsgHandler " + NameOf(IsAlive(this) ? gameObject() : nullptr) + "." + luafunc + ": " +
                      e.what());
    }
    LuaDLL::lua_settop(L, top);
}

namespace {

int32_t NoExtras(lua_State*) { return 0; }

}  // namespace

// ---- Event table ---------------------------------------------------------------------------------

int32_t GUIMsgHandler::EventIndex(const std::string& name) {
    // Built once, at the first lookup. The order of the names must match the values of Event,
    // since _OnNotify casts the index to it: "OnPress" is fourth and gives 3. Fewer names than
    // EventCount would leave null pointers, from which no string key can be made. The lookup is
    // case-sensitive, and an unknown name gives -1.
    static const std::unordered_map<std::string, int32_t> table = [] {
        std::unordered_map<std::string, int32_t> t(EventCount);
        const char* names[EventCount] = {"OnClick",
                                         "OnLongPress",
                                         "OnDoubleClick",
                                         "OnPress",
                                         "OnKey",
                                         "OnDragStart",
                                         "OnDrag",
                                         "OnDragOver",
                                         "OnDragOut",
                                         "OnDragEnd",
                                         "OnHover",
                                         "onLinkClicked",
                                         "UIInputSubmit",
                                         "UIInputChange",
                                         "UIToggleChange",
                                         "UIToggleExChange",
                                         "UIProgressBarChange",
                                         "UIPopupListChange",
                                         "SpringPanelFinishedEx",
                                         "UITweenerFinished",
                                         "UIPlayTweenOnFinished",
                                         "ScrollViewOnDragStarted",
                                         "ScrollViewOnDragFinished"};
        for (int32_t i = 0; i < EventCount; ++i) t.emplace(names[i], i);
        return t;
    }();
    const auto it = table.find(name);
    return it != table.end() ? it->second : -1;
}

// ---- Binding -------------------------------------------------------------------------------------

void GUIMsgHandler::SetMsgTable(int32_t msgTableRef, int32_t instanceRef) {
    // Takes over both references: this handler releases them at the next binding or when it is
    // destroyed, so the caller must not release them as well.
    lua_State* L = RunningVm();
    if (L == nullptr) return;
    // A reference that is bound again is kept, not released under its new owner.
    const auto release = [&](int32_t ref) {
        if (ref != NoRef && ref != msgTableRef && ref != instanceRef) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, ref);
    };
    // A reference is a slot number in the registry of one VM. If the VM has changed since the last
    // binding, the old numbers would name unrelated slots in the new registry, so they are
    // forgotten without being released.
    if (m_refState.get() == MainVm()) {
        release(m_luaTableRef);
        // Table and instance may share one reference. Releasing it twice would damage the
        // registry's list of free slots, and luaL_ref could then hand out one slot to two owners.
        if (m_luaInstanceRef.get() != m_luaTableRef.get()) release(m_luaInstanceRef);
    }
    m_luaTableRef = msgTableRef;
    m_luaInstanceRef = instanceRef;
    m_refState = MainVm();
    // Starts again from the full mask, because the previous table may have had no tick and cleared
    // that bit.
    m_funcmask = AllFunctions;
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, msgTableRef);
    m_tableIsTable = LuaDLL::lua_istable(L, top + 1);
    // The tick is looked up here, at binding time, so that Update need not ask the VM each frame.
    // A tick function added to the table afterwards is not noticed until the table is bound again.
    // A value that is not a function, even a callable table, counts as no tick.
    PushField(L, top + 1, "tick", this, m_tableIsTable);
    if (!LuaDLL::lua_isfunction(L, -1)) m_funcmask = m_funcmask & ~FUNCMASK::ONTICK;
    LuaDLL::lua_settop(L, top);
}

// Makes registry references to the two stack values and hands them to the other overload, which
// then owns them. The values themselves stay on the caller's stack.
void GUIMsgHandler::SetMsgTable(lua_State* L, int32_t msgTableIndex, int32_t instanceIndex) {
    if (L == nullptr) return;
    const int32_t top = LuaDLL::lua_gettop(L);
    // Relative indexes become absolute: with five values on the stack, -1 becomes 5 and -2 becomes
    // 4. Pseudo-indexes, at or below LUA_REGISTRYINDEX, are not stack positions and stay as they
    // are.
    if (msgTableIndex < 0 && msgTableIndex > LUA_REGISTRYINDEX) msgTableIndex = top + 1 + msgTableIndex;
    if (instanceIndex < 0 && instanceIndex > LUA_REGISTRYINDEX) instanceIndex = top + 1 + instanceIndex;
    LuaDLL::lua_pushvalue(L, msgTableIndex);
    const int32_t tableRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_pushvalue(L, instanceIndex);
    const int32_t instanceRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    SetMsgTable(tableRef, instanceRef);
}

// Releases the references only in the VM that made them, but forgets them in any case. After this
// Deliver and Begin return early until a new binding, and a second call finds nothing left to
// release.
void GUIMsgHandler::ReleaseRefs() {
    lua_State* L = RunningVm();
    if (L != nullptr && m_refState.get() == MainVm()) {
        if (m_luaTableRef != NoRef) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaTableRef);
        if (m_luaInstanceRef != NoRef && m_luaInstanceRef.get() != m_luaTableRef.get()) {
            LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaInstanceRef);
        }
    }
    m_luaTableRef = NoRef;
    m_luaInstanceRef = NoRef;
    m_refState = nullptr;
}

void GUIMsgHandler::OnDestroy() { ReleaseRefs(); }

// ---- Script call protocol ------------------------------------------------------------------------

bool GUIMsgHandler::CallLuaBegin(GameObject* go, const char* luafunc, bool checkObjFunc) {
    // Opens a call that the caller completes itself. On true, five values stay on the stack; the
    // caller pushes its extras and then calls CallLuaEnd on the same Lua thread with their count.
    // On false nothing is left behind, and CallLuaEnd must not be called.
    lua_State* L = RunningVm();
    if (L == nullptr) return false;
    const int32_t top = ::lua_gettop(L);
    if (!checkObjFunc) return Begin(L, top, go, luafunc, nullptr);
    // Held in a local because Begin receives just a pointer to its characters.
    const std::string objfunc = ObjName(luafunc);
    return Begin(L, top, go, luafunc, objfunc.c_str());
}

// Lays out the stack from `top` upwards: traceback handler at top + 1, message table at top + 2,
// function at top + 3, instance at top + 4, and the object or its name at top + 5. Extras follow
// from there. Call and End count on these positions, so a value added here changes their
// arithmetic too.
bool GUIMsgHandler::Begin(lua_State* L, int32_t top, GameObject* go, const char* luafunc, const char* objfunc) {
    // References from an earlier VM would pick arbitrary values out of the present registry, so a
    // handler stays silent until it is bound again in the new VM.
    if (m_luaTableRef == NoRef || m_luaInstanceRef == NoRef || m_refState.get() != MainVm()) return false;
    // The traceback handler goes first, below the message table, for End's protected call.
    ::lua_rawgeti(L, LUA_REGISTRYINDEX, wLua::L->errorFuncRef());
    ::lua_rawgeti(L, LUA_REGISTRYINDEX, m_luaTableRef);
    const int32_t table = top + 2;
    bool passObject = false;
    if (objfunc != nullptr) {
        // The "Obj" variant wins when the table has both: for a click, "onClickObj" is tried
        // before "onClick". When it is absent, the nil left by the lookup is popped so that the
        // plain function still lands at top + 3.
        passObject = PushField(L, table, objfunc, this, m_tableIsTable);
        if (!passObject) LuaDLL::lua_pop(L, 1);
    }
    // Anything other than nil counts as found. A value that cannot be called gets through here and
    // turns up as an error of the protected call.
    if (!passObject && !PushField(L, table, luafunc, this, m_tableIsTable)) {
        ::lua_settop(L, top);
        return false;
    }
    ::lua_rawgeti(L, LUA_REGISTRYINDEX, m_luaInstanceRef);
    // The "Obj" variant receives the object itself, while the plain function receives its name, or
    // nil when the object is missing or destroyed. Either way one value must be pushed, or the
    // argument count in Call is wrong.
    if (passObject) {
        LuaStatic::AddGameObject2Lua(L, go);
    } else if (IsAlive(go)) {
        LuaDLL::lua_pushstring(L, go->name());
    } else {
        LuaDLL::lua_pushnil(L);
    }
    return true;
}

// The count must equal the number of values pushed since CallLuaBegin, because the position of the
// traceback handler is worked out from it.
void GUIMsgHandler::CallLuaEnd(int32_t exteraParamCount, const char* luafunc) {
    if (lua_State* L = RunningVm()) End(L, exteraParamCount, luafunc);
}

// With two extras on a stack that was empty, the handler is at 1, the table at 2, the function at
// 3, the instance at 4, the name at 5 and the extras at 6 and 7; 7 - 2 - 4 gives 1, the handler.
void GUIMsgHandler::End(lua_State* L, int32_t exteraParamCount, const char* luafunc) {
    // Below the function, the instance, the name and the extras: the message table, then the handler.
    Call(L, ::lua_gettop(L) - exteraParamCount - 4, exteraParamCount, luafunc);
    LuaDLL::lua_pop(L, 2);  // the message table and the traceback handler
}

// Consumes the function and its arguments; the 2 stands for the instance and the name or object.
// Results are discarded. The handler and the message table stay on the stack for the caller to
// remove: Deliver does it by resetting the top, End by popping two.
void GUIMsgHandler::Call(lua_State* L, int32_t handler, int32_t exteraParamCount, const char* luafunc) {
    const int32_t status = ::lua_pcall(L, exteraParamCount + 2, 0, handler);
    if (status != 0) {
        // Null when the error value is neither a string nor a number. FirstInterruption decides
        // whether the error is logged, but the value is popped in both cases.
        const char* message = LuaDLL::lua_tolstring(L, -1, nullptr);
        if (LuaInterface::LuaStopHook::FirstInterruption(message)) {
            LuaLog::Error("GUIMsgHandler " + NameOf(IsAlive(this) ? gameObject() : nullptr) + "." + luafunc + ": " +
                          (message != nullptr ? message : "(error object is not a string)"));
        }
        LuaDLL::lua_pop(L, 1);
    }
}

void GUIMsgHandler::CallPlain(GameObject* go, const char* luafunc, const char* objfunc) {
    Deliver(go, luafunc, objfunc, NoExtras);
}

// The value comes after the instance and the name, so the script function receives three
// arguments.
void GUIMsgHandler::CallWithBool(GameObject* go, const char* luafunc, const char* objfunc, bool value) {
    Deliver(go, luafunc, objfunc, [value](lua_State* L) {
        LuaDLL::lua_pushboolean(L, value);
        return 1;
    });
}

// ---- Tick ----------------------------------------------------------------------------------------

void GUIMsgHandler::Update() {
    // The bit was settled when the table was bound, so a handler without a tick costs no VM
    // access. For the interval below, a count of 3 ticks on frames 3, 6 and 9, and -3 on the same
    // ones. The range test comes before the remainder and so keeps 0 from becoming a divisor.
    if ((m_funcmask & FUNCMASK::ONTICK) == 0) return;
    // 0, 1 and -1 tick every frame.
    if ((m_tickCount > 1 || m_tickCount < -1) && VornicEngine::Time::frameCount() % m_tickCount != 0) return;
    // The engine's frame runs outside any script thread: the call goes on the main thread.
    Deliver(MainVm(), gameObject(), "tick", nullptr, NoExtras);
}

// ---- Deliveries ----------------------------------------------------------------------------------

void GUIMsgHandler::OnClickHandle(GameObject* go) { CallPlain(go, "onClick", "onClickObj"); }
void GUIMsgHandler::OnLongPressHandle(GameObject* go, bool isFinished) {
    CallWithBool(go, "onLongPress", "onLongPressObj", isFinished);
}
void GUIMsgHandler::OnDoubleClickHandle(GameObject* go) { CallPlain(go, "onDoubleClick", nullptr); }
void GUIMsgHandler::OnPressHandle(GameObject* go, bool pressed) { CallWithBool(go, "onPress", "onPressObj", pressed); }
void GUIMsgHandler::OnKeyHandle(GameObject* go, VornicEngine::KeyCode key) {
    Deliver(go, "onKey", nullptr, [key](lua_State* L) {
        // The key reaches the script as a plain number, the integer value of its KeyCode.
        LuaDLL::lua_pushnumber(L, static_cast<double>(static_cast<int32_t>(key)));
        return 1;
    });
}
void GUIMsgHandler::OnDragStartHandle(GameObject* go) { CallPlain(go, "onDragStart", nullptr); }
void GUIMsgHandler::OnDragHandle(GameObject* go, const Vector2& delta) {
    Deliver(go, "onDrag", nullptr, [delta](lua_State* L) {
        LuaDLL::lua_pushnumber(L, delta.x);
        LuaDLL::lua_pushnumber(L, delta.y);
        return 2;
    });
}
void GUIMsgHandler::OnDragOverHandle(GameObject* go, GameObject* dragged) {
    // The helper's return value is used as the number of extras, so it has to match what the
    // helper pushed.
    Deliver(go, "onDragOver", nullptr, [dragged](lua_State* L) { return LuaStatic::AddGameObject2Lua(L, dragged); });
}
void GUIMsgHandler::OnDragOutHandle(GameObject* go, GameObject* dragged) {
    Deliver(go, "onDragOut", nullptr, [dragged](lua_State* L) { return LuaStatic::AddGameObject2Lua(L, dragged); });
}
void GUIMsgHandler::OnDragEndHandle(GameObject* go) { CallPlain(go, "onDragEnd", nullptr); }

void GUIMsgHandler::OnHoverHandle(GameObject* go, bool isOver) {
    // No script: a line for the UI debug view only.
    if (isOver && uiDebugSwitch != nullptr && uiDebugSwitch()) {
        LuaLog::Info("GUI OnHover : " + NameOf(gameObject()) + " 's " + NameOf(go));
    }
}

void GUIMsgHandler::OnSubmitHandle(UIInput* input) {
    // The test covers null as well as a destroyed control. It must come first, since the next line
    // asks the control for its object.
    if (!IsAlive(input)) return Drop("UIInputSubmit", "UIInput", input);
    Deliver(input->gameObject(), "onSubmit", nullptr,
            [input](lua_State* L) { return LuaStatic::AddGameObject2Lua(L, input); });
}
void GUIMsgHandler::OnTextChangeHandle(UIInput* input) {
    if (!IsAlive(input)) return Drop("UIInputChange", "UIInput", input);
    Deliver(input->gameObject(), "onTextChange", nullptr, [input](lua_State* L) {
        // Runs after Begin has found the function, so a table without onTextChange costs no text
        // conversion.
        LuaDLL::lua_pushstring(L, System::Text::Utf::ToUtf8(input->value()));
        return 1;
    });
}
void GUIMsgHandler::OnToggleHandle(UIToggle* toggle) {
    if (!IsAlive(toggle)) return Drop("UIToggleChange", "UIToggle", toggle);
    CallWithBool(toggle->gameObject(), "onToggle", nullptr, toggle->value());
}
void GUIMsgHandler::OnToggleExHandle(UIToggleEx* toggle) {
    if (!IsAlive(toggle)) return Drop("UIToggleExChange", "UIToggleEx", toggle);
    // Both kinds of toggle call the same script function, which can tell them apart by the
    // object's name alone.
    CallWithBool(toggle->gameObject(), "onToggle", nullptr, toggle->value());
}
void GUIMsgHandler::OnProgressBarHandle(UIProgressBar* bar) {
    if (!IsAlive(bar)) return Drop("UIProgressBarChange", "UIProgressBar", bar);
    const float value = bar->value();
    Deliver(bar->gameObject(), "onScroll", nullptr, [value](lua_State* L) {
        LuaDLL::lua_pushnumber(L, value);
        return 1;
    });
}
void GUIMsgHandler::OnPopupListHandle(UIPopupList* list) {
    if (!IsAlive(list)) return Drop("UIPopupListChange", "UIPopupList", list);
    // A list without a choice reports an empty string. Text and index are read before the call,
    // and the lambda may refer to the local text because Deliver runs it before returning.
    const std::string value = list->value().value_or(std::string());
    const int32_t index = list->selectIndex();
    Deliver(list->gameObject(), "onSelect", nullptr, [&value, index](lua_State* L) {
        LuaDLL::lua_pushstring(L, value);
        LuaDLL::lua_pushinteger(L, index);
        return 2;
    });
}
void GUIMsgHandler::OnSpringPanelHandle(SpringPanel* panel, int32_t type, const Vector3& pos) {
    if (!IsAlive(panel)) return Drop("SpringPanelFinishedEx", "SpringPanel", panel);
    GameObject* go = panel->gameObject();
    // The count of 3 holds only if the object and the vector each take one stack slot. The script
    // gets five arguments: instance, name, object, type and position.
    Deliver(go, "onSpringFinish", nullptr, [go, type, pos](lua_State* L) {
        LuaStatic::AddGameObject2Lua(L, go);
        LuaDLL::lua_pushnumber(L, type);
        LuaStatic::WriteVector3ToLua(L, pos);
        return 3;
    });
}
void GUIMsgHandler::OnTweenerFinishHandle(UITweener* tween) {
    if (!IsAlive(tween)) return Drop("UITweenerFinished", "UITweener", tween);
    // Copied before the call, so the pushed text does not depend on the tween's own field any
    // more.
    const std::string identity = tween->identity;
    Deliver(tween->gameObject(), "onTweenerFinish", nullptr, [&identity](lua_State* L) {
        LuaDLL::lua_pushstring(L, identity);
        return 1;
    });
}
void GUIMsgHandler::OnPlayTweenFinishHandle(UIPlayTween* play) {
    if (!IsAlive(play)) return Drop("UIPlayTweenOnFinished", "UIPlayTween", play);
    CallPlain(play->gameObject(), "onPlayTweenFinish", nullptr);
}
void GUIMsgHandler::ScrollViewOnDragStartedHandle(GameObject* go, bool bDoRestrict) {
    CallWithBool(go, "ScrollViewOnDragStarted", "ScrollViewOnDragStartedObj", bDoRestrict);
}
void GUIMsgHandler::ScrollViewOnDragFinishedHandle(GameObject* go, bool bDoRestrict) {
    CallWithBool(go, "ScrollViewOnDragFinished", "ScrollViewOnDragFinishedObj", bDoRestrict);
}

// Reports an event whose control or payload is unusable. It logs the expected kind beside the
// actual type name, or "none" for null; no script function is called.
void GUIMsgHandler::Drop(const std::string& eventName, const char* expected, const System::Object* got) const {
    LuaLog::Warning("GUIMsgHandler " + NameOf(gameObject()) + ": " + eventName + " dropped, expected " + expected +
                    ", got " + (got != nullptr ? got->GetType().FullName() : std::string("none")));
}

// ---- Global notify -------------------------------------------------------------------------------

void GUIMsgHandler::OnNotify(GameObject* go, const std::string& eventName, System::Object* eventObject,
                             System::Object* parameter) {
    // This route and Touch exclude each other through useGlobalNotify, so an event is not
    // delivered twice. Objects with a UIButtonMessage are left out here just as in _TouchOne.
    if (!useGlobalNotify || !IsAlive(go) || go->GetComponent<UIButtonMessage>() != nullptr) return;
    GUIMsgHandler* handler = go->GetComponentInParent<GUIMsgHandler>();
    if (!IsAlive(handler)) return;
    // Holds the handler for the length of the event, since a script may destroy it while it is
    // being called.
    const Ref<GUIMsgHandler> keep(handler);
    handler->_OnNotify(go, eventName, eventObject, parameter);
}

void GUIMsgHandler::_OnNotify(GameObject* go, const std::string& eventName, System::Object* eventObject,
                              System::Object* parameter) {
    // An unknown event name is ignored silently, as other listeners may care about it; a known
    // event with the wrong payload is logged by Drop.
    const int32_t index = EventIndex(eventName);
    if (index < 0) return;
    bool flag = false;
    switch (static_cast<Event>(index)) {
        case Event::OnClick:
            return OnClickHandle(go);
        case Event::OnLongPress:
            if (!Unbox(eventObject, flag)) return Drop(eventName, "a boolean", eventObject);
            return OnLongPressHandle(go, flag);
        case Event::OnDoubleClick:
            return OnDoubleClickHandle(go);
        case Event::OnPress:
            if (!Unbox(eventObject, flag)) return Drop(eventName, "a boolean", eventObject);
            return OnPressHandle(go, flag);
        case Event::OnKey: {
            VornicEngine::KeyCode key{};
            if (!Unbox(eventObject, key)) return Drop(eventName, "a key code", eventObject);
            return OnKeyHandle(go, key);
        }
        case Event::OnDragStart:
            return OnDragStartHandle(go);
        case Event::OnDrag: {
            Vector2 delta;
            if (!Unbox(eventObject, delta)) return Drop(eventName, "a 2-vector", eventObject);
            return OnDragHandle(go, delta);
        }
        case Event::OnDragOver:
            // A payload that is not a scene object becomes null and the event is still delivered,
            // unlike the cases that drop it. The script then has to cope with whatever the helper
            // pushes for null.
            return OnDragOverHandle(go, System::As<GameObject>(eventObject));
        case Event::OnDragOut:
            return OnDragOutHandle(go, System::As<GameObject>(eventObject));
        case Event::OnDragEnd:
            return OnDragEndHandle(go);
        case Event::OnHover:
            if (!Unbox(eventObject, flag)) return Drop(eventName, "a boolean", eventObject);
            return OnHoverHandle(go, flag);
        case Event::onLinkClicked: {
            auto* link = System::As<GameObject>(eventObject);
            if (link == nullptr) return Drop(eventName, "a scene object", eventObject);
            // A link click is delivered as an ordinary click on the link object. The script's
            // onClick therefore sees the link's name, not that of the text that contains it.
            return OnClickHandle(link);
        }
        case Event::UIInputSubmit:
        case Event::UIInputChange: {
            auto* input = System::As<UIInput>(eventObject);
            if (input == nullptr) return Drop(eventName, "UIInput", eventObject);
            // Both events carry the input itself, so they share the type check, and the index
            // picks the method.
            return index == static_cast<int32_t>(Event::UIInputSubmit) ? OnSubmitHandle(input)
                                                                       : OnTextChangeHandle(input);
        }
        case Event::UIToggleChange: {
            auto* toggle = System::As<UIToggle>(eventObject);
            if (toggle == nullptr) return Drop(eventName, "UIToggle", eventObject);
            return OnToggleHandle(toggle);
        }
        case Event::UIToggleExChange: {
            auto* toggle = System::As<UIToggleEx>(eventObject);
            if (toggle == nullptr) return Drop(eventName, "UIToggleEx", eventObject);
            return OnToggleExHandle(toggle);
        }
        case Event::UIProgressBarChange: {
            auto* bar = System::As<UIProgressBar>(eventObject);
            if (bar == nullptr) return Drop(eventName, "UIProgressBar", eventObject);
            return OnProgressBarHandle(bar);
        }
        case Event::UIPopupListChange: {
            auto* list = System::As<UIPopupList>(eventObject);
            if (list == nullptr) return Drop(eventName, "UIPopupList", eventObject);
            return OnPopupListHandle(list);
        }
        case Event::SpringPanelFinishedEx: {
            int32_t type = 0;
            Vector3 pos;
            if (!Unbox(eventObject, type)) return Drop(eventName, "an integer", eventObject);
            if (!Unbox(parameter, pos)) return Drop(eventName, "a 3-vector", parameter);
            // The event carries the type and, in the second parameter, the position, but not the
            // panel. That comes from SpringPanel::current, so the notification has to be sent
            // while the panel is reporting; a null panel is dropped by the method called here.
            return OnSpringPanelHandle(SpringPanel::current, type, pos);
        }
        case Event::UITweenerFinished: {
            auto* tween = System::As<UITweener>(eventObject);
            if (tween == nullptr) return Drop(eventName, "UITweener", eventObject);
            // Only tweens of clickable objects or play triggers reach the scripts this way.
            if (!IsAlive(go) || (go->GetComponent<VornicEngine::BoxCollider>() == nullptr &&
                                 go->GetComponent<UIPlayTween>() == nullptr)) {
                return;
            }
            return OnTweenerFinishHandle(tween);
        }
        case Event::UIPlayTweenOnFinished: {
            auto* play = System::As<UIPlayTween>(eventObject);
            if (play == nullptr) return Drop(eventName, "UIPlayTween", eventObject);
            return OnPlayTweenFinishHandle(play);
        }
        case Event::ScrollViewOnDragStarted:
            if (!Unbox(eventObject, flag)) return Drop(eventName, "a boolean", eventObject);
            return ScrollViewOnDragStartedHandle(go, flag);
        case Event::ScrollViewOnDragFinished:
            if (!Unbox(eventObject, flag)) return Drop(eventName, "a boolean", eventObject);
            return ScrollViewOnDragFinishedHandle(go, flag);
    }
}

// ---- Per-widget wiring ---------------------------------------------------------------------------

namespace {

// The objects of root's subtree (inactive ones included) that carry a component a handler wires: a
// box collider of exactly that kind, a progress bar, spring panel, scroll view or play trigger (or a
// kind derived from them); one entry per such component, in hierarchy order. Collected first, since
// wiring adds components.
std::vector<Ref<GameObject>> WiredObjects(GameObject* root) {
    std::vector<Ref<GameObject>> targets;
    for (VornicEngine::Component* c : root->GetComponentsInChildren<VornicEngine::Component>(true)) {
        // The typeid test shuts out kinds derived from BoxCollider, while the casts let derived
        // controls in. An object with a box collider and a progress bar appears twice, which
        // _TouchOne and _UnTouchOne both have to tolerate.
        if (typeid(*c) == typeid(VornicEngine::BoxCollider) || dynamic_cast<UIProgressBar*>(c) != nullptr ||
            dynamic_cast<SpringPanel*>(c) != nullptr || dynamic_cast<UIScrollView*>(c) != nullptr ||
            dynamic_cast<UIPlayTween*>(c) != nullptr) {
            targets.emplace_back(c->gameObject());
        }
    }
    return targets;
}

}  // namespace

// Hooks this handler onto the widgets below `root`. It may be called again on the same tree, for
// instance after widgets were added, because _TouchOne takes off the earlier wiring before it adds
// the new one.
void GUIMsgHandler::Touch(GameObject* root) {
    if (useGlobalNotify || !IsAlive(root)) return;
    for (const Ref<GameObject>& go : WiredObjects(root)) {
        if (IsAlive(go)) _TouchOne(go.Get());
    }
}

void GUIMsgHandler::UnTouch(GameObject* root) {
    if (useGlobalNotify || !IsAlive(root)) return;
    for (const Ref<GameObject>& go : WiredObjects(root)) {
        if (IsAlive(go)) _UnTouchOne(go.Get());
    }
}

void GUIMsgHandler::_TouchOne(GameObject* go) {
    if (go->GetComponent<UIButtonMessage>() != nullptr) return;
    UIEventListener* listener = UIEventListener::Get(go);
    auto* marker = go->GetComponent<GUITouch>();
    if (marker == nullptr) {
        marker = go->AddComponent<GUITouch>();
    } else if (GUIMsgHandler* previous = marker->msgHandler()) {
        // The previous handler may be this one, when an object is listed twice or touched again.
        // Removing first keeps the subscriptions single; without it one click on a toggle would
        // call onToggle twice.
        previous->_RemoveHandler(listener);
    }
    // The marker records who owns the wiring. Subscriptions are keyed by handler, so a later
    // removal has to go through exactly that handler.
    marker->SetmsgHandler(this);
    _AddHandler(listener);
}

// Removes the wiring of whichever handler the marker names, even if that is not this one. Clearing
// the marker afterwards makes a second visit to the same object harmless, since no handler is then
// left to remove.
void GUIMsgHandler::_UnTouchOne(GameObject* go) {
    UIEventListener* listener = UIEventListener::Get(go);
    auto* marker = go->GetComponent<GUITouch>();
    if (marker == nullptr) return;
    if (GUIMsgHandler* wired = marker->msgHandler()) wired->_RemoveHandler(listener);
    marker->SetmsgHandler(nullptr);
}

namespace {

bool RootUsesMouse() {
    // Without a live camera the answer is false, and hover is then left unwired.
    UICamera* camera = GUIRoot::GetUICamera();
    return IsAlive(camera) && camera->useMouse;
}

}  // namespace

void GUIMsgHandler::_AddHandler(UIEventListener* listener) {
    GameObject* go = listener->gameObject();
    auto* marker = go->GetComponent<GUITouch>();
    if (marker == nullptr) marker = go->AddComponent<GUITouch>();
    marker->Forward(listener);
    if (RootUsesMouse()) marker->SethoverHandler(this);

    auto* relay = go->GetComponent<GUIKeyInputDeliver>();
    // The relay registers on the controls it finds when it wakes, so the object's controls must be
    // in place by then; one that is added later stays unheard.
    if (relay == nullptr) relay = go->AddComponent<GUIKeyInputDeliver>();
    // The subscriptions hold the handler; a destroyed one hears nothing.
    const Ref<GUIMsgHandler> self(this);
    const auto live = [self] { return IsAlive(self) ? self.Get() : nullptr; };
    // The key is this handler's address, the same one that _RemoveHandler passes. Each of the nine
    // subscriptions here has its Remove there; a new one without a counterpart would outlive the
    // wiring and double up at the next Touch.
    relay->OnSubmitHandle.get().Add(this, [live](UIInput* i) {
        if (auto* h = live()) h->OnSubmitHandle(i);
    });
    relay->OnChangeHandle.get().Add(this, [live](UIInput* i) {
        if (auto* h = live()) h->OnTextChangeHandle(i);
    });
    relay->OnToggleHandle.get().Add(this, [live](UIToggle* t) {
        if (auto* h = live()) h->OnToggleHandle(t);
    });
    relay->OnToggleExHandle.get().Add(this, [live](UIToggleEx* t) {
        if (auto* h = live()) h->OnToggleExHandle(t);
    });
    relay->OnProgressBarHandle.get().Add(this, [live](UIProgressBar* b) {
        if (auto* h = live()) h->OnProgressBarHandle(b);
    });
    relay->OnPopupListHandle.get().Add(this, [live](UIPopupList* l) {
        if (auto* h = live()) h->OnPopupListHandle(l);
    });
    // The position is passed on by reference and is valid just for the length of the report, so it
    // must not be kept.
    relay->OnSpringPanelHandle.get().Add(this, [live](SpringPanel* s, int32_t type, const Vector3& pos) {
        if (auto* h = live()) h->OnSpringPanelHandle(s, type, pos);
    });
    relay->OnTweenerHandle.get().Add(this, [live](UITweener* t) {
        if (auto* h = live()) h->OnTweenerFinishHandle(t);
    });
    relay->OnPlayTweenHandle.get().Add(this, [live](UIPlayTween* p) {
        if (auto* h = live()) h->OnPlayTweenFinishHandle(p);
    });
}

// Undoes one _AddHandler of this handler. Subscriptions that other handlers made on the same relay
// stay.
void GUIMsgHandler::_RemoveHandler(UIEventListener* listener) {
    GameObject* go = listener->gameObject();
    if (auto* marker = go->GetComponent<GUITouch>();
        marker != nullptr && RootUsesMouse() && marker->hoverHandler() == this) {
        // Reached only when the hover handler is this one, so a hover handler set by someone else
        // is kept.
        marker->SethoverHandler(nullptr);
    }
    auto* relay = go->GetComponent<GUIKeyInputDeliver>();
    if (relay == nullptr) return;
    // Remove takes off one subscription for this key, not all of them, and does nothing when there
    // is none. That is enough as long as _TouchOne removes before it adds.
    relay->OnSubmitHandle.get().Remove(this);
    relay->OnChangeHandle.get().Remove(this);
    relay->OnToggleHandle.get().Remove(this);
    relay->OnToggleExHandle.get().Remove(this);
    relay->OnProgressBarHandle.get().Remove(this);
    relay->OnPopupListHandle.get().Remove(this);
    relay->OnSpringPanelHandle.get().Remove(this);
    relay->OnTweenerHandle.get().Remove(this);
    relay->OnPlayTweenHandle.get().Remove(this);
}
