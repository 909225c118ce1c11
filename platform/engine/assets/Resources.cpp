/*
 * Finds a built-in resource by trying a fixed list of extensions under the resources folder, and
 * keeps loaded assets in one table keyed by instance id. Images and texts enter that table; a
 * .prefab is built into scene objects by BuildObject, which calls itself for the children, and is
 * not registered. Standard exceptions from reading or building are caught in Load, logged and
 * answered with null. UnloadUnusedAssets judges by reference count, so code that keeps its own Ref
 * keeps the asset from being freed there.
 */
#include "engine/assets/Resources.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOperation.h"
#include "engine/assets/TemplateSettingsNode.h"
#include "engine/core/GameObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "system/IO/SafePath.h"

namespace VornicEngine {
namespace {

namespace fs = std::filesystem;

// Deeper templates are refused rather than walked: no stored panel comes near it.
constexpr int kMaxTemplateDepth = 64;

std::vector<uint8_t> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw System::IO::IOException("cannot read " + file.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One object of a template and, below it, its children; `name` serves when the node has none.
// A 3-vector written as [x, y, z] of finite numbers.
Vector3 ReadVector3(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 3) throw System::FormatException(what + " is not [x, y, z]");
    Vector3 v;
    float* parts[3] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < 3; ++i) {
        // Tested before get<double>, which would throw the JSON library's own error for a text,
        // without saying which value was wrong.
        if (!value[i].is_number()) throw System::FormatException(what + " is not [x, y, z]");
        const double d = value[i].get<double>();
        if (!std::isfinite(d)) throw System::FormatException(what + " is not finite");
        *parts[i] = static_cast<float>(d);
    }
    return v;
}

// A component entry: its type name, or {"type": name, ...settings}, the settings read by the reader
// registered for that type (TemplateSettings).
void AddComponent(GameObject& go, const nlohmann::json& entry, const std::string& owner) {
    if (entry.is_string()) return AssetBundle::AddTemplateComponent(go, entry.get<std::string>());
    if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string()) {
        throw System::FormatException("a component of " + owner + " is neither a type name nor {\"type\": ...}");
    }
    const std::string type = entry.at("type").get<std::string>();
    // Added before its settings are applied, because a reader looks the component up on the
    // object.
    AssetBundle::AddTemplateComponent(go, type);
    const TemplateSettings::Node node{entry};
    TemplateSettings::Apply(go, type, TemplateSettings(node, type + " of " + owner));
}

Ref<GameObject> BuildObject(const nlohmann::json& node, const std::string& name, int depth) {
    // The root has depth 0, so 65 levels pass and the next is refused; this bounds the recursion
    // and with it the stack.
    if (depth > kMaxTemplateDepth) throw System::FormatException("template nested too deep");
    if (!node.is_object()) throw System::FormatException("a template object is not a JSON object");
    // A name that is not a text makes get throw here, before there is an object to clean up.
    const std::string ownName = node.contains("name") ? node.at("name").get<std::string>() : name;
    auto go = MakeRef<GameObject>(ownName);
    try {
        if (node.contains("children")) {
            const nlohmann::json& children = node.at("children");
            if (!children.is_array()) throw System::FormatException("\"children\" of " + ownName + " is not a list");
            for (const nlohmann::json& child : children) {
                BuildObject(child, "New Game Object", depth + 1)->transform()->SetParent(go->transform(), false);
            }
        }
        // Components by type name, as bundle templates name them, added once the children are in place.
        if (node.contains("components")) {
            const nlohmann::json& components = node.at("components");
            if (!components.is_array())
                throw System::FormatException("\"components\" of " + ownName + " is not a list");
            for (const nlohmann::json& component : components) AddComponent(*go, component, ownName);
        }
        if (node.contains("position")) {
            go->transform()->SetlocalPosition(ReadVector3(node.at("position"), "\"position\" of " + ownName));
        }
        if (node.contains("active")) go->SetActive(node.at("active").get<bool>());
    } catch (...) {
        // Each level destroys its own half-built object and passes the error up, so a fault in one
        // child gives up the whole template.
        Object::DestroyImmediate(go);
        throw;
    }
    return go;
}

Ref<Object> LoadTemplate(const fs::path& file, const std::string& name) {
    const std::vector<uint8_t> bytes = ReadWholeFile(file);
    const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end());
    return BuildObject(root, name, 0);
}

}  // namespace

Ref<Object> Resources::Load(std::string_view path) {
    const fs::path root = Application::resourcesPath();
    fs::path base;
    if (std::string refused = System::IO::SafePath::TryJoin(root, path, base); !refused.empty()) {
        Debug::LogWarning("Resources.Load: " + refused);
        return {};
    }
    const std::string name = base.filename().string();
    // The order decides between files of the same name: icon.png hides icon.jpg. A file that is
    // found but fails to load ends the search; later extensions are not tried.
    for (const char* extension : {".png", ".jpg", ".prefab", ".txt", ".xml", ".bytes"}) {
        std::error_code ec;
        fs::path candidate = base;
        // Appended, not replaced, so the path icon.v2 looks for icon.v2.png and not icon.png.
        candidate += extension;
        // symlink_status does not follow links, so even a dangling link counts as found and is
        // left to the check below.
        if (!fs::exists(fs::symlink_status(candidate, ec))) continue;
        // The name with its extension is the file that is read: checked again, so that a link under
        // that name cannot lead out of the folder.
        fs::path file;
        if (std::string refused = System::IO::SafePath::TryJoin(root, std::string(path) + extension, file);
            !refused.empty()) {
            Debug::LogWarning("Resources.Load: " + refused);
            return {};
        }
        // A folder of that name is passed over and the next extension is tried.
        if (!fs::is_regular_file(file, ec)) continue;
        try {
            if (std::string_view(extension) == ".prefab") return LoadTemplate(file, name);
            // The table is not searched by path, so each call reads the file again and two loads
            // of one path give two assets.
            const std::vector<uint8_t> bytes = ReadWholeFile(file);
            if (std::string_view(extension) != ".png" && std::string_view(extension) != ".jpg") {
                Ref<Object> text = MakeRef<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
                RegisterAsset(text);
                return text;
            }
            Ref<Object> texture = Texture2D::Decode(name, bytes);
            RegisterAsset(texture);
            return texture;
        } catch (const std::exception& e) {
            Debug::LogError("Resources.Load: " + file.string() + " cannot be loaded: " + e.what());
            return {};
        }
    }
    return {};
}

std::unordered_map<int32_t, Ref<Object>>& Resources::Table() {
    static std::unordered_map<int32_t, Ref<Object>> table;
    return table;
}

void Resources::RegisterAsset(const Ref<Object>& asset) {
    // Null is kept out, which UnloadUnusedAssets relies on when it calls through the entries.
    // Registering an asset again keeps a single entry.
    if (asset) Table()[asset->GetInstanceID()] = asset;
}

Ref<Object> Resources::FindAsset(int32_t instanceId) {
    auto& table = Table();
    auto it = table.find(instanceId);
    // An asset destroyed elsewhere stays in the table until it is swept or unloaded, so finding
    // its id is not enough.
    if (it == table.end() || !IsAlive(it->second)) return {};
    return it->second;
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto& table = Table();
    // Each pass can make more assets unused. If only a material holds a texture, pass one drops
    // the material, pass two finds the texture's count down to 1 and frees it, and pass three
    // finds nothing and ends the loop.
    for (bool freed = true; freed;) {
        freed = false;
        std::vector<Ref<Object>> unused;
        for (auto it = table.begin(); it != table.end();) {
            if (it->second->RefCount() == 1 || !IsAlive(it->second)) {
                // Moved out before anything is destroyed, so whatever DestroyImmediate sets off
                // cannot change the table under the iterator.
                unused.push_back(std::move(it->second));
                it = table.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& asset : unused) {
            if (IsAlive(asset)) Object::DestroyImmediate(asset);
            freed = true;
        }
    }
    // The freeing is already over; this operation is given no work and only offers callers
    // something to wait on.
    return MakeRef<FrameOperation>();
}

void Resources::UnloadAsset(Object* asset) {
    if (asset == nullptr) return;
    if (System::As<GameObject>(asset) != nullptr || System::As<Component>(asset) != nullptr) {
        throw System::ArgumentException(
            "UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components");
    }
    // The table may hold the last reference; without this one, the erase could delete the asset
    // before the next line uses it.
    const Ref<Object> held(asset);
    Table().erase(asset->GetInstanceID());
    if (IsAlive(asset)) Object::DestroyImmediate(asset);
}

// Counts entries, including destroyed assets that have not been swept out yet.
size_t Resources::LoadedAssetCount() { return Table().size(); }

}  // namespace VornicEngine
