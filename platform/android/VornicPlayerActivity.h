#pragma once
// com.vornicengine.player.VornicPlayerActivity: the game's one activity, reached through the
// player's static field "currentActivity". Its method "InitFinish" tells the Java side that the
// bootstrap has woken (on the phone it takes down the launch screen); here it is counted, since
// this machine has no launch screen to take down. "CancelWaitingFunc" (a name) ends a wait the
// Java side keeps for the scripts; here the names are recorded, since nothing waits.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "android/AndroidJavaObject.h"

class VornicPlayerActivity : public AndroidJavaObject {
    SYSTEM_TYPE(VornicPlayerActivity, AndroidJavaObject, "com.vornicengine.player.VornicPlayerActivity")
public:
    static inline const std::string ClassName = "com.vornicengine.player.VornicPlayerActivity";

    VornicPlayerActivity() : AndroidJavaObject(ClassName) {}

    // "InitFinish" with no arguments, "CancelWaitingFunc" with one string; any other method raises
    // java.lang.NoSuchMethodError.
    JavaValue Call(std::string_view method, const JavaArgs& args) override;

    // How often "InitFinish" was called in this process.
    static int32_t InitFinishCount() { return s_initFinishCount.load(); }
    // The names "CancelWaitingFunc" was called with, in order.
    static std::vector<std::string> CancelledWaitingFuncs();

private:
    static inline std::atomic<int32_t> s_initFinishCount{0};
    static inline std::mutex s_lock;
    static inline std::vector<std::string> s_cancelled;
};
