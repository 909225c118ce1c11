/*
 * Finds atlases, bitmap fonts and dynamic fonts by what names them, and keeps each for the next
 * caller in one state shared by the whole program. Atlas and Font go through Find, which remembers
 * failures, to Load, which remembers templates and hangs them under the root object. Loading can
 * come back here, because a template's settings may name another atlas or font.
 */
#include "ui/toolkit/templates/UISharedAssets.h"

#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/UIFont.h"

using VornicEngine::GameObject;

namespace {

// The keys of loaded and refused include the resources folder, while loading holds the bare path
// for the length of one load.
struct Shared {
    Ref<GameObject> root;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded;
    std::set<std::string, std::less<>> refused;
    std::set<std::string, std::less<>> loading;
    // The dynamic fonts by families and size.
    std::map<std::pair<std::vector<std::string>, int32_t>, Ref<VornicEngine::Font>> fonts;
};

// Allocated once and never deleted, so its references are not released during the program's exit.
Shared& State() {
    static Shared* s_state = new Shared();
    return *s_state;
}

// Makes the root again if something destroyed it since the last call.
GameObject* Root() {
    Shared& s = State();
    if (!VornicEngine::IsAlive(s.root)) {
        s.root = MakeRef<GameObject>("Fesk Shared Assets");
        VornicEngine::Object::DontDestroyOnLoad(s.root.Get());
    }
    return s.root.Get();
}

// Leaves the path out of the set of templates being loaded, whatever way the load ends.
struct LoadingMark {
    // Nested loads add and remove other paths meanwhile; a set's iterators survive that, so the
    // destructor erases exactly its own entry.
    explicit LoadingMark(std::string_view path) : at(State().loading.emplace(path).first) {}
    ~LoadingMark() { State().loading.erase(at); }
    std::set<std::string, std::less<>>::iterator at;
};

// The resources folder and the path: the same path in another folder is another template.
std::string Key(std::string_view path) { return VornicEngine::Application::resourcesPath() + "\n" + std::string(path); }

}  // namespace

GameObject* UISharedAssets::Load(std::string_view path) {
    Shared& s = State();
    if (auto it = s.loaded.find(Key(path)); it != s.loaded.end()) {
        // An entry whose object was destroyed is dropped and the template loaded afresh.
        if (VornicEngine::IsAlive(it->second)) return it->second.Get();
        s.loaded.erase(it);
    }
    // Without this check, an atlas whose settings name its own path would recurse without end.
    if (s.loading.contains(path)) {
        throw System::FormatException("the resource " + std::string(path) + " names itself while it loads");
    }
    Ref<GameObject> go;
    {
        const LoadingMark mark(path);
        go = VornicEngine::Resources::Load<GameObject>(path);
    }
    if (!go) return nullptr;
    go->transform()->SetParent(Root()->transform(), false);
    s.loaded.emplace(Key(path), go);
    return go.Get();
}

// An exception from Load passes through before the path is marked refused, so a later call tries
// again; a null result is refused until Clear.
template <class T>
T* UISharedAssets::Find(std::string_view path, const char* kind) {
    // Refused per kind: a font's path is no atlas, and still a font.
    const std::string key = std::string(kind) + ":" + Key(path);
    if (State().refused.contains(key)) return nullptr;
    GameObject* go = Load(path);
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (found == nullptr) {
        State().refused.emplace(key);
        VornicEngine::Debug::LogWarning("UI: no " + std::string(kind) + " at the resource path " + std::string(path));
    }
    return found;
}

UIAtlas* UISharedAssets::Atlas(std::string_view path) { return Find<UIAtlas>(path, "atlas"); }

UIFont* UISharedAssets::Font(std::string_view path) { return Find<UIFont>(path, "font"); }

VornicEngine::Font* UISharedAssets::DynamicFont(const std::vector<std::string>& families, int32_t size) {
    Shared& s = State();
    // The order of the families is part of the key: A, B and B, A are two fonts.
    auto key = std::make_pair(families, size);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) {
        if (VornicEngine::IsAlive(it->second)) return it->second.Get();
        s.fonts.erase(it);
    }
    Ref<VornicEngine::Font> font = VornicEngine::Font::CreateDynamicFontFromOSFont(families, size);
    if (!font) return nullptr;
    return s.fonts.emplace(std::move(key), std::move(font)).first->second.Get();
}

// The set of loading paths is left alone, since a LoadingMark still in use erases through its
// iterator.
void UISharedAssets::Clear() {
    Shared& s = State();
    s.fonts.clear();
    if (VornicEngine::IsAlive(s.root)) VornicEngine::Object::DestroyImmediate(s.root.Get());
    s.root = Ref<GameObject>();
    s.loaded.clear();
    s.refused.clear();
}
