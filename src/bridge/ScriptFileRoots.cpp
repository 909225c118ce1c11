#include "bridge/ScriptFileRoots.h"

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

std::string ScriptFileRoots::Resolve(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return path;  // the library refuses it with its own error
    if (path.find('\0') != std::string::npos) Refuse(path);
    const fs::path given(path);
    for (const fs::path& part : given) {
        if (part == "..") Refuse(path);
    }
    std::error_code ec;
    const fs::path full = (given.is_absolute() ? given : fs::current_path(ec) / given).lexically_normal();
    for (const std::string& rootText : Roots()) {
        const fs::path root = fs::absolute(rootText, ec).lexically_normal();
        const fs::path rel = full.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") continue;
        const std::string relText = rel == "." ? std::string() : rel.generic_string();
        fs::path joined;
        if (!System::IO::SafePath::TryJoin(root, relText, joined, System::IO::SafePath::Empty::Allow).empty()) {
            Refuse(path);
        }
        std::string out = joined.string();
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        return out;
    }
    Refuse(path);
}

}  // namespace LuaInterface
