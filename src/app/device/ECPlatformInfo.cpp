/*
 * Asks Android's StatFs for block size and free blocks, and compares their product with a needed
 * size.
 */
#include "app/device/ECPlatformInfo.h"

#include "android/AndroidJavaObject.h"

int64_t ECPlatformInfo::getDiskFreeSpace(const std::string& path) {
    const Ref<AndroidJavaObject> statFs = AndroidJavaObject::New("android.os.StatFs", {path});
    const auto blockSize = std::get<int32_t>(statFs->Call("getBlockSize", {}));
    // Both counts are widened before multiplying: 4096 * 1000000 = 4096000000 would overflow 32
    // bits.
    const auto blocks = std::get<int32_t>(statFs->Call("getAvailableBlocks", {}));
    return static_cast<int64_t>(blockSize) * static_cast<int64_t>(blocks);
}

bool ECPlatformInfo::checkDiskFreeSpace(const std::string& path, uint64_t size) {
    const int64_t free = getDiskFreeSpace(path);
    return free < 0 || static_cast<uint64_t>(free) >= size;
}
