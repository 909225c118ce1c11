#pragma once
// FeskTools: the UI toolkit's static scene-object utilities: finding components up the hierarchy,
// the camera that draws a layer, layers, activation, destruction, and the camera frustum geometry
// that anchors and panels use.

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Exception.h"

namespace VornicEngine {
class BoxCollider;
class BoxCollider2D;
class AudioClip;
class AudioListener;
class AudioMixerGroup;
class AudioSource;
}  // namespace VornicEngine
class UIAtlas;
class UIPanel;
class UISprite;
class UIWidget;

class FeskTools {
public:
    // The component of kind T on go, else on its nearest ancestor that has one; null for null.
    template <typename T>
    static T* FindInParents(VornicEngine::GameObject* go) {
        if (go == nullptr) return nullptr;
        for (VornicEngine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
            if (t->gameObject() == nullptr) break;
            if (T* found = t->gameObject()->template GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    static T* FindInParents(VornicEngine::Transform* trans) {
        return trans != nullptr ? FindInParents<T>(trans->gameObject()) : nullptr;
    }

    // A new empty scene object. With a parent it becomes its child with an identity local
    // placement. Layer -1 takes the parent's layer and needs a parent (ArgumentException without
    // one); 0..31 is set as given; any other value leaves the default.
    static VornicEngine::GameObject* AddChild(VornicEngine::GameObject* parent, int32_t layer = -1);
    static VornicEngine::GameObject* AddChild(VornicEngine::GameObject* parent, bool /*undo*/, int32_t layer) {
        return AddChild(parent, layer);
    }
    // A new copy of `prefab` as the last child of `parent`, local position, rotation and scale
    // reset, with the parent's layer. Throws System::ArgumentNullException for a missing argument.
    static Ref<VornicEngine::GameObject> AddChild(VornicEngine::GameObject* parent,
                                                  const VornicEngine::GameObject* prefab);
    // A child named after T's type with a new T on it.
    template <typename T>
    static T* AddChild(VornicEngine::GameObject* parent) {
        VornicEngine::GameObject* go = AddChild(parent, -1);
        go->Setname(GetTypeName(T::StaticType()));
        return go->AddComponent<T>();
    }
    // A child of go with a T widget of 100 x 100; the depth defaults to the next free one.
    template <typename T>
    static T* AddWidget(VornicEngine::GameObject* go, int32_t depth = INT_MAX) {
        if (depth == INT_MAX) depth = CalculateNextDepth(go);
        T* w = AddChild<T>(go);
        w->Setwidth(100);
        w->Setheight(100);
        w->Setdepth(depth);
        return w;
    }
    // A sprite widget of the atlas's sprite: sliced when the sprite has a border, else simple.
    static UISprite* AddSprite(VornicEngine::GameObject* go, UIAtlas* atlas, const std::string& spriteName,
                               int32_t depth = INT_MAX);
    // Every active and enabled T in the scene.
    template <typename T>
    static std::vector<T*> FindActive() {
        std::vector<T*> found;
        for (VornicEngine::GameObject* go : ActiveObjects()) {
            for (T* c : go->template GetComponents<T>()) {
                if (GetActive(c)) found.push_back(c);
            }
        }
        return found;
    }
    template <typename T>
    static T* AddMissingComponent(VornicEngine::GameObject* go) {
        if (go == nullptr) throw System::ArgumentNullException("AddMissingComponent: the object is null");
        if (T* found = go->GetComponent<T>()) return found;
        return go->AddComponent<T>();
    }

    static VornicEngine::GameObject* GetRoot(VornicEngine::GameObject* go);
    static bool IsChild(const VornicEngine::Transform* parent, const VornicEngine::Transform* child);
    // Names from the topmost ancestor down, joined by backslashes; empty for null.
    static std::string GetHierarchy(const VornicEngine::GameObject* obj);
    // "Null" for null; else the full name without a leading "UI", or else without "VornicEngine.".
    static std::string GetTypeName(const System::Object* obj);
    static std::string GetTypeName(const System::Type& type);
    static std::string GetFuncName(const System::Object* obj, const std::string& method);

    // Runs the named handler of every component of kind T on go (only handlers registered with the
    // engine's named-handler registry can be reached; nothing else is callable by name).
    template <typename T>
    static void Execute(VornicEngine::GameObject* go, std::string_view funcName) {
        if (go == nullptr) return;
        for (T* c : go->GetComponents<T>()) {
            if (const auto* handler = c->messages().Find(funcName)) (*handler)(nullptr);
        }
    }
    template <typename T>
    static void ExecuteAll(VornicEngine::GameObject* root, std::string_view funcName) {
        if (root == nullptr) return;
        Execute<T>(root, funcName);
        VornicEngine::Transform* t = root->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) ExecuteAll<T>(t->GetChild(i)->gameObject(), funcName);
    }
    // Sends the named message to every scene object; objects without a receiver are skipped.
    static void Broadcast(std::string_view funcName, System::Object* param = nullptr);

    static void DestroyChildren(VornicEngine::Transform* t);
    static void SetActiveChildren(VornicEngine::GameObject* go, bool state);
    static void SetActiveSelf(VornicEngine::GameObject* go, bool state) {
        if (go != nullptr) go->SetActive(state);
    }
    static bool GetActive(const VornicEngine::GameObject* go) { return go != nullptr && go->activeInHierarchy(); }
    static bool GetActive(const VornicEngine::Behaviour* b) { return b != nullptr && b->isActiveAndEnabled(); }
    static bool GetActiveSelf(const VornicEngine::GameObject* go) { return go != nullptr && go->activeSelf(); }
    // ParentHasChanged on every rectangle on go and below.
    static void MarkParentAsChanged(VornicEngine::GameObject* go);
    static void Activate(VornicEngine::Transform* t) {
        if (t != nullptr) t->gameObject()->SetActive(true);
    }
    static void Deactivate(VornicEngine::Transform* t) {
        if (t != nullptr) t->gameObject()->SetActive(false);
    }
    static bool IsActive(const VornicEngine::Behaviour* b) { return GetActive(b); }

    // Colliders fitted to widgets. AddWidgetCollider keeps an existing 3D collider (refitting a
    // box), refits an existing 2D box, or else adds a trigger box collider (a 2D one when the input
    // camera of the object's layer raycasts 2D) and marks the widget to keep it fitted.
    static void AddWidgetCollider(VornicEngine::GameObject* go, bool considerInactive = false);
    // Refits the object's 3D box collider, else its 2D box collider.
    static void UpdateWidgetCollider(VornicEngine::GameObject* go, bool considerInactive = false);
    static void UpdateWidgetCollider(VornicEngine::BoxCollider* box, bool considerInactive = false);
    static void UpdateWidgetCollider(VornicEngine::BoxCollider2D* box, bool considerInactive = false);
    static bool HasBoxCollider(const VornicEngine::GameObject* go);

    // MakePixelPerfect on the widget of t, rounding of the placement of an object that is neither
    // anchored nor a root, then the same for every child.
    static void MakePixelPerfect(VornicEngine::Transform* t);
    // Starts, updates and late-updates every widget and panel under root now, so that a UI made
    // in this frame has its draw calls in this frame.
    static void ImmediatelyCreateDrawCalls(VornicEngine::GameObject* root);

    // The panel for a UI below an existing root of the layer (or below trans's root); see the
    // README. Null, with the warning "create ui should not root == null", when there is none.
    static UIPanel* CreateUI(bool advanced3D) { return CreateUI(nullptr, advanced3D, -1); }
    static UIPanel* CreateUI(bool advanced3D, int32_t layer) { return CreateUI(nullptr, advanced3D, layer); }
    static UIPanel* CreateUI(VornicEngine::Transform* trans, bool advanced3D, int32_t layer);

    // The immediate-mode widget stored under id, made on first use (a new T under the panel
    // "Immediate Mode GUI", then onInit). System::InvalidCastException when id holds another kind.
    template <typename T>
    static T* Draw(const std::string& id, const std::function<void(T*)>& onInit = {}) {
        if (UIWidget* existing = DrawnWidget(id)) {
            T* typed = dynamic_cast<T*>(existing);
            if (typed == nullptr) {
                throw System::InvalidCastException("FeskTools.Draw: \"" + id + "\" holds a widget of another kind");
            }
            return typed;
        }
        VornicEngine::GameObject* host = ImmediateModeObject();
        if (host == nullptr) return nullptr;
        T* w = AddWidget<T>(host);
        w->gameObject()->Setname(id);
        StoreDrawnWidget(id, w);
        if (onInit) onInit(w);
        return w;
    }

    // The system clipboard's text.
    static std::string clipboard();
    static void Setclipboard(const std::string& value);

    // Depth.
    static int32_t CalculateRaycastDepth(VornicEngine::GameObject* go);
    static int32_t CalculateNextDepth(VornicEngine::GameObject* go, bool ignoreChildrenWithColliders = false);
    // 1: panels adjusted; 2: widgets of go's panel adjusted; 0: nothing.
    static int32_t AdjustDepth(VornicEngine::GameObject* go, int32_t adjustment);
    static void BringForward(VornicEngine::GameObject* go);
    static void PushBack(VornicEngine::GameObject* go);
    static void NormalizeDepths();
    static void NormalizeWidgetDepths();
    static void NormalizeWidgetDepths(VornicEngine::GameObject* go);
    static void NormalizeWidgetDepths(std::vector<UIWidget*> list);
    static void NormalizePanelDepths();

    // Interface sounds (the volume is kept in memory only).
    static float soundVolume();
    static void SetsoundVolume(float value);
    static inline bool mGlobalSoundToggle = true;
    // Null when the sound is dropped (a repeat within 0.1 s, silenced, no clip) or nothing can
    // play it.
    static VornicEngine::AudioSource* PlaySound(VornicEngine::AudioClip* clip, float volume = 1.0f, float pitch = 1.0f,
                                                VornicEngine::AudioMixerGroup* mixerGroup = nullptr);
    // Forgets the listener, the last clip and the volume (a new session).
    static void ResetSound();

    // Raw byte files under the persistent data folder. The name is joined under that folder with
    // the project's safe join: "..", absolute names, backslashes and NUL are refused (logged as an
    // error, false / null). Saving no bytes deletes the file.
    static bool fileAccess();
    static bool Save(const std::string& fileName, const std::vector<uint8_t>* bytes);
    static std::optional<std::vector<uint8_t>> Load(const std::string& fileName);

    // Screen geometry and small conversions.
    // Places t near the screen position pos so that content stays on screen.
    static void FitOnScreen(VornicEngine::Camera* cam, VornicEngine::Transform* t, VornicEngine::Transform* content,
                            const VornicEngine::Vector3& pos, VornicEngine::Bounds* bounds = nullptr);
    static void FitOnScreen(VornicEngine::Camera* cam, VornicEngine::Transform* t, const VornicEngine::Vector3& pos) {
        FitOnScreen(cam, t, t, pos);
    }
    // The key codes the input camera walks for key events, ascending (145 codes).
    static const std::vector<int32_t>& keys();
    // The short label of a key; empty for a key without one.
    static std::string KeyToCaption(int32_t key);
    static VornicEngine::Color ApplyPMA(const VornicEngine::Color& c);
    // The stand-in engine renders in gamma space, so colours pass unchanged.
    static VornicEngine::Color GammaToLinearSpace(const VornicEngine::Color& c) { return c; }
    static int32_t RandomRange(int32_t min, int32_t max);
    static VornicEngine::Vector3 Round(const VornicEngine::Vector3& v);
    // Six upper-case hexadecimal digits of red, green and blue.
    static std::string EncodeColor(const VornicEngine::Color& c);
    // Red, green and blue from the digit pairs at offset, offset + 2 and offset + 4; alpha 1.
    // ArgumentOutOfRangeException when the six digits do not lie inside the text.
    static VornicEngine::Color ParseColor(std::string_view text, int32_t offset);

    // The camera that renders the layer: an input camera's, else the main camera, else any enabled
    // camera whose culling mask has the layer; null when none does.
    static VornicEngine::Camera* FindCameraForLayer(int32_t layer);

    // The screen's width and height in pixels.
    static VornicEngine::Vector2 screenSize();

    // Side midpoints (left, top, right, bottom) and corners (bottom-left, top-left, top-right,
    // bottom-right) of the camera's view at a depth (default: halfway between its clip planes),
    // in world space or in relativeTo's local space. Both write into one shared array.
    // The depth the queries use without one: halfway between the camera's clip planes.
    static float DefaultDepth(const VornicEngine::Camera* cam) {
        return cam != nullptr ? (cam->nearClipPlane() + cam->farClipPlane()) * 0.5f : 0.0f;
    }
    static const std::array<VornicEngine::Vector3, 4>& GetSides(const VornicEngine::Camera* cam, float depth,
                                                                const VornicEngine::Transform* relativeTo);
    static const std::array<VornicEngine::Vector3, 4>& GetSides(const VornicEngine::Camera* cam) {
        return GetSides(cam, DefaultDepth(cam), nullptr);
    }
    static const std::array<VornicEngine::Vector3, 4>& GetWorldCorners(const VornicEngine::Camera* cam, float depth,
                                                                       const VornicEngine::Transform* relativeTo);
    static const std::array<VornicEngine::Vector3, 4>& GetWorldCorners(const VornicEngine::Camera* cam) {
        return GetWorldCorners(cam, DefaultDepth(cam), nullptr);
    }

    // The layer on go and all its descendants; SetChildLayer on the descendants only.
    static void SetLayer(VornicEngine::GameObject* go, int32_t layer);
    static void SetChildLayer(VornicEngine::Transform* t, int32_t layer);

    // Activates (and lets its widgets find their panels) or deactivates a scene object.
    static void SetActive(VornicEngine::GameObject* go, bool state);
    // When t has a widget, asks it to find or create its panel; then every child.
    static void CallCreatePanel(VornicEngine::Transform* t);

    // Destroys at the end of the frame (a scene object is first detached from its parent).
    static void Destroy(VornicEngine::Object* obj);
    static void DestroyImmediate(VornicEngine::Object* obj);

private:
    static std::vector<VornicEngine::GameObject*> ActiveObjects();
    static UIWidget* DrawnWidget(const std::string& id);
    static void StoreDrawnWidget(const std::string& id, UIWidget* w);
    // The panel object of the immediate-mode widgets, made on first use; null without a UI.
    static VornicEngine::GameObject* ImmediateModeObject();
    static const std::array<VornicEngine::Vector3, 4>& CameraPoints(const VornicEngine::Camera* cam, float depth,
                                                                    const VornicEngine::Transform* relativeTo,
                                                                    bool corners);
};
