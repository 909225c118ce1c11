/*
 * Turns a path from a script into an absolute one inside a permitted root folder, or throws.
 * Resolve and ResolveFile both go through ResolveFrom, which checks the text of the path, finds
 * the root that contains it and lets SafePath join the two. ResolveFile then also looks at what
 * stands on disk. The assets path is shared state under a mutex, and the roots are gathered afresh
 * for each call.
 */
#include "bridge/ScriptFileRoots.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "system/Exception.h"
#include "system/IO/SafePath.h"

namespace LuaInterface {
namespace {

std::mutex s_lock;
std::string s_assetsPath;

[[noreturn]] void Refuse(const std::string& path) {
    throw System::UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
}

}  // namespace

void ScriptFileRoots::SetAssetsPath(std::string path) {
    std::lock_guard guard(s_lock);
    s_assetsPath = std::move(path);
}

// Returns a copy, so the caller's string does not depend on the lock once it is released.
std::string ScriptFileRoots::AssetsPath() {
    std::lock_guard guard(s_lock);
    return s_assetsPath;
}

std::vector<std::string> ScriptFileRoots::Roots() {
    std::vector<std::string> roots;
    {
        std::lock_guard guard(s_lock);
        if (!s_assetsPath.empty()) roots.push_back(s_assetsPath);
    }
    for (const std::string* p :
         {&VornicEngine::Application::persistentDataPath(), &VornicEngine::Application::temporaryCachePath()}) {
        if (!p->empty()) roots.push_back(*p);
    }
    return roots;
}

// If the current directory cannot be read, the base is empty and ResolveFrom refuses a relative
// path.
std::string ScriptFileRoots::Resolve(const std::string& path) {
    std::error_code ec;
    return ResolveFrom(std::filesystem::current_path(ec).string(), path);
}

std::string ScriptFileRoots::ResolveFile(const std::string& base, const std::string& path) {
    const std::string inside = ResolveFrom(base, path);
    struct stat info {};
    // lstat describes a link itself rather than its target, which is how a link is told from a
    // regular file. When lstat fails, as for a file not yet created, the path is returned
    // unchanged.
    if (inside.empty() || ::lstat(inside.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return inside;
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISLNK(info.st_mode)                          ? "a symbolic link"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISFIFO(info.st_mode)                         ? "a pipe"
                                                                        : "not a regular file";
    throw System::UnauthorizedAccessException("Access to the path '" + path + "' is denied: it is " + kind + ".");
}

std::string ScriptFileRoots::ResolveFrom(const std::string& base, const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return path;  // the library refuses it with its own error
    if (path.find('\0') != std::string::npos) Refuse(path);
    const fs::path given(path);
    // The parts are checked before lexically_normal, which would fold "a/../b" into "b" and hide
    // the "..".
    for (const fs::path& part : given) {
        if (part == "..") Refuse(path);
    }
    if (!given.is_absolute() && base.empty()) Refuse(path);
    std::error_code ec;
    const fs::path full = (given.is_absolute() ? given : fs::absolute(base, ec) / given).lexically_normal();
    for (const std::string& rootText : Roots()) {
        const fs::path root = fs::absolute(rootText, ec).lexically_normal();
        const fs::path rel = full.lexically_relative(root);
        // The comparison goes by whole components: with root "/data", "/data/x/y.lua" gives
        // "x/y.lua", while "/data2/x" gives "../data2/x" and the next root is tried.
        if (rel.empty() || *rel.begin() == "..") continue;
        const std::string relText = rel == "." ? std::string() : rel.generic_string();
        fs::path joined;
        // A non-empty result from TryJoin is a refusal, and it ends the search without trying the
        // remaining roots.
        if (!System::IO::SafePath::TryJoin(root, relText, joined, System::IO::SafePath::Empty::Allow).empty()) {
            Refuse(path);
        }
        // With a trailing slash lstat would follow a link, so the slashes are cut; a lone "/"
        // stays.
        std::string out = joined.string();
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        return out;
    }
    Refuse(path);
}

}  // namespace LuaInterface
