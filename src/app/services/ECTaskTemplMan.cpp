/*
 * Passes the server's quest data straight to the native quest code through two entries held for
 * the whole run. Pointers and lengths go through unchecked, so each length must match its buffer.
 */
#include "app/services/ECTaskTemplMan.h"

#include "system/NativeLibrary.h"

namespace {

NativeEntry<int32_t (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, const uint8_t*, int32_t, int32_t)>
    s_initInterface{"task_InitInterface"};
NativeEntry<void (*)(const uint8_t*, int32_t)> s_onServerNotify{"task_OnServerNotify"};

}  // namespace

bool ECTaskTemplMan::task_InitInterface(const uint8_t* activeList, int32_t activeLen, const uint8_t* finishedList,
                                        int32_t finishedLen, const uint8_t* finishedTimeList, int32_t finishedTimeLen,
                                        int32_t timestamp) {
    // The native result is an integer; any value but 0 counts as success.
    return s_initInterface(activeList, activeLen, finishedList, finishedLen, finishedTimeList, finishedTimeLen,
                           timestamp) != 0;
}

void ECTaskTemplMan::task_OnServerNotify(const uint8_t* pBuf, int32_t sz) { s_onServerNotify(pBuf, sz); }
