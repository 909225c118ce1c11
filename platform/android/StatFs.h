#pragma once
// android.os.StatFs: the file system's block size and free blocks for a path, from statvfs. As on
// the Java side the counts are 32-bit, so a very large free space wraps to a negative count.

#include <cstdint>
#include <string>

#include "android/AndroidJavaClass.h"

class StatFs : public AndroidJavaObject {
    SYSTEM_TYPE(StatFs, AndroidJavaObject, "android.os.StatFs")
public:
    static inline const std::string ClassName = "android.os.StatFs";
    static AndroidJavaClass::ClassInfo Class();

    // Throws java.lang.IllegalArgumentException naming the path when statvfs fails.
    explicit StatFs(const std::string& path);

    int32_t getBlockSize() const { return m_blockSize; }
    int32_t getAvailableBlocks() const { return m_availableBlocks; }

    JavaValue Call(std::string_view method, const JavaArgs& args) override;

private:
    int32_t m_blockSize = 0;
    int32_t m_availableBlocks = 0;
};
