#pragma once
// ScriptFileRoots: the folders the scripts may reach, through the file bindings and the GameUtil
// library. Scripts arrive with downloaded resource patches, so every path a script hands over for
// opening, writing or deleting a file is resolved here first: the assets
// path, the persistent data path and the temporary cache path are the roots; a path is taken relative
// to the current directory when it is not absolute, must not hold a ".." component or a NUL byte,
// must lie in one of the roots, and may not lead out of it through a symbolic link (the safe join's
// rules). Anything else raises UnauthorizedAccessException naming the path.

#include <string>
#include <vector>

namespace LuaInterface {

class ScriptFileRoots {
public:
    // The writable game data folder, set by the start-up once it knows it; empty until then.
    static void SetAssetsPath(std::string path);
    // The assets path as set (empty before).
    static std::string AssetsPath();
    // The roots in force: the assets path (when set), VornicEngine::Application's persistent data path
    // and temporary cache path (when set).
    static std::vector<std::string> Roots();
    // The path to use in place of `path`, a relative one taken from the current directory (the
    // language library's file classes); throws System::UnauthorizedAccessException.
    static std::string Resolve(const std::string& path);
    // The same with a relative path taken under `base` (the GameUtil library's functions take theirs
    // under the assets path); with no base set a relative path is refused.
    static std::string ResolveFrom(const std::string& base, const std::string& path);
    // ResolveFrom for a path the library opens, writes or deletes: besides the roots rule, what stands
    // at the path must be a regular file (or nothing yet): a folder, device, pipe or socket is refused,
    // as is a link as the last component (it would be followed).
    static std::string ResolveFile(const std::string& base, const std::string& path);
};

}  // namespace LuaInterface
