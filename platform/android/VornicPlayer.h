#pragma once
// The engine's Java player class: its static field "currentActivity" (the game's one activity, a
// VornicPlayerActivity) and the static method "gc", which asks the Java side to collect garbage
// (nothing to collect here; the calls are counted).

#include <atomic>
#include <string>

#include "android/AndroidJavaClass.h"
#include "android/VornicPlayerActivity.h"

class VornicPlayer {
public:
    static inline const std::string ClassName = "com.vornicengine.player.VornicPlayer";
    static inline const std::string& ActivityClassName = VornicPlayerActivity::ClassName;
    static AndroidJavaClass::ClassInfo Class();

    static Ref<AndroidJavaObject> CurrentActivity();
    static int32_t GcCount() { return s_gcCount.load(); }

private:
    static inline std::atomic<int32_t> s_gcCount{0};
};
