/*
 * Connects the native quest code with the game in both directions. Set-up passes three plain
 * function pointers to native entries named by string, and the native side can then call back for
 * the clock, the zone bias and outgoing notifications. Incoming server commands are decoded into
 * local objects whose bytes go straight to the quest manager. Outgoing bytes become a command for
 * the replaceable sink, or for the game session when no sink is set.
 */
#include "app/startup/TaskInterface.h"

#include <mutex>

#include "app/startup/ECGameInst.h"
#include "app/services/ECTaskTemplMan.h"
#include "system/NativeLibrary.h"
#include "net/commands/cmd_task_data.h"
#include "net/commands/cmd_task_notify.h"
#include "net/commands/cmd_task_var_data.h"
#include "net/game/ECGameSession.h"

std::vector<void*> TaskInterface::m_Delegates;

namespace {

NativeEntry<void (*)(TaskInterface::GetCurTime_memberCallback)> s_setGetCurTime{"TaskSetCallBack_GetCurTime"};
NativeEntry<void (*)(TaskInterface::GetTimeZoneBias_memberCallback)> s_setGetTimeZoneBias{
    "TaskSetCallBack_GetTimeZoneBias"};
NativeEntry<void (*)(TaskInterface::NotifyServerCallback)> s_setNotifyServer{"TaskSetCallBack_NotifyServer"};

std::mutex s_sinkLock;
TaskInterface::CommandSink s_sink;

// Null for an empty list: the native side gets no pointer into an empty array.
const uint8_t* DataOrNull(const std::vector<uint8_t>& bytes) { return bytes.empty() ? nullptr : bytes.data(); }

}  // namespace

// An empty function brings back the default route through the game session.
void TaskInterface::SetCommandSink(CommandSink sink) {
    std::lock_guard<std::mutex> lock(s_sinkLock);
    s_sink = std::move(sink);
}

void TaskInterface::Init() { SetupCallbacks(); }

void TaskInterface::SetupCallbacks() {
    s_setGetCurTime(AddDelegate<GetCurTime_memberCallback>(&GetCurTime_member));
    s_setGetTimeZoneBias(AddDelegate<GetTimeZoneBias_memberCallback>(&GetTimeZoneBias_member));
    s_setNotifyServer(AddDelegate<NotifyServerCallback>(&NotifyServer));
}

uint32_t TaskInterface::GetCurTime_member() {
    return static_cast<uint32_t>(ECGameInst::Instance().TimeMgr.GetServerGMTTime());
}

int32_t TaskInterface::GetTimeZoneBias_member() { return ECGameInst::Instance().TimeMgr.GetTimeZoneBias(); }

void TaskInterface::NotifyServer(const uint8_t* pBuf, uint32_t sz) {
    VASK::cmd_task_notify cmd;
    if (pBuf != nullptr && sz > 0) cmd.placeholder.assign(pBuf, pBuf + sz);
    // Taken from the copied bytes, not from sz, so a null pBuf with sz 5 gives size 0.
    cmd.size = static_cast<uint32_t>(cmd.placeholder.size());
    CommandSink sink;
    {
        // The sink is copied under the lock and called after its release, so a sink may itself
        // call SetCommandSink without a deadlock.
        std::lock_guard<std::mutex> lock(s_sinkLock);
        sink = s_sink;
    }
    if (sink)
        sink(cmd);
    else
        ECGameSession::Instance().SendGameData(cmd);
}

void TaskInterface::OnCmd_TaskData(VASK::BinaryReader& br) {
    cmd_task_data data;
    data.unmarshal(br);
    // The lists belong to the local data, so these pointers hold only until this method returns.
    ECTaskTemplMan::task_InitInterface(DataOrNull(data.active_list), static_cast<int32_t>(data.active_list.size()),
                                       DataOrNull(data.finished_list), static_cast<int32_t>(data.finished_list.size()),
                                       DataOrNull(data.finished_time_list),
                                       static_cast<int32_t>(data.finished_time_list.size()), data.timestamp);
}

void TaskInterface::OnCmd_HostTaskData(VASK::BinaryReader& br) {
    cmd_task_var_data data;
    data.unmarshal(br);
    ECTaskTemplMan::task_OnServerNotify(DataOrNull(data.data), static_cast<int32_t>(data.data.size()));
}
