#pragma once
// com.vornicengine.player.VornicPlayerActivity: the game's one activity, reached through the
// player's static field "currentActivity". Its method "InitFinish" tells the Java side that the
// bootstrap has woken (on the phone it takes down the launch screen); here it is counted, since
// this machine has no launch screen to take down.

#include <atomic>
#include <cstdint>
#include <string>

#include "android/AndroidJavaObject.h"

class VornicPlayerActivity : public AndroidJavaObject {
    SYSTEM_TYPE(VornicPlayerActivity, AndroidJavaObject, "com.vornicengine.player.VornicPlayerActivity")
public:
    static inline const std::string ClassName = "com.vornicengine.player.VornicPlayerActivity";

    VornicPlayerActivity() : AndroidJavaObject(ClassName) {}

    // "InitFinish" with no arguments; any other method raises java.lang.NoSuchMethodError.
    JavaValue Call(std::string_view method, const JavaArgs& args) override;

    // How often "InitFinish" was called in this process.
    static int32_t InitFinishCount() { return s_initFinishCount.load(); }

private:
    static inline std::atomic<int32_t> s_initFinishCount{0};
};
