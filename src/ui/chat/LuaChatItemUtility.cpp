/*
 * Binds the chat conversions to functions the script VM can call. Each one reads its arguments
 * from the script stack, turns UTF-8 into UTF-16, calls ECChatUtility, pushes the result and
 * returns how many values it pushed. Exceptions from a conversion become script errors in Guarded,
 * while wrong argument types that have no nil answer are raised before it. Register publishes the
 * whole set from one table.
 */
#include "ui/chat/LuaChatItemUtility.h"

#include <optional>
#include <string>
#include <vector>

#include "system/Text/Utf.h"
#include "ui/chat/ECChatUtility.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using System::Text::Utf;
using VASK::Common::Octets;

namespace {

constexpr const char* kTracebackHeader = "Lua traceback:";

// Argument `index` as text, or none when it is no string (nil, a table, ...).
std::optional<std::u16string> TextArg(lua_State* L, int32_t index) {
    // Tests the type itself because lua_tostring also accepts numbers and rewrites them in place
    // on the stack. A number such as 42 therefore counts as no text.
    if (LuaDLL::lua_type(L, index) != LuaInterface::LuaTypes::LUA_TSTRING) return std::nullopt;
    std::optional<std::string> text = LuaDLL::lua_tostring(L, index);
    if (!text) return std::nullopt;
    return Utf::ToUtf16(*text);
}

void PushText(lua_State* L, const std::u16string& text) { LuaDLL::lua_pushstring(L, Utf::ToUtf8(text)); }

// Runs the body; the application's failures become a script error raised after the handler has
// been left (the VM's own errors pass through).
template <typename Body>
int Guarded(lua_State* L, Body body) {
    std::string error;
    // ChatScriptError derives from System::Exception, so its handler must come first. It passes on
    // the bare message, where the others give the full description.
    try {
        return body();
    } catch (const ChatScriptError& e) {
        error = e.Message();
    } catch (const System::Exception& e) {
        error = e.ToString();
    } catch (const std::exception& e) {
        error = e.what();
    }
    LuaDLL::lua_pushstring(L, error);
    LuaDLL::lua_error(L);
    return 0;
}

[[noreturn]] void RaiseWithTraceback(lua_State* L, const std::string& message) {
    // lua_error raises the value on top of the stack, so nothing may be pushed between these two
    // calls. The throw after them only keeps the noreturn promise.
    LuaStatic::traceback(L, message);
    LuaDLL::lua_error(L);
    throw std::logic_error("lua_error returned");
}

// A conversion of one text argument.
template <std::u16string (*Convert)(std::u16string_view)>
int TextConversion(lua_State* L) {
    // The conversion is a template argument, so each one becomes a plain function of its own that
    // fits the registration table without a closure.
    return Guarded(L, [L] {
        std::optional<std::u16string> text = TextArg(L, 1);
        if (!text) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
        PushText(L, Convert(*text));
        return 1;
    });
}

int InputToClient(lua_State* L) {
    return Guarded(L, [L] {
        std::optional<std::u16string> text = TextArg(L, 1);
        if (!text) {
            // Both paths push two values, so a script can always unpack text and data.
            LuaDLL::lua_pushnil(L);
            LuaDLL::lua_pushnil(L);
            return 2;
        }
        Ref<Octets> data;
        const std::u16string out = ECChatUtility::InputToClient(*text, data);
        PushText(L, out);
        LuaStatic::AddGameObject2Lua(L, data.Get());
        return 2;
    });
}

// The host object the scripts hold as the userdata at `index`, or null (no userdata, or one the
// bridge has no record of).
System::Object* RecordedObject(lua_State* L, int32_t index) {
    void* address = LuaDLL::lua_touserdata(L, index);
    if (address == nullptr) return nullptr;
    // The address serves only as a lookup key and is never dereferenced, so a userdata of another
    // origin simply gives null.
    const LuaStatic::ObjectMap& objs = LuaChatItemUtility::objs();
    auto it = objs.find(reinterpret_cast<int64_t>(address));
    return it == objs.end() ? nullptr : it->second.Get();
}

int ServerToText(lua_State* L) {
    // Argument 2 must be a recorded host object, and an Octets buffer.
    System::Object* obj = RecordedObject(L, 2);
    if (obj == nullptr) {
        LuaStatic::traceback(L, kTracebackHeader);
        LuaDLL::lua_error(L);
        return 0;
    }
    if (System::As<Octets>(obj) == nullptr) RaiseWithTraceback(L, "ServerToText: #2 must be Octets");
    // Holds the buffer during the conversion, because the callbacks run script code that may let
    // go of it.
    const Ref<Octets> data(System::As<Octets>(obj));
    return Guarded(L, [L, &data] {
        std::optional<std::u16string> text = TextArg(L, 1);
        if (!text) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
        PushText(L, ECChatUtility::ServerToText(*text, data));
        return 1;
    });
}

int ClearItemByType(lua_State* L) {
    return Guarded(L, [L] {
        std::optional<std::u16string> text = TextArg(L, 1);
        std::optional<std::u16string> type = TextArg(L, 2);
        if (!text) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
        // Only the text decides whether the answer is nil; a type that is no string is passed on
        // as empty.
        PushText(L, ECChatUtility::ClearItemByType(*text, type.value_or(std::u16string())));
        return 1;
    });
}

int SetMsgTable(lua_State* L) {
    // Both arguments are checked before a reference is made, so a rejected call leaves nothing
    // behind in the registry.
    if (!LuaDLL::lua_istable(L, 1)) RaiseWithTraceback(L, "SetMsgTable #2 must be a table");
    if (!LuaDLL::lua_istable(L, 2)) RaiseWithTraceback(L, "SetMsgTable #3 must be a table");
    // luaL_ref pops the value it stores, so a copy is pushed and the arguments keep their
    // positions. ECChatUtility takes over both references.
    LuaDLL::lua_pushvalue(L, 1);
    const int32_t table = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    LuaDLL::lua_pushvalue(L, 2);
    const int32_t instance = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    ECChatUtility::SetMsgTable(table, instance);
    return 0;
}

}  // namespace

const std::vector<LuaInterface::LuaL_Reg>& LuaChatItemUtility::Lua_funcs() {
    // Built on the first call and never deleted, so the entries stay valid even while other
    // statics are destroyed.
    static const std::vector<LuaInterface::LuaL_Reg>* s_funcs = new std::vector<LuaInterface::LuaL_Reg>{
        {"PreProcessChatInput", &TextConversion<&ECChatUtility::PreProcessChatInput>},
        {"InputToClient", &InputToClient},
        {"ServerToText", &ServerToText},
        {"GenerateRichText", &TextConversion<&ECChatUtility::GenerateRichText>},
        {"GeneratePlainText", &TextConversion<&ECChatUtility::GeneratePlainText>},
        {"ClearItem", &TextConversion<&ECChatUtility::ClearItem>},
        {"ClearItemByType", &ClearItemByType},
        {"SetMsgTable", &SetMsgTable},
    };
    return *s_funcs;
}

LuaStatic::ObjectMap& LuaChatItemUtility::objs() {
    // Bound by reference, so objects the bridge records later are found too.
    static LuaStatic::ObjectMap& s_objs = LuaStatic::objs;
    return s_objs;
}

void LuaChatItemUtility::Register(lua_State* L) { LuaInterface::LuaL_Reg::LuaL_SetFuncs(L, kLibraryName, Lua_funcs()); }
