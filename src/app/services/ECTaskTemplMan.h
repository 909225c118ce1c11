#pragma once
// ECTaskTemplMan: the two entry points of the native quest code that receive the server's quest
// data. Byte arrays are passed as pointers to their first byte (null when empty), valid during the
// call. A missing entry point raises System::EntryPointNotFoundException.

#include <cstdint>

class ECTaskTemplMan {
public:
    static constexpr const char* DLL_NAME = "Velmora";

    static bool task_InitInterface(const uint8_t* activeList, int32_t activeLen, const uint8_t* finishedList,
                                   int32_t finishedLen, const uint8_t* finishedTimeList, int32_t finishedTimeLen,
                                   int32_t timestamp);
    static void task_OnServerNotify(const uint8_t* pBuf, int32_t sz);
};
