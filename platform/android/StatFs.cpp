/*
 * Asks statvfs once, in the constructor, and answers later calls from the two stored numbers, so a
 * new object is needed to see a change in free space.
 */
#include "android/StatFs.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

AndroidJavaClass::ClassInfo StatFs::Class() {
    AndroidJavaClass::ClassInfo info;
    info.constructor = [](const JavaArgs& args) -> Ref<AndroidJavaObject> {
        return MakeRef<StatFs>(Arg<std::string>(args, 0, "StatFs(String)"));
    };
    return info;
}

StatFs::StatFs(const std::string& path) : AndroidJavaObject(ClassName) {
    struct statvfs fs {};
    if (::statvfs(path.c_str(), &fs) != 0) {
        throw AndroidJavaException("java.lang.IllegalArgumentException: Invalid path: " + path + " (" +
                                   std::strerror(errno) + ")");
    }
    // The Java API hands out 32-bit ints: keep their wrap-around.
    m_blockSize = static_cast<int32_t>(static_cast<uint32_t>(fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize));
    // Three billion free blocks, for example, come out as -1294967296. The count is in units of
    // f_frsize, which is why the block size prefers that field.
    m_availableBlocks = static_cast<int32_t>(static_cast<uint32_t>(fs.f_bavail));
}

JavaValue StatFs::Call(std::string_view method, const JavaArgs& /*args*/) {
    if (method == "getBlockSize") return m_blockSize;
    if (method == "getAvailableBlocks") return m_availableBlocks;
    // No return follows, so NoSuchMethod must leave by an exception.
    NoSuchMethod(method);
}
