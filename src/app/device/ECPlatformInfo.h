#pragma once
// Free disk space through the Android file-system statistics.

#include <cstdint>
#include <string>

class ECPlatformInfo {
public:
    // Block size times available blocks of the file system holding `path`. Throws
    // AndroidJavaException naming the path when it cannot be examined.
    static int64_t getDiskFreeSpace(const std::string& path);
    // True when the free space, as an unsigned number, is at least `size`, or when it is negative
    // (the Java side's 32-bit counts wrapped: more space than they can tell).
    static bool checkDiskFreeSpace(const std::string& path, uint64_t size);
};
