#pragma once
// EntryPointParam: read-through of the bootstrap's resolved paths for the update code. Both are
// empty while there is no bootstrap.
#include <string>

class EntryPointParam {
public:
    static std::string AssetsPath();
    static std::string BackupAssetsPath();
};
