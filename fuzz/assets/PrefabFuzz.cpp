// Any bytes as a scene-object template ("<name>.prefab" under the resources folder) through the
// engine's Resources.Load: a tree of live objects or null with an error logged; a refused template
// leaves no object in the scene, and destroying an accepted one leaves the scene as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

namespace fs = std::filesystem;

// A resources folder of this process's own, made once.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("gc_fuzz_prefab_" + std::to_string(getpid()));
        fs::create_directories(f);
        VornicEngine::Application::SetresourcesPath(f.string());
        VornicEngine::Debug::SetEchoToStandardError(false);
        return f;
    }();
    return folder;
}

int64_t CountTree(VornicEngine::Transform* t) {
    int64_t n = 1;
    for (int32_t i = 0; i < t->childCount(); ++i) n += CountTree(t->GetChild(i));
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = Folder() / "fuzz.prefab";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    VornicEngine::Scene* scene = VornicEngine::SceneManager::GetActiveScene();
    const int32_t before = scene != nullptr ? scene->rootCount() : 0;
    Ref<VornicEngine::Object> loaded = VornicEngine::Resources::Load("fuzz");
    if (loaded) {
        auto* root = dynamic_cast<VornicEngine::GameObject*>(loaded.Get());
        if (root == nullptr || !VornicEngine::IsAlive(root)) std::abort();
        if (CountTree(root->transform()) < 1) std::abort();
        VornicEngine::Object::DestroyImmediate(root);
    }
    loaded = Ref<VornicEngine::Object>();
    if ((scene != nullptr ? scene->rootCount() : 0) != before) std::abort();
    return 0;
}
