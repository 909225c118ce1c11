/*
 * Opens a bundle container from memory or a file and makes engine objects from its entries on
 * demand. The loaders share Create, which reads, parses, and on failure logs a warning and returns
 * a null Ref. The bundle keeps the parsed entries in m_container and, at the same index in m_made,
 * a weak reference to the object last made from each. Make reuses that object while it is alive
 * and otherwise builds another. Templates get their components by name through AddNamedComponent.
 * Unload clears both lists, after which the bundle yields no assets.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {

namespace {

// A function-local static exists from its first use, so types can be registered from other static
// initializers whatever order they run in.
std::map<std::string, AssetBundle::ComponentFactory>& Factories() {
    static std::map<std::string, AssetBundle::ComponentFactory> factories;
    return factories;
}

// The container bytes at `offset` of the file, exactly as long as the container says. The size its
// header claims is checked against what the file holds after the offset before anything is read.
std::vector<uint8_t> ReadContainer(const std::string& path, uint64_t offset) {
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw System::IO::IOException("cannot open " + path);
    const std::streamoff end = in.tellg();
    if (end < 0) throw System::IO::IOException("cannot tell the size of " + path);
    const auto fileSize = static_cast<uint64_t>(end);
    // The offset is tested first because the subtraction is unsigned: offset 120 in a file of 100
    // bytes would wrap to a huge number and pass the second test.
    if (offset > fileSize || fileSize - offset < BundleContainer::kHeaderSize) {
        throw System::FormatException("no bundle container at offset " + std::to_string(offset) + " of " + path);
    }
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<uint8_t> bytes(BundleContainer::kHeaderSize);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw System::FormatException("no bundle container at offset " + std::to_string(offset) + " of " + path);
    }
    const uint64_t total = BundleContainer::TotalSize(bytes);
    if (total > fileSize - offset) {
        throw System::FormatException("bundle container claims " + std::to_string(total) + " bytes, but " + path +
                                      " holds " + std::to_string(fileSize - offset) + " after offset " +
                                      std::to_string(offset));
    }
    bytes.resize(static_cast<size_t>(total));
    // The stream already stands just past the header, so the rest is read in behind the header
    // bytes kept at the front.
    if (!in.read(reinterpret_cast<char*>(bytes.data()) + BundleContainer::kHeaderSize,
                 static_cast<std::streamsize>(total - BundleContainer::kHeaderSize))) {
        throw System::FormatException("bundle container cut short in " + path);
    }
    return bytes;
}

// The reading comes in as a function so that it runs inside the try, and a failed read ends in the
// same warning and null Ref as a failed parse.
Ref<AssetBundle> Create(const std::function<std::vector<uint8_t>()>& read, const std::string& what) {
    try {
        return MakeRef<AssetBundle>(BundleContainer::Parse(read()));
    } catch (const std::exception& e) {
        Debug::LogWarning("AssetBundle: cannot create from " + what + ": " + e.what());
        return {};
    }
}

// The component class a template names: by full name, else by a short name that only one class has.
const System::Type* ComponentTypeNamed(const std::string& typeName) {
    const System::Type* type = System::Type::FindByFullName(typeName);
    if (type == nullptr) {
        const auto byShortName = System::Type::FindByShortName(typeName);
        // A short name shared by several classes is refused rather than settled by picking one of
        // them.
        if (byShortName.size() > 1) {
            throw System::FormatException("component type " + typeName + " names " +
                                          std::to_string(byShortName.size()) + " classes");
        }
        if (!byShortName.empty()) type = byShortName.front();
    }
    // A class that is no component, or cannot be created, is answered like an unknown name;
    // AddNamedComponent turns the null into its error.
    if (type == nullptr || !type->IsSubclassOf(Component::StaticType()) || !type->CanCreate()) return nullptr;
    return type;
}

// Whether a name (full, or a short name only one class has) stands for the rectangle transform. It
// is no component added beside the others: an object is made with one in place of its plain
// transform, as the engine makes a layout element.
bool NamesRectTransform(const std::string& typeName) {
    const System::Type* type = System::Type::FindByFullName(typeName);
    if (type == nullptr) {
        const auto byShortName = System::Type::FindByShortName(typeName);
        // An ambiguous short name does not throw here. It just answers false, and the error is
        // left to ComponentTypeNamed when the component is added.
        if (byShortName.size() == 1) type = byShortName.front();
    }
    return type == &RectTransform::StaticType();
}

void AddNamedComponent(GameObject& go, const std::string& typeName) {
    // A registered factory wins over the type lookup, even when the name is also that of a class.
    if (auto it = Factories().find(typeName); it != Factories().end()) {
        it->second(go);
        return;
    }
    if (NamesRectTransform(typeName)) {
        // A template that names it is made with one; any other object's Transform gives way to it.
        go.AddComponent(RectTransform::StaticType());
        return;
    }
    const System::Type* type = ComponentTypeNamed(typeName);
    // An object that gives back no component is reported with the same message as a name that was
    // not found.
    if (type == nullptr || go.AddComponent(*type) == nullptr) {
        throw System::FormatException("unknown component type " + typeName);
    }
}

}  // namespace

void AssetBundle::AddTemplateComponent(GameObject& go, const std::string& typeName) { AddNamedComponent(go, typeName); }

void AssetBundle::RegisterComponentType(const std::string& typeName, ComponentFactory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[typeName] = std::move(factory);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes) {
    // The bytes are copied within this call, so the caller's buffer need not outlive it.
    return Create([bytes] { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }, "memory");
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    return Create([&] { return ReadContainer(path, offset); }, path);
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes) {
    // The request's function owns the bytes, so it does not depend on the caller's buffer whenever
    // it runs.
    return MakeRef<AssetBundleCreateRequest>([bytes = std::move(bytes)] { return LoadFromMemory(bytes); });
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path, uint64_t offset) {
    return MakeRef<AssetBundleCreateRequest>([path = std::move(path), offset] { return LoadFromFile(path, offset); });
}

// m_made gets one empty slot for each entry. Its size is read from m_container, so the class has
// to declare m_container first.
AssetBundle::AssetBundle(BundleContainer container)
    : m_container(std::move(container)), m_made(m_container.entries.size()) {
    ++s_loadedCount;
}

AssetBundle::~AssetBundle() {
    // Unload has already lowered the count, so each bundle is subtracted once, by whichever of the
    // two comes first.
    if (!m_unloaded) --s_loadedCount;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (m_unloaded) return names;
    for (const auto& entry : m_container.entries) names.push_back(entry.name);
    return names;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
    std::vector<Ref<Object>> assets;
    if (m_unloaded) {
        Debug::LogError("AssetBundle: load from an unloaded bundle " + name());
        return assets;
    }
    for (size_t i = 0; i < m_container.entries.size(); ++i) {
        // An entry that cannot be made is logged by Make and left out, so positions in the result
        // need not match those in GetAllAssetNames.
        if (Ref<Object> asset = Make(i)) assets.push_back(std::move(asset));
    }
    return assets;
}

Ref<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    // The Ref held by the request's function keeps the bundle alive until that function is gone.
    // If the bundle is unloaded before it runs, the result is an empty list and a logged error.
    Ref<AssetBundle> self(this);
    return MakeRef<AssetBundleRequest>([self] { return self->LoadAllAssets(); });
}

// The name must match exactly, and the first entry bearing it wins; a later duplicate is reached
// only through LoadAllAssets. An unloaded bundle gives null here without a log line.
Ref<Object> AssetBundle::LoadAsset(const std::string& assetName) {
    if (m_unloaded) return {};
    for (size_t i = 0; i < m_container.entries.size(); ++i) {
        if (m_container.entries[i].name == assetName) return Make(i);
    }
    return {};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (m_unloaded) return;
    if (unloadAllLoadedObjects) {
        for (const WeakReference& made : m_made) {
            // Target gives nothing for an entry that was never made or whose object is gone, so
            // only live objects are destroyed. When the flag is false they live on, and the bundle
            // merely forgets them.
            if (Ref<Object> asset = made.Target()) Object::DestroyImmediate(asset);
        }
    }
    m_unloaded = true;
    --s_loadedCount;
    m_container.entries.clear();
    m_made.clear();
}

// The index must lie within m_container.entries, which also keeps it within m_made. Two loads of
// one entry give the same object as long as the first is still alive.
Ref<Object> AssetBundle::Make(size_t index) {
    if (Ref<Object> alive = m_made[index].Target()) return alive;
    const BundleContainer::Entry& entry = m_container.entries[index];
    Ref<Object> asset;
    try {
        switch (entry.kind) {
            case BundleContainer::Kind::Text:
                asset = MakeRef<TextAsset>(entry.name, std::string(entry.data.begin(), entry.data.end()));
                break;
            case BundleContainer::Kind::Texture:
                asset = Texture2D::Decode(entry.name, entry.data);
                break;
            case BundleContainer::Kind::Material: {
                // The shader name first, then the texture slots.
                auto texts = BundleContainer::UnpackTexts(entry.data);
                if (texts.empty()) throw System::FormatException("material without a shader");
                std::string shader = texts.front();
                texts.erase(texts.begin());
                asset = MakeRef<Material>(entry.name, std::move(shader), texts);
                break;
            }
            case BundleContainer::Kind::AudioClip: {
                auto n = BundleContainer::UnpackNumbers(entry.data, 3);
                asset = MakeRef<AudioClip>(entry.name, static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1]),
                                           static_cast<int32_t>(n[2]));
                break;
            }
            case BundleContainer::Kind::GameObject: {
                // A template stays inactive: it is a source to copy, not a live scene object. One
                // that names the rectangle transform is made with it in place of the plain one.
                const std::vector<std::string> types = BundleContainer::UnpackTexts(entry.data);
                const bool rect = std::any_of(types.begin(), types.end(), NamesRectTransform);
                auto go = rect ? MakeRef<GameObject>(entry.name, WithRectTransform{}) : MakeRef<GameObject>(entry.name);
                // Done before the components are added, so each of them joins an object already
                // marked as a template.
                go->MakeTemplate();
                // One name that cannot be added throws out of the loop, and the whole template is
                // given up instead of being returned with some components absent.
                for (const std::string& type : types) AddNamedComponent(*go, type);
                asset = go;
                break;
            }
            case BundleContainer::Kind::AudioMixer:
                asset = MakeRef<AudioMixer>(entry.name, BundleContainer::UnpackTexts(entry.data));
                break;
            case BundleContainer::Kind::TerrainData:
                asset = TerrainData::Decode(entry.name, entry.data);
                break;
        }
    } catch (const std::exception& e) {
        Debug::LogError("AssetBundle: asset " + entry.name + " cannot be made: " + e.what());
        return {};
    }
    Resources::RegisterAsset(asset);
    // Recorded only on success, so a failed entry is tried again at the next load. The reference
    // is weak, so m_made alone does not keep the asset alive.
    m_made[index] = WeakReference(asset.Get());
    return asset;
}

}  // namespace VornicEngine
