#pragma once
// com.halvo.copyassetdirectory.CopyAssetDirectory: copies a directory of the application's packaged
// assets (here: the streaming-assets directory) to a directory on the device, as a real recursive
// copy that replaces existing files. The source is joined under the assets root by the safe path
// join, so it cannot leave it.

#include <cstdint>
#include <string>

#include "android/AndroidJavaClass.h"

class CopyAssetDirectory {
public:
    static inline const std::string ClassName = "com.halvo.copyassetdirectory.CopyAssetDirectory";
    static AndroidJavaClass::ClassInfo Class();

    // execute(activity, sourceDir, destDir, title). Throws java.io.IOException naming what failed.
    static void execute(const Ref<AndroidJavaObject>& activity, const std::string& sourceDir,
                        const std::string& destDir, const std::string& title);
    // Files copied by the last execute.
    static int32_t LastCopiedFiles() { return s_lastCopied; }

private:
    static inline int32_t s_lastCopied = 0;
};
