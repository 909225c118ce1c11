#pragma once
// Hands every engine log message that passes the level to the script function "OnVornicLog",
// keeping messages until the scripts can take them, and turns two key combinations into the script
// calls "ToggleDebugConsole" (left Shift + back quote) and "ToggleUI" (left Control + U). It only
// ever runs on the main thread: messages of other threads reach it at the next frame.
//
// The messages kept for the scripts are bounded (kMaxSavedMessages, kMaxSavedBytes): the newest are
// kept, the older ones dropped and counted, the first drop of the run is logged once as a warning,
// and the scripts get the count as a warning ahead of the kept messages when they take them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/LogType.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class ECDebug : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECDebug, VornicEngine::MonoBehaviour, "ECDebug")
    COMPONENT_COPY(ECDebug)
public:
    struct LogMessage {
        int32_t type = 0;
        std::string str;
    };

    static constexpr size_t kMaxSavedMessages = 1000;
    static constexpr size_t kMaxSavedBytes = 4u << 20;  // a longer single message is cut to this

    // The one component, made on a new object "ECDebug" when missing.
    static ECDebug* Instance();
    // Makes sure the component exists; throws "failed to initialize" when it cannot be made.
    static void init();

    // The log handler: level filter, pre-processing, then the text (and, except for messages and
    // warnings, the stack trace as a second message of the same kind) to the scripts.
    void ProcessExceptionReport(const std::string& condition, const std::string& stackTrace,
                                VornicEngine::LogType type);
    // Delivers the saved messages and then this one, or saves it while the scripts cannot take it.
    static void Log(int32_t type, const std::string& str);
    // Calls "OnVornicLog"(type, str); false when the VM or the function is missing.
    static bool RawLog(int32_t type, const std::string& str);
    static void SaveLog(int32_t type, const std::string& str);

    static const std::deque<LogMessage>& SavedLog() { return ms_savedLog; }
    // Messages dropped from the saved ones since the scripts last took them.
    static int64_t DroppedLogCount() { return ms_droppedLog; }
    static void ClearSavedLog();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Calls a script global with no arguments when it is a function.
    static void CallGlobal(const char* name);

    static inline ECDebug* m_instance = nullptr;
    // Hands the count of dropped messages to the scripts as a warning; false when they cannot take it.
    static bool DeliverDroppedCount();

    static inline std::deque<LogMessage> ms_savedLog;
    static inline size_t ms_savedBytes = 0;
    static inline int64_t ms_droppedLog = 0;
    static inline bool ms_warnedDrop = false;
    static inline bool s_delivering = false;
    // The log handlers registered for this component; a copy registers its own when it wakes.
    VornicEngine::NotCopied<int32_t> m_chainId{0};
    VornicEngine::NotCopied<int32_t> m_hookId{0};
};
