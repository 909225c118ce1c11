/*
 * Forwards engine log messages to the script global "OnVornicLog" and turns key combinations into
 * script calls. A handler registered in Awake filters and pre-processes each message, then passes
 * it to Log, which delivers it or puts it in a bounded static queue. There is no timer for the
 * queue: the next Log call that finds a script state tries to empty it first, so the scripts get
 * older messages before newer ones.
 */
#include "app/logging/ECDebug.h"

#include "android/FennickAgent.h"
#include "app/logging/BootstrapAccess.h"
#include "app/services/DisableFennickChannel.h"
#include "app/logging/ECLogLevel.h"
#include "app/logging/ECVornicHelper.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"
#include "world/Input2.h"

using LuaInterface::LuaDLL;
using LuaInterface::wLua;
using VornicEngine::KeyCode;
using VornicEngine::LogType;

namespace {

lua_State* ScriptState() { return wLua::L != nullptr ? wLua::L->L() : nullptr; }

}  // namespace

ECDebug* ECDebug::Instance() {
    // A destroyed component counts as missing here, so a new one is made in its place.
    if (!VornicEngine::IsAlive(m_instance)) {
        auto go = MakeRef<VornicEngine::GameObject>("ECDebug");
        go->AddComponent<ECDebug>();  // wakes at once and sets m_instance
    }
    return VornicEngine::IsAlive(m_instance) ? m_instance : nullptr;
}

void ECDebug::init() {
    if (Instance() == nullptr) throw System::Exception("failed to initialize");
}

void ECDebug::Awake() {
    m_instance = this;
    VornicEngine::Object::DontDestroyOnLoad(gameObject());
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    const std::string channel = bootstrap != nullptr ? bootstrap->ChannelID() : std::string();
    auto handler = [this](const std::string& condition, const std::string& stackTrace, LogType type) {
        ProcessExceptionReport(condition, stackTrace, type);
    };
    // Registers with just one of the two sources, so one message is not handled twice. The id that
    // stays 0 tells OnDestroy there is nothing to unregister there.
    if (DisableFennickChannel::Contains(channel)) {
        m_chainId = ECVornicHelper::RegisterLogCallback(handler);
    } else {
        // The crash reporter's log hook passes every engine log message on.
        m_hookId = FennickAgent::RegisterLogCallback(handler);
    }
}

void ECDebug::OnDestroy() {
    // The handler captures `this`, so it must be unregistered before the component goes.
    if (m_chainId != 0) ECVornicHelper::UnregisterLogCallback(m_chainId);
    if (m_hookId != 0) FennickAgent::UnregisterLogCallback(m_hookId);
    m_chainId = 0;
    m_hookId = 0;
    // A component that woke later may have taken over m_instance; the older one must not clear it.
    if (m_instance == this) m_instance = nullptr;
}

void ECDebug::ProcessExceptionReport(const std::string& condition, const std::string& stackTrace, LogType type) {
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    const ECLogLevel level = bootstrap != nullptr ? bootstrap->WriteLogLevel() : ECLogLevel::Log;
    // The level is tested against the original type, before PreprocessLog gets the chance to
    // change it. Without a bootstrap the level is Log.
    if (!ECLogLevelExtension::IsIncluded(level, type)) return;
    std::string text = condition;
    std::string trace = stackTrace;
    LogType kind = type;
    // PreprocessLog works on its arguments in place, hence the copies; the kind it leaves decides
    // the code sent and whether the trace follows.
    ECVornicHelper::PreprocessLog(text, trace, kind);
    const auto code = static_cast<int32_t>(kind);
    Log(code, text);
    if (kind != LogType::Log && kind != LogType::Warning) Log(code, trace);
}

void ECDebug::Log(int32_t type, const std::string& str) {
    // A message logged while a message is being handed to the scripts comes from that delivery
    // itself (a script error inside "OnVornicLog"): handing it over again would recurse, so it
    // stays in the engine log and the log file only.
    if (s_delivering) return;
    if (ScriptState() == nullptr) {
        SaveLog(type, str);
        return;
    }
    s_delivering = true;
    // Clears the flag on every way out, including an exception from the script call; a flag left
    // set would silence all later messages.
    struct Reset {
        ~Reset() { s_delivering = false; }
    } reset;
    if (!ms_savedLog.empty() || ms_droppedLog > 0) {
        // The dropped messages are older than the saved ones, so their count goes first.
        if (!DeliverDroppedCount()) {
            SaveLog(type, str);
            return;
        }
        // A nested Log call returns at s_delivering, so it cannot add to or trim the queue while
        // this loop walks it.
        for (const LogMessage& saved : ms_savedLog) {
            if (!RawLog(saved.type, saved.str)) {
                SaveLog(type, str);
                return;
            }
        }
        ms_savedLog.clear();
        ms_savedBytes = 0;
    }
    if (!RawLog(type, str)) SaveLog(type, str);
}

bool ECDebug::RawLog(int32_t type, const std::string& str) {
    lua_State* L = ScriptState();
    if (L == nullptr) return false;
    LuaDLL::lua_checkstack(L, 5);
    LuaDLL::lua_getglobal(L, "OnVornicLog");
    if (!LuaDLL::lua_isfunction(L, -1)) {
        // lua_getglobal pushed a value even though it is no function; popping it keeps the Lua
        // stack balanced.
        LuaDLL::lua_pop(L, 1);
        return false;
    }
    LuaDLL::lua_pushinteger(L, type);
    LuaDLL::lua_pushstring(L, str);
    wLua::L->Call(2);
    return true;
}

bool ECDebug::DeliverDroppedCount() {
    if (ms_droppedLog == 0) return true;
    if (!RawLog(
            static_cast<int32_t>(LogType::Warning),
            std::to_string(ms_droppedLog) + " older log messages were dropped while the scripts could not take them"))
        return false;
    // Reset only after delivery, so a refused count is kept and offered again with the next
    // message.
    ms_droppedLog = 0;
    return true;
}

void ECDebug::SaveLog(int32_t type, const std::string& str) {
    LogMessage message{type, str};
    if (message.str.size() > kMaxSavedBytes) {
        const std::string note = "... (" + std::to_string(str.size() - kMaxSavedBytes) + " bytes cut)";
        message.str.resize(kMaxSavedBytes - note.size());
        message.str += note;
    }
    ms_savedBytes += message.str.size();
    ms_savedLog.push_back(std::move(message));
    bool dropped = false;
    // Drops from the old end until both limits hold, but keeps at least the newest message. The
    // 1001st short message pushes out the first; with 3 MiB saved as one message, a new one of 2
    // MiB makes 5 MiB, over the 4 MiB limit, so the older one goes.
    while (ms_savedLog.size() > 1 && (ms_savedLog.size() > kMaxSavedMessages || ms_savedBytes > kMaxSavedBytes)) {
        ms_savedBytes -= ms_savedLog.front().str.size();
        ms_savedLog.pop_front();
        ++ms_droppedLog;
        dropped = true;
    }
    if (dropped && !ms_warnedDrop) {
        // Once a run; the warning itself goes the way of every message (and may be saved too).
        ms_warnedDrop = true;
        VornicEngine::Debug::LogWarning(
            "ECDebug: the scripts have no \"OnVornicLog\" to take log messages; keeping the newest " +
            std::to_string(kMaxSavedMessages) + " (at most " + std::to_string(kMaxSavedBytes >> 20) +
            " MiB), dropping older ones");
    }
}

void ECDebug::ClearSavedLog() {
    ms_savedLog.clear();
    ms_savedBytes = 0;
    ms_droppedLog = 0;
    ms_warnedDrop = false;
}

// Does nothing when the script state or the function is missing, so the keys are harmless before
// the scripts load.
void ECDebug::CallGlobal(const char* name) {
    lua_State* L = ScriptState();
    if (L == nullptr) return;
    LuaDLL::lua_checkstack(L, 5);
    LuaDLL::lua_getglobal(L, name);
    if (LuaDLL::lua_isfunction(L, -1)) {
        wLua::L->Call(0);
    } else {
        LuaDLL::lua_pop(L, 1);
    }
}

void ECDebug::Update() {
    if (Input2::GetKeyDown(KeyCode::BackQuote) && Input2::GetKey(KeyCode::LeftShift)) CallGlobal("ToggleDebugConsole");
    if (Input2::GetKeyDown(KeyCode::U) && Input2::GetKey(KeyCode::LeftControl)) CallGlobal("ToggleUI");
}
