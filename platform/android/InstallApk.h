#pragma once
// com.trevane.vx2k.InstallApk: the installer class the installer launcher hands a downloaded
// package to. Its static "install"(path) would start the system's package installer; on this
// machine no installer is ever started: the call is logged and recorded, nothing else happens.

#include <string>
#include <vector>

#include "android/AndroidJavaClass.h"

class InstallApk {
public:
    static inline const std::string ClassName = "com.trevane.vx2k.InstallApk";
    static AndroidJavaClass::ClassInfo Class();

    // The packages "install" was given, in order (tests read them).
    static std::vector<std::string> Installed();
    static void Clear();
};
