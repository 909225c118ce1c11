#pragma once
// System::IO::DirectoryInfo: names one directory by its full path; making one touches nothing.

#include <string>

#include "system/Object.h"
#include "system/Ref.h"

namespace System::IO {

class DirectoryInfo : public System::Object {
    SYSTEM_TYPE(DirectoryInfo, System::Object, "System.IO.DirectoryInfo")
public:
    // Throws ArgumentException for an empty path.
    explicit DirectoryInfo(const std::string& path);

    const std::string& FullName() const { return m_fullName; }
    // The last component ("/" for the root).
    std::string Name() const;
    bool Exists() const;
    // None for the root.
    Ref<DirectoryInfo> Parent() const;
    std::string ToString() const override { return m_original; }

    // The absolute, lexically normal form of `path` (relative to the current directory).
    static std::string FullPath(const std::string& path);

private:
    std::string m_original;
    std::string m_fullName;
};

}  // namespace System::IO
