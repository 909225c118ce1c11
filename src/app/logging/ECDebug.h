#pragma once
// Hands every engine log message that passes the level to the script function "OnVornicLog",
// keeping messages until the scripts can take them, and turns two key combinations into the script
// calls "ToggleDebugConsole" (left Shift + back quote) and "ToggleUI" (left Control + U). It only
// ever runs on the main thread: messages of other threads reach it at the next frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LogType.h"
#include "engine/MonoBehaviour.h"

class ECDebug : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECDebug, VornicEngine::MonoBehaviour, "ECDebug")
public:
    struct LogMessage {
        int32_t type = 0;
        std::string str;
    };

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

    static const std::vector<LogMessage>& SavedLog() { return ms_savedLog; }
    static void ClearSavedLog() { ms_savedLog.clear(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Calls a script global with no arguments when it is a function.
    static void CallGlobal(const char* name);

    static inline ECDebug* m_instance = nullptr;
    static inline std::vector<LogMessage> ms_savedLog;
    static inline bool s_delivering = false;
    int32_t m_chainId = 0;
    int32_t m_hookId = 0;
};
