/*
 * Forwards start, frame and stop calls to native entry points, with one flag deciding whether
 * frame numbers are sent.
 */
#include "bridge/LuaQProfiler.h"

#include "system/NativeLibrary.h"
#include "engine/core/Time.h"

namespace LuaInterface {
namespace {
const NativeEntry<int32_t (*)(int32_t)> s_listen{"exp_lua_qprofiler_listen"};
const NativeEntry<void (*)(int32_t)> s_update{"exp_lua_qprofiler_update"};
const NativeEntry<void (*)()> s_shutdown{"exp_lua_qprofiler_shudown"};
}  // namespace

void LuaQProfiler::Start(int32_t port) {
    // A zero result leaves the flag unchanged, so it does not switch off a profiler already
    // running.
    if (s_listen(port) != 0) m_isRunning = true;
}

void LuaQProfiler::Update() {
    if (m_isRunning) s_update(VornicEngine::Time::frameCount());
}

void LuaQProfiler::Shutdown() {
    m_isRunning = false;
    s_shutdown();
}

}  // namespace LuaInterface
