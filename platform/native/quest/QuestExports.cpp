// The quest stand-in of libVelmora. The real quest rules are not on this machine; the stand-in
// records what the application hands it, asks the application's time callbacks when the quest data
// arrives, and answers every quest variable update by notifying the server with the same bytes,
// so that both directions of the bridge do real work. exp_task_Describe reports what it recorded.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "native/Export.h"
#include "native/Runtime.h"

namespace {

using Velmora::kLogWarning;

using GetCurTimeFn = uint32_t (*)();
using GetTimeZoneBiasFn = int32_t (*)();
using NotifyServerFn = void (*)(const uint8_t* pBuf, uint32_t sz);

struct QuestState {
    GetCurTimeFn getCurTime = nullptr;
    GetTimeZoneBiasFn getTimeZoneBias = nullptr;
    NotifyServerFn notifyServer = nullptr;
    int32_t initCalls = 0;
    std::vector<uint8_t> active, finished, finishedTimes;
    int32_t timestamp = 0;
    uint32_t curTime = 0;
    int32_t timeZoneBias = 0;
    int32_t serverNotifies = 0;
    std::vector<uint8_t> lastNotify;
};

std::mutex s_questLock;
QuestState s_state;

// Bytes handed in by pointer and length; a null pointer or a negative length is an empty list.
std::vector<uint8_t> Copy(const uint8_t* p, int32_t len) {
    if (p == nullptr || len <= 0) return {};
    return std::vector<uint8_t>(p, p + len);
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

}  // namespace

VELMORA_API void TaskSetCallBack_GetCurTime(GetCurTimeFn fn) {
    std::lock_guard<std::mutex> lock(s_questLock);
    s_state.getCurTime = fn;
}

VELMORA_API void TaskSetCallBack_GetTimeZoneBias(GetTimeZoneBiasFn fn) {
    std::lock_guard<std::mutex> lock(s_questLock);
    s_state.getTimeZoneBias = fn;
}

VELMORA_API void TaskSetCallBack_NotifyServer(NotifyServerFn fn) {
    std::lock_guard<std::mutex> lock(s_questLock);
    s_state.notifyServer = fn;
}

// The player's quest lists; reads the current time and time-zone bias through the callbacks.
// 1 when the data was taken, 0 when the time callbacks are not set.
VELMORA_API int32_t task_InitInterface(const uint8_t* active, int32_t activeLen, const uint8_t* finished,
                                       int32_t finishedLen, const uint8_t* finishedTimes, int32_t finishedTimesLen,
                                       int32_t timestamp) {
    GetCurTimeFn getCurTime;
    GetTimeZoneBiasFn getBias;
    {
        std::lock_guard<std::mutex> lock(s_questLock);
        ++s_state.initCalls;
        s_state.active = Copy(active, activeLen);
        s_state.finished = Copy(finished, finishedLen);
        s_state.finishedTimes = Copy(finishedTimes, finishedTimesLen);
        s_state.timestamp = timestamp;
        getCurTime = s_state.getCurTime;
        getBias = s_state.getTimeZoneBias;
    }
    if (getCurTime == nullptr || getBias == nullptr) {
        Velmora::Log(kLogWarning, "task_InitInterface: the time callbacks are not set");
        return 0;
    }
    // The callbacks run outside the lock: they may call back into the library.
    const uint32_t now = getCurTime();
    const int32_t bias = getBias();
    std::lock_guard<std::mutex> lock(s_questLock);
    s_state.curTime = now;
    s_state.timeZoneBias = bias;
    return 1;
}

// A quest variable update from the server; answered with a notification of the same bytes.
VELMORA_API void task_OnServerNotify(const uint8_t* pBuf, int32_t sz) {
    NotifyServerFn notify;
    std::vector<uint8_t> data = Copy(pBuf, sz);
    {
        std::lock_guard<std::mutex> lock(s_questLock);
        ++s_state.serverNotifies;
        s_state.lastNotify = data;
        notify = s_state.notifyServer;
    }
    if (notify == nullptr) {
        Velmora::Log(kLogWarning, "task_OnServerNotify: the notify callback is not set");
        return;
    }
    notify(data.data(), static_cast<uint32_t>(data.size()));
}

// What the stand-in recorded, as one line of text:
// "init=<calls> active=<hex> finished=<hex> times=<hex> ts=<n> curtime=<n> bias=<n> notifies=<calls> last=<hex>".
// Writes up to cap - 1 characters and a terminating zero; returns the full length.
VELMORA_API int32_t exp_task_Describe(char* out, int32_t cap) {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(s_questLock);
        text = "init=" + std::to_string(s_state.initCalls) + " active=" + Hex(s_state.active) +
               " finished=" + Hex(s_state.finished) + " times=" + Hex(s_state.finishedTimes) +
               " ts=" + std::to_string(s_state.timestamp) + " curtime=" + std::to_string(s_state.curTime) +
               " bias=" + std::to_string(s_state.timeZoneBias) + " notifies=" + std::to_string(s_state.serverNotifies) +
               " last=" + Hex(s_state.lastNotify);
    }
    if (out != nullptr && cap > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(cap - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

// Forgets what was recorded and the callbacks (tests).
VELMORA_API void exp_task_Reset() {
    std::lock_guard<std::mutex> lock(s_questLock);
    s_state = QuestState{};
}
