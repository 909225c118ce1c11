#pragma once
// TaskInterface: the application side of the quest bridge. Into the native quest code go the
// server's quest data and the host's quest variable updates; out of it come three callbacks (the
// server time, the time-zone bias, a notification for the server). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "net/commands/BinaryReader.h"

namespace VASK {
class Command;
}

class TaskInterface {
public:
    static constexpr const char* DLL_NAME = "Velmora";

    using GetCurTime_memberCallback = uint32_t (*)();
    using GetTimeZoneBias_memberCallback = int32_t (*)();
    using NotifyServerCallback = void (*)(const uint8_t* pBuf, uint32_t sz);

    // Where the quest notifications go: the game session's game-data send unless replaced.
    using CommandSink = std::function<void(const VASK::Command&)>;
    static void SetCommandSink(CommandSink sink);

    // Registers the three callbacks with the native quest code (current time, time-zone bias,
    // notify server); calling it again registers them again.
    static void Init();
    static void SetupCallbacks();

    static uint32_t GetCurTime_member();
    static int32_t GetTimeZoneBias_member();
    // Copies sz bytes from pBuf into a cmd_task_notify and sends it.
    static void NotifyServer(const uint8_t* pBuf, uint32_t sz);

    // Reads a cmd_task_data and hands its three lists and time stamp to the quest code.
    static void OnCmd_TaskData(VASK::BinaryReader& br);
    // Reads a cmd_task_var_data and hands its bytes to the quest code.
    static void OnCmd_HostTaskData(VASK::BinaryReader& br);

    // Every callback handed to the native side, kept for the life of the process.
    static std::vector<void*> m_Delegates;

private:
    template <typename Fn>
    static Fn AddDelegate(Fn fn) {
        m_Delegates.push_back(reinterpret_cast<void*>(fn));
        return fn;
    }
};
