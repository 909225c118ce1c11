// The binding of Quillet.
#include "bindings/ui/UIBindings.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "system/Text/Utf.h"
#include "voice/Quillet.h"

namespace LuaGenerated {
namespace {

using LuaInterface::LuaRegistryRef;
using LuaInterface::wLua;

// The wrapper is a static class: a type of the binding's own gives it its name.
const System::Type& QuilletType() {
    static const System::Type s_type("Quillet", &System::Object::StaticType());
    return s_type;
}

// ---- Credentials --------------------------------------------------------------------------------

// The scrambling of the two credentials the scripts carry: hexadecimal pairs, each byte plus its
// key, exclusive-or the mask. An obfuscation only (the keys are the client's own).
constexpr int32_t kAppIdKey = 0x17;
constexpr int32_t kAppKeyKey = 0x2B;
constexpr int32_t kMask = 0x5A;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The unscrambled text, or the empty text (with a log line that names only the step) when the input
// is not hexadecimal. Nothing it reads or makes reaches a log.
std::string Decrypt(const std::string& scrambled, int32_t key) {
    std::string bytes;
    const size_t n = scrambled.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const int high = HexDigit(scrambled[2 * i]);
        const int low = HexDigit(scrambled[2 * i + 1]);
        if (high < 0 || low < 0) {
            VornicEngine::Debug::LogWarning("SetEncryptedOpenId: a scrambled credential is not hexadecimal");
            return {};
        }
        bytes.push_back(static_cast<char>(((high * 16 + low - key) ^ kMask) & 0xFF));
    }
    return System::Text::Utf::ToUtf8(System::Text::Utf::ToUtf16(bytes));
}

// The credentials come scrambled and are unscrambled before the wrapper sees them.
int SetEncryptedOpenId(lua_State* L) {
    const std::string appId = Decrypt(LuaDLL::luaL_checkstring(L, 1), kAppIdKey);
    const std::string appKey = Decrypt(LuaDLL::luaL_checkstring(L, 2), kAppKeyKey);
    const std::string openId = LuaDLL::luaL_checkstring(L, 3);
    LuaDLL::lua_pushinteger(L, Quillet::SetOpenId(appId, appKey, openId));
    return 1;
}

// ---- Host delegates -----------------------------------------------------------------------------

// Nil clears the delegate; the scripts hold no host delegate object, so any other value is the
// invalid-cast failure.
template <auto Setter>
int ClearDelegate(lua_State* L) {
    if (!LuaDLL::lua_isnoneornil(L, 1)) detail::ThrowInvalidCast();
    Setter({});
    return 0;
}

// ---- Persistent handlers (a registry reference the wrapper keeps by number) ----------------------

// The function at index 1 as a new registry reference; the old one goes after, so the two never
// share a number. A value that is no function is refused before anything changes: the working
// handler stays.
int32_t ReplaceReference(lua_State* L, int32_t& field) {
    LuaInterface::LuaStatic::CheckFunction(L, 1);
    LuaDLL::lua_pushvalue(L, 1);
    const int32_t fresh = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    if (field != -1) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, field);
        field = -1;
    }
    field = fresh;
    return fresh;
}

// Calls the function the field names now (not when it was set) on the main state.
template <typename Push>
void CallReference(int32_t ref, int args, const Push& push) {
    if (wLua::L == nullptr || ref == -1) return;
    lua_State* L = wLua::L->L();
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    push(L);
    wLua::L->Call(args);
}

void CallRoomResult(int32_t ref, int32_t code, const std::string& roomName, int32_t memberId) {
    CallReference(ref, 3, [&](lua_State* L) {
        LuaDLL::lua_pushinteger(L, code);
        LuaDLL::lua_pushstring(L, roomName);
        LuaDLL::lua_pushinteger(L, memberId);
    });
}

int SetJoinRoomHandlerForLua(lua_State* L) {
    ReplaceReference(L, Quillet::m_JoinRoomHanderRef);
    Quillet::SetJoinRoomHandler([](int32_t code, const std::string& roomName, int32_t memberId) {
        CallRoomResult(Quillet::m_JoinRoomHanderRef, code, roomName, memberId);
    });
    return 0;
}

int SetQuitRoomHandlerForLua(lua_State* L) {
    ReplaceReference(L, Quillet::m_QuitRoomHandlerRef);
    Quillet::SetQuitRoomHandler([](int32_t code, const std::string& roomName, int32_t memberId) {
        CallRoomResult(Quillet::m_QuitRoomHandlerRef, code, roomName, memberId);
    });
    return 0;
}

// The speaking members as a table of two integers per member (keys 1 .. 2 x count), and the count.
int SetMemberVoiceHandlerForLua(lua_State* L) {
    ReplaceReference(L, Quillet::m_MemberVoiceHandlerRef);
    Quillet::SetMemberVoiceHandler([](const std::vector<int32_t>& members, int32_t count) {
        CallReference(Quillet::m_MemberVoiceHandlerRef, 2, [&](lua_State* S) {
            // A report shorter than its count gives what it holds, never a read past its end.
            const size_t n = std::min(members.size(), static_cast<size_t>(std::max(count, 0)) * 2);
            LuaDLL::lua_createtable(S, static_cast<int32_t>(n), 0);
            for (size_t k = 0; k < n; ++k) {
                LuaDLL::lua_pushinteger(S, members[k]);
                LuaDLL::lua_rawseti(S, -2, static_cast<int32_t>(k + 1));
            }
            LuaDLL::lua_pushinteger(S, count);
        });
    });
    return 0;
}

int RemoveQuilletMemberVoiceHandler(lua_State* L) {
    if (Quillet::m_MemberVoiceHandlerRef != -1) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, Quillet::m_MemberVoiceHandlerRef);
        Quillet::m_MemberVoiceHandlerRef = -1;
    }
    Quillet::SetMemberVoiceHandler({});
    return 0;
}

// ---- One-shot handlers ---------------------------------------------------------------------------

// One script function for one event. The delegate that holds it lives until the next setter of its
// kind replaces it; the reference goes with the first event, or with the holder when it is replaced
// unused. A second event is dropped with a log line.
class OneShot {
public:
    explicit OneShot(Ref<LuaRegistryRef> callback) : m_callback(std::move(callback)) {}
    ~OneShot() { Release(); }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

    template <typename Push>
    void Fire(const char* kind, int args, const Push& push) {
        if (wLua::L == nullptr) return;
        if (!m_callback || !m_callback->hasRef()) {
            VornicEngine::Debug::LogWarning(std::string("Quillet: the ") + kind +
                                            " handler was called already; set it again before each operation");
            return;
        }
        lua_State* L = wLua::L->L();
        m_callback->PushValue(L);
        Release();
        push(L);
        wLua::L->Call(args);
    }

private:
    void Release() {
        if (m_callback && m_callback->hasRef() && wLua::L != nullptr && m_callback->state() == wLua::L->L()) {
            m_callback->Unref(m_callback->state());
        }
        m_callback = nullptr;
    }
    Ref<LuaRegistryRef> m_callback;
};

std::shared_ptr<OneShot> TakeOneShot(lua_State* L) {
    LuaInterface::LuaStatic::CheckFunction(L, 1);
    LuaDLL::lua_pushvalue(L, 1);
    return std::make_shared<OneShot>(LuaRegistryRef::CreateRef(L));
}

int SetApplyMsgKeyHandlerForLua(lua_State* L) {
    auto holder = TakeOneShot(L);
    Quillet::SetApplyMsgKeyHandler([holder](int32_t code) {
        holder->Fire("message-key", 1, [&](lua_State* S) { LuaDLL::lua_pushinteger(S, code); });
    });
    return 0;
}

int SetUploadMsgHandlerForLua(lua_State* L) {
    auto holder = TakeOneShot(L);
    Quillet::SetUploadMsgHandler([holder](int32_t code, const std::string& msgPath, const std::string& msgId) {
        holder->Fire("upload", 3, [&](lua_State* S) {
            LuaDLL::lua_pushinteger(S, code);
            LuaDLL::lua_pushstring(S, msgPath);
            LuaDLL::lua_pushstring(S, msgId);
        });
    });
    return 0;
}

int SetPlayMsgHandlerForLua(lua_State* L) {
    auto holder = TakeOneShot(L);
    Quillet::SetPlayMsgHandler([holder](int32_t code, const std::string& msgPath) {
        holder->Fire("playback", 2, [&](lua_State* S) {
            LuaDLL::lua_pushinteger(S, code);
            LuaDLL::lua_pushstring(S, msgPath);
        });
    });
    return 0;
}

int SetSpeechToTextHandlerForLua(lua_State* L) {
    auto holder = TakeOneShot(L);
    Quillet::SetSpeechToTextHandler([holder](int32_t code, const std::string& msgId, const std::string& result) {
        holder->Fire("speech-to-text", 3, [&](lua_State* S) {
            LuaDLL::lua_pushinteger(S, code);
            LuaDLL::lua_pushstring(S, msgId);
            LuaDLL::lua_pushstring(S, result);
        });
    });
    return 0;
}

int32_t GetState() { return Quillet::GetState(); }

constexpr LuaFunctionEntry kQuilletFunctions[] = {
    {"SetMemberVoiceHandler", &ShimCount<&ClearDelegate<&Quillet::SetMemberVoiceHandler>, 0>},
    {"SetOpenId", &WrapStatic<&Quillet::SetOpenId>},
    {"SetMode", &WrapStatic<&Quillet::SetMode>},
    {"JoinTeamRoom", &WrapStatic<&Quillet::JoinTeamRoom>},
    {"AnchorJoinRoom", &WrapStatic<&Quillet::AnchorJoinRoom>},
    {"AudienceJoinRoom", &WrapStatic<&Quillet::AudienceJoinRoom>},
    {"GetState", &WrapStatic<&GetState>},
    {"QuitRoom", &WrapStatic<&Quillet::QuitRoom>},
    {"ForceQuitRoom", &WrapStatic<&Quillet::ForceQuitRoom>},
    {"CloseMic", &WrapStatic<&Quillet::CloseMic>},
    {"OpenMic", &WrapStatic<&Quillet::OpenMic>},
    {"SetImproveMic", &WrapStatic<&Quillet::SetImproveMic>},
    {"ImproveMic", &WrapStatic<&Quillet::ImproveMic>},
    {"CloseSpeaker", &WrapStatic<&Quillet::CloseSpeaker>},
    {"OpenSpeaker", &WrapStatic<&Quillet::OpenSpeaker>},
    {"ForbidMemberVoice", &WrapStatic<&Quillet::ForbidMemberVoice>},
    {"Update", &WrapStatic<&Quillet::Update>},
    {"SetJoinRoomHandler", &ShimCount<&ClearDelegate<&Quillet::SetJoinRoomHandler>, 0>},
    {"SetQuitRoomHandler", &ShimCount<&ClearDelegate<&Quillet::SetQuitRoomHandler>, 0>},
    {"OnApplicationPause", &WrapStatic<&Quillet::OnApplicationPause>},
    {"SetApplyMsgKeyHandler", &ShimCount<&ClearDelegate<&Quillet::SetApplyMsgKeyHandler>, 0>},
    {"SetUploadMsgHandler", &ShimCount<&ClearDelegate<&Quillet::SetUploadMsgHandler>, 0>},
    {"SetPlayMsgHandler", &ShimCount<&ClearDelegate<&Quillet::SetPlayMsgHandler>, 0>},
    {"SetSpeechToTextHandler", &ShimCount<&ClearDelegate<&Quillet::SetSpeechToTextHandler>, 0>},
    {"initMessageVoice", &WrapStatic<&Quillet::initMessageVoice>},
    {"RecordMessageVoice", &WrapStatic<&Quillet::RecordMessageVoice>},
    {"UpLoadMessageVoice", &WrapStatic<&Quillet::UpLoadMessageVoice>},
    {"PlayMessageVoice", &WrapStatic<&Quillet::PlayMessageVoice>},
    {"SpeechToText", &WrapStatic<&Quillet::SpeechToText>},
    {"SetEncryptedOpenId", &ShimCount<&SetEncryptedOpenId, 1>},
    {"SetJoinRoomHandlerForLua", &ShimCount<&SetJoinRoomHandlerForLua, 0>},
    {"SetQuitRoomHandlerForLua", &ShimCount<&SetQuitRoomHandlerForLua, 0>},
    {"SetMemberVoiceHandlerForLua", &ShimCount<&SetMemberVoiceHandlerForLua, 0>},
    {"RemoveQuilletMemberVoiceHandler", &ShimCount<&RemoveQuilletMemberVoiceHandler, 0>},
    {"SetApplyMsgKeyHandlerForLua", &ShimCount<&SetApplyMsgKeyHandlerForLua, 0>},
    {"SetUploadMsgHandlerForLua", &ShimCount<&SetUploadMsgHandlerForLua, 0>},
    {"SetPlayMsgHandlerForLua", &ShimCount<&SetPlayMsgHandlerForLua, 0>},
    {"SetSpeechToTextHandlerForLua", &ShimCount<&SetSpeechToTextHandlerForLua, 0>},
};

}  // namespace

const LuaClassBinding& LuaQuillet::Binding() {
    static const LuaClassBinding s_binding{&QuilletType, "Quillet", kQuilletFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
