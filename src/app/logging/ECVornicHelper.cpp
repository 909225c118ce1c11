/*
 * Looks up objects in the scene tree, shares the engine's log event among several handlers, and
 * builds static batches and alpha textures. A failed lookup gives null, which the RequireChild
 * forms turn into an exception. Log handlers sit in one list held at file level; registering or
 * unregistering edits the list and then reinstalls it as a single engine handler. That shared
 * state has no lock, so calls must stay on one thread.
 */
#include "app/logging/ECVornicHelper.h"

#include <algorithm>
#include <utility>

#include "content/NoBatchingComponent.h"
#include "engine/core/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatchingUtility.h"
#include "system/Format.h"

using VornicEngine::Color32;
using VornicEngine::GameObject;
using VornicEngine::LogType;
using VornicEngine::MeshRenderer;
using VornicEngine::Texture2D;
using VornicEngine::TextureFormat;
using VornicEngine::Transform;

namespace {

struct ChainEntry {
    ECVornicHelper::LogCallbackId id;
    ECVornicHelper::LogCallback handler;
};

std::vector<ChainEntry>& LogCallBackChain() {
    static std::vector<ChainEntry> s_chain;
    return s_chain;
}

// Raised before use, so the first handle is 1 and 0 stays free to mean no handler.
ECVornicHelper::LogCallbackId s_lastId = 0;
int32_t s_installedHandler = 0;

// Searches depth first, testing the object itself before its children, and stops at the first
// match. With children A and B in that order, a match deep under A wins over B itself. `found` is
// written on success alone.
bool FindRecursively(GameObject* obj, const std::string& name, GameObject*& found) {
    if (obj->name() == name) {
        found = obj;
        return true;
    }
    Transform* t = obj->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        if (FindRecursively(t->GetChild(i)->gameObject(), name, found)) return true;
    }
    return false;
}

}  // namespace

// The casts make the channels integers for the formatter rather than characters. (255, 128, 0)
// gives "ff8000"; alpha is left out.
std::string ECVornicHelper::RGBHexString(const VornicEngine::Color32& color) {
    return System::Format::String("{0:x02}{1:x02}{2:x02}", static_cast<int32_t>(color.r), static_cast<int32_t>(color.g),
                                  static_cast<int32_t>(color.b));
}

std::string ECVornicHelper::ObjectText(const GameObject* obj) { return obj != nullptr ? obj->ToString() : "null"; }

GameObject* ECVornicHelper::FindChild(const GameObject* obj, const std::string& name) {
    if (obj == nullptr) return nullptr;
    Transform* child = obj->transform()->Find(name);
    return child != nullptr ? child->gameObject() : nullptr;
}

// Each name is looked up under the previous hit, so {"A", "B"} means B under A. An empty list
// gives back `obj` itself.
GameObject* ECVornicHelper::FindChild(GameObject* obj, const std::vector<std::string>& childNames) {
    GameObject* current = obj;
    for (const std::string& name : childNames) {
        current = FindChild(current, name);
        if (current == nullptr) return nullptr;
    }
    return current;
}

GameObject* ECVornicHelper::FindChildRecursively(GameObject* obj, const std::string& name) {
    GameObject* found = nullptr;
    if (obj != nullptr) FindRecursively(obj, name, found);
    return found;
}

// `child` is overwritten before the check, so it is null when this throws; the component forms in
// the header leave the caller's pointer as it was.
void ECVornicHelper::RequireChild(GameObject* obj, GameObject*& child, const std::string& name) {
    child = FindChild(obj, name);
    if (child == nullptr) throw System::Exception("Child with name " + name + " not found in " + ObjectText(obj));
}

void ECVornicHelper::RequireChild(GameObject* obj, GameObject*& child, const std::vector<std::string>& childNames) {
    child = FindChild(obj, childNames);
    if (child == nullptr) throw System::Exception("Child not found in " + ObjectText(obj));
}

ECVornicHelper::LogCallbackId ECVornicHelper::RegisterLogCallback(LogCallback handler) {
    const LogCallbackId id = ++s_lastId;
    LogCallBackChain().push_back({id, std::move(handler)});
    RefreshApplicationLogCallback();
    return id;
}

void ECVornicHelper::UnregisterLogCallback(LogCallbackId handler) {
    auto& chain = LogCallBackChain();
    chain.erase(std::remove_if(chain.begin(), chain.end(), [handler](const ChainEntry& e) { return e.id == handler; }),
                chain.end());
    RefreshApplicationLogCallback();
}

void ECVornicHelper::RefreshApplicationLogCallback() {
    auto& event = VornicEngine::Application::logMessageReceived();
    // The old handler goes before the new one is added; otherwise a message would reach the
    // registered handlers twice. With an empty chain nothing is installed and the id stays 0.
    if (s_installedHandler != 0) event.Remove(s_installedHandler);
    s_installedHandler = 0;
    if (LogCallBackChain().empty()) return;
    // A snapshot of the chain: a handler that changes the chain does not disturb this message.
    std::vector<LogCallback> chain;
    for (const auto& entry : LogCallBackChain()) chain.push_back(entry.handler);
    s_installedHandler = event.Add(
        [chain = std::move(chain)](const std::string& condition, const std::string& stackTrace, LogType type) {
            // Handlers run in registration order, and an exception from one keeps the later ones
            // from seeing the message.
            for (const auto& handler : chain) handler(condition, stackTrace, type);
        });
}

void ECVornicHelper::PreprocessLog(std::string& condition, std::string& /*stackTrace*/, LogType& type) {
    static const std::string kTerrainShaders = "Unable to find shaders used for the terrain engine.";
    if (type == LogType::Error && condition.compare(0, kTerrainShaders.size(), kTerrainShaders) == 0) {
        type = LogType::Warning;
    }
}

void ECVornicHelper::StaticBatching(GameObject* go) {
    if (!VornicEngine::IsAlive(go)) return;
    // Material name -> group, in the order the names were first met.
    std::vector<std::pair<std::string, per_batch>> groups;
    for (MeshRenderer* renderer : go->GetComponentsInChildren<MeshRenderer>()) {
        GameObject* owner = renderer->gameObject();
        // The root itself cannot move under a batch object that becomes its own child.
        if (owner == go || owner->GetComponent<NoBatchingComponent>() != nullptr) continue;
        const VornicEngine::Material* material = renderer->sharedMaterial();
        if (material == nullptr) continue;
        // Grouping goes by name, so two different materials of the same name share a group and end
        // up drawn with the first one.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&material](const auto& g) { return g.first == material->name(); });
        if (group == groups.end()) group = groups.insert(groups.end(), {material->name(), per_batch{}});
        group->second.gos.push_back(owner);
    }

    int32_t batchIndex = 0;
    for (const auto& [materialName, batch] : groups) {
        // A lone object is left in place and uses up no number: groups of 3, 1 and 2 give Batch0
        // and Batch1.
        if (batch.gos.size() < 2) continue;
        Ref<GameObject> batchObject = MakeRef<GameObject>("Batch" + std::to_string(batchIndex++));
        Ref<VornicEngine::Material> material(batch.gos.front()->GetComponent<MeshRenderer>()->sharedMaterial());
        for (size_t i = 0; i < batch.gos.size(); ++i) {
            GameObject* member = batch.gos[i];
            member->transform()->SetParent(batchObject->transform(), true);
            if (i > 0) member->GetComponent<MeshRenderer>()->SetsharedMaterial(material);
        }
        // Combine is handed the batch root alone, so the members must already be under it with
        // their final material.
        VornicEngine::StaticBatchingUtility::Combine(batchObject.Get());
        batchObject->transform()->SetParent(go->transform(), true);
    }
}

Ref<Texture2D> ECVornicHelper::GenAlphaTexFromJPG(const std::vector<uint8_t>* jpgdata,
                                                  const std::vector<uint8_t>* alpha_data) {
    if (jpgdata == nullptr || alpha_data == nullptr) return {};
    Ref<Texture2D> decoded = MakeRef<Texture2D>(1, 1, TextureFormat::RGB24, false);
    Ref<Texture2D> result;
    if (decoded->LoadImage(*jpgdata)) {
        std::vector<Color32> pixels = decoded->GetPixels32();
        // The length check keeps the index below within the alpha plane: a 4 by 2 image needs
        // exactly 8 bytes.
        if (pixels.size() == alpha_data->size()) {
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i].a = (*alpha_data)[i];
            result = MakeRef<Texture2D>(decoded->width(), decoded->height(), TextureFormat::ARGB32, false);
            result->SetPixels32(pixels);
            result->Apply();
        }
    }
    Texture2D::DestroyImmediate(decoded);
    return result;
}
