// FeskTools: the bodies that need only the engine: the camera that draws a layer (the input cameras and
// the UI root's default camera reached through UIToolkitLinks), camera sides and corners, layers,
// destruction; creation, look-up and naming of scene objects, broadcasts; key captions, small colour and
// number conversions, the clipboard. The bodies that need the floors above sit with those floors
// (widgets/, input/, tools/).
#include "ui/toolkit/core/FeskTools.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/GUIUtility.h"
#include "engine/render/Screen.h"
#include "engine/core/SceneManager.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/UIToolkitLinks.h"

using VornicEngine::BoxCollider;
using VornicEngine::BoxCollider2D;
using VornicEngine::Camera;
using VornicEngine::Color;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// Static helpers that walk and edit the transform tree, pick a camera, and convert keys, colours
// and numbers. Tree changes recurse through parent and child links, and destruction detaches an
// object before handing it to the engine. GetSides and GetWorldCorners both run through
// CameraPoints, which fills this one array and returns a reference to it, so the next query of
// either kind overwrites the earlier result. A caller that needs two results at once must copy the
// first.
std::array<Vector3, 4> s_sides{};

// Tests the layer's bit in the camera's culling mask. Only the low five bits of the layer count,
// so layer 33 tests the same bit as layer 1. A null camera renders nothing.
bool Renders(const Camera* cam, int32_t layer) {
    return cam != nullptr && (cam->cullingMask() & (1 << (layer & 31))) != 0;
}

}  // namespace

// Tries the candidates in order of preference and stops at the first hit: an input camera, the
// main camera, then the remaining cameras in the order the engine lists them.
Camera* FeskTools::FindCameraForLayer(int32_t layer) {
    const UIToolkitLinks& links = UIToolkitLinks::Get();
    if (Camera* cam = links.InputCameraForLayer(layer)) return cam;
    Camera* main = Camera::main();
    if (Renders(main, layer)) return main;
    for (Camera* cam : Camera::allCameras()) {
        if (Renders(cam, layer)) return cam;
    }
    // This last resort is returned without a mask test here, and it may be null.
    return links.RootDefaultCamera();
}

Vector2 FeskTools::screenSize() {
    return {static_cast<float>(VornicEngine::Screen::width()), static_cast<float>(VornicEngine::Screen::height())};
}

// Computes four world points at the given depth, then optionally converts them to relativeTo's
// local space. The order is fixed, and callers index by it: left, top, right, bottom for sides;
// bottom-left, top-left, top-right, bottom-right for corners.
const std::array<Vector3, 4>& FeskTools::CameraPoints(const Camera* cam, float depth, const Transform* relativeTo,
                                                      bool corners) {
    if (cam == nullptr) {
        // Without a camera the points are plain zeros, and relativeTo is not applied to them.
        s_sides.fill(Vector3::zero());
        return s_sides;
    }
    if (cam->orthographic()) {
        const float s = cam->orthographicSize();
        const Vector2 size = screenSize();
        const float rw = cam->rect().width, rh = cam->rect().height;
        // Half the width is the orthographic size times this aspect, which includes the camera's
        // viewport rectangle. A 1920 x 1080 screen with a full rectangle gives about 1.78, so size
        // 5 spans x from -8.89 to 8.89 and y from -5 to 5. A zero height falls back to 1 instead
        // of dividing by zero.
        const float aspect = size.y != 0.0f && rh != 0.0f ? (size.x / size.y) * (rw / rh) : 1.0f;
        const float x0 = -s * aspect, x1 = s * aspect, y0 = -s, y1 = s;
        Vector3 p = cam->transform()->position();
        const auto q = cam->transform()->rotation();
        if ((static_cast<int32_t>(std::lround(size.x)) & 1) == 1) p.x -= 1.0f / size.x;
        if ((static_cast<int32_t>(std::lround(size.y)) & 1) == 1) p.y += 1.0f / size.y;
        if (corners) {
            // Each point is built in camera space, rotated and only then moved to the camera's
            // position; adding the position first would rotate it too.
            s_sides = {q * Vector3{x0, y0, depth} + p, q * Vector3{x0, y1, depth} + p, q * Vector3{x1, y1, depth} + p,
                       q * Vector3{x1, y0, depth} + p};
        } else {
            s_sides = {q * Vector3{x0, 0, depth} + p, q * Vector3{0, y1, depth} + p, q * Vector3{x1, 0, depth} + p,
                       q * Vector3{0, y0, depth} + p};
        }
    } else if (corners) {
        // A perspective view widens with depth, so the camera projects the points itself from
        // viewport coordinates running from 0 to 1.
        s_sides = {cam->ViewportToWorldPoint({0, 0, depth}), cam->ViewportToWorldPoint({0, 1, depth}),
                   cam->ViewportToWorldPoint({1, 1, depth}), cam->ViewportToWorldPoint({1, 0, depth})};
    } else {
        s_sides = {cam->ViewportToWorldPoint({0, 0.5f, depth}), cam->ViewportToWorldPoint({0.5f, 1, depth}),
                   cam->ViewportToWorldPoint({1, 0.5f, depth}), cam->ViewportToWorldPoint({0.5f, 0, depth})};
    }
    if (relativeTo != nullptr) {
        // Converts in place, so the shared array then holds local points, not world ones.
        for (Vector3& v : s_sides) v = relativeTo->InverseTransformPoint(v);
    }
    return s_sides;
}

const std::array<Vector3, 4>& FeskTools::GetSides(const Camera* cam, float depth, const Transform* relativeTo) {
    return CameraPoints(cam, depth, relativeTo, false);
}

const std::array<Vector3, 4>& FeskTools::GetWorldCorners(const Camera* cam, float depth, const Transform* relativeTo) {
    return CameraPoints(cam, depth, relativeTo, true);
}

// Sets the object's own layer, then recurses through SetChildLayer, which calls back here for each
// child until the whole subtree is covered.
void FeskTools::SetLayer(GameObject* go, int32_t layer) {
    if (go == nullptr) return;
    go->Setlayer(layer);
    SetChildLayer(go->transform(), layer);
}

void FeskTools::SetChildLayer(Transform* t, int32_t layer) {
    if (t == nullptr) return;
    for (int32_t i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layer);
}

// A transform stands for its scene object, so passing one destroys the whole object. Other
// components go to the engine as they are, with no detaching.
void FeskTools::Destroy(VornicEngine::Object* obj) {
    if (obj == nullptr) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) obj = t->gameObject();
    // Destruction is deferred, so detaching now takes the object out of its parent's child list at
    // once.
    if (auto* go = dynamic_cast<GameObject*>(obj)) go->transform()->SetParent(nullptr, true);
    VornicEngine::Object::Destroy(obj);
}

// Unlike Destroy, this neither swaps a transform for its object nor detaches anything first.
void FeskTools::DestroyImmediate(VornicEngine::Object* obj) {
    if (obj != nullptr) VornicEngine::Object::DestroyImmediate(obj);
}

// ---- scene objects ----

GameObject* FeskTools::AddChild(GameObject* parent, int32_t layer) {
    // Checked before the object is made, so a refused call leaves nothing behind. It also
    // guarantees a parent where layer -1 reads the parent's layer below.
    if (parent == nullptr && layer == -1) {
        throw System::ArgumentException(
            "AddChild: the default layer (-1) takes the parent's layer, and no parent was given");
    }
    auto go = MakeRef<GameObject>("New Game Object");
    if (parent != nullptr) {
        Transform* t = go->transform();
        t->SetParent(parent->transform(), false);
        // The reset follows the parenting because local values are relative to the current parent.
        t->SetlocalPosition(VornicEngine::Vector3::zero());
        t->SetlocalRotation(VornicEngine::Quaternion::identity());
        t->SetlocalScale(VornicEngine::Vector3::one());
    }
    if (layer == -1) {
        go->Setlayer(parent->layer());
    } else if (layer >= 0 && layer <= 31) {
        go->Setlayer(layer);
    }
    return go.Get();
}

Ref<GameObject> FeskTools::AddChild(GameObject* parent, const GameObject* prefab) {
    if (!VornicEngine::IsAlive(parent)) throw System::ArgumentNullException("FeskTools.AddChild needs a parent");
    if (!VornicEngine::IsAlive(prefab)) throw System::ArgumentNullException("FeskTools.AddChild needs a template");
    Ref<GameObject> child = VornicEngine::Object::Instantiate(prefab, parent->transform());
    Transform* t = child->transform();
    t->SetlocalPosition(VornicEngine::Vector3::zero());
    t->SetlocalRotation(VornicEngine::Quaternion::identity());
    t->SetlocalScale(VornicEngine::Vector3::one());
    // Only the copy's own layer is set here; SetLayer is the call that also reaches descendants.
    child->Setlayer(parent->layer());
    return child;
}

// Climbs until a transform has no parent; an object already at the top is its own root.
GameObject* FeskTools::GetRoot(GameObject* go) {
    if (go == nullptr) return nullptr;
    Transform* t = go->transform();
    while (t->parent() != nullptr) t = t->parent();
    return t->gameObject();
}

// Climbs from child towards the root, starting at child itself, so a transform counts as its own
// child.
bool FeskTools::IsChild(const Transform* parent, const Transform* child) {
    if (parent == nullptr || child == nullptr) return false;
    for (const Transform* t = child; t != nullptr; t = t->parent()) {
        if (t == parent) return true;
    }
    return false;
}

std::string FeskTools::GetHierarchy(const GameObject* obj) {
    if (obj == nullptr) return {};
    std::string path = obj->name();
    // Starts at the parent because the path already holds the object's own name. For C under B
    // under A, the path grows from C to B\C to A\B\C.
    for (const Transform* t = obj->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "\\" + path;
    }
    return path;
}

std::string FeskTools::GetTypeName(const System::Type& type) {
    std::string s = type.FullName();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // At most one prefix is removed: UISprite becomes Sprite, which is also the name the templated
    // AddChild gives its new object.
    if (s.rfind("UI", 0) == 0) return s.substr(2);
    if (s.rfind("VornicEngine.", 0) == 0) return s.substr(13);
    return s;
}

std::string FeskTools::GetTypeName(const System::Object* obj) {
    return obj == nullptr ? std::string("Null") : GetTypeName(obj->GetType());
}

std::string FeskTools::GetFuncName(const System::Object* obj, const std::string& method) {
    if (obj == nullptr) return "<null>";
    std::string s = obj->GetType().Name();
    // Keeps the part after the last slash, so type Outer/Inner with method OnClick gives
    // Inner/OnClick.
    const size_t slash = s.rfind('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    if (!method.empty()) s += "/" + method;
    return s;
}

void FeskTools::Broadcast(std::string_view funcName, System::Object* param) {
    const auto objects = VornicEngine::SceneManager::AllObjects();  // a copy: handlers may make objects
    for (const auto& go : objects) {
        // An earlier handler may have destroyed an object that is still in the copied list.
        if (VornicEngine::IsAlive(go))
            go->SendMessage(funcName, param, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void FeskTools::DestroyChildren(Transform* t) {
    if (t == nullptr) return;
    while (t->childCount() > 0) {
        Transform* child = t->GetChild(0);
        // Detaching is what ends the loop: destruction is deferred, so without it childCount would
        // not drop and child 0 would be taken again forever.
        child->SetParent(nullptr, true);
        VornicEngine::Object::Destroy(child->gameObject());
    }
}

// Changes the direct children's own flags only; go itself and deeper descendants are not touched.
void FeskTools::SetActiveChildren(GameObject* go, bool state) {
    if (go == nullptr) return;
    Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(state);
}

// Takes a snapshot of raw pointers for FindActive; it does not keep the objects alive.
std::vector<GameObject*> FeskTools::ActiveObjects() {
    std::vector<GameObject*> found;
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (IsAlive(go) && go->activeInHierarchy()) found.push_back(go.Get());
    }
    return found;
}

bool FeskTools::HasBoxCollider(const GameObject* go) {
    return go != nullptr &&
           (go->GetComponent<BoxCollider>() != nullptr || go->GetComponent<BoxCollider2D>() != nullptr);
}

// ---- keys, colours and numbers ----

const std::vector<int32_t>& FeskTools::keys() {
    // Built once on the first call, then shared by reference. The ranges must stay in ascending
    // order, with gaps such as 37 and 297 to 299 left out on purpose of the table's contents.
    static const std::vector<int32_t> table = [] {
        std::vector<int32_t> k{8, 9, 12, 13, 19, 27};
        const auto range = [&k](int32_t from, int32_t to) {
            for (int32_t i = from; i <= to; ++i) k.push_back(i);
        };
        range(32, 36);
        range(38, 64);
        range(91, 122);
        k.push_back(127);
        range(256, 296);
        range(300, 308);
        range(326, 349);
        return k;
    }();
    return table;
}

// Fixed captions come first, then ranges whose caption is computed from the code. Captions are not
// unique: 13 and 271 both give NT, so a caption cannot be mapped back to one key.
std::string FeskTools::KeyToCaption(int32_t key) {
    switch (key) {
        case 8:
            return "BS";
        case 9:
            return "Tab";
        case 12:
            return "Clr";
        case 13:
            return "NT";
        case 19:
            return "PS";
        case 27:
            return "Esc";
        case 32:
            return "SP";
        case 127:
            return "Del";
        case 266:
            return ".";
        case 267:
            return "/";
        case 268:
            return "*";
        case 269:
            return "-";
        case 270:
            return "+";
        case 271:
            return "NT";
        case 272:
            return "=";
        case 273:
            return "UP";
        case 274:
            return "DN";
        case 275:
            return "RT";
        case 276:
            return "LT";
        case 277:
            return "Ins";
        case 278:
            return "Home";
        case 279:
            return "End";
        case 280:
            return "PU";
        case 281:
            return "PD";
        case 300:
            return "Num";
        case 301:
            return "Cap";
        case 302:
            return "Scr";
        case 303:
            return "RS";
        case 304:
            return "LS";
        case 305:
            return "RC";
        case 306:
            return "LC";
        case 307:
            return "RA";
        case 308:
            return "LA";
        default:
            break;
    }
    // Here the code is the character itself, so 48 gives 0. Code 37 and codes 65 to 90 match no
    // branch and end up with the empty caption.
    if ((key >= 33 && key <= 64 && key != 37) || (key >= 91 && key <= 96))
        return std::string(1, static_cast<char>(key));
    // Shifts lower-case letters to upper case: 97 becomes 65, which is A.
    if (key >= 97 && key <= 122) return std::string(1, static_cast<char>(key - 32));
    if (key >= 256 && key <= 265) return "K" + std::to_string(key - 256);
    if (key >= 282 && key <= 296) return "F" + std::to_string(key - 281);
    if (key >= 323 && key <= 329) return "M" + std::to_string(key - 323);
    static const char* const kPad[] = {"(A)", "(B)", "(X)", "(Y)", "(RB)", "(LB)", "(Back)", "(Start)", "(LS)", "(RS)"};
    if (key >= 330 && key <= 339) return kPad[key - 330];
    // Numbering continues from 330, the start of the named buttons above, so 340 gives J10 and 349
    // gives J19.
    if (key >= 340 && key <= 349) return "J" + std::to_string(key - 330);
    return {};
}

// Multiplies the colour channels by alpha and keeps alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0,
// 0.5). Applying it twice would darken a translucent colour again.
Color FeskTools::ApplyPMA(const Color& c) {
    if (c.a == 1.0f) return c;
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Both ends are included, and the bounds may come in either order: 5 and 2 give a value from 2 to
// 5. One generator, seeded on first use, serves later calls without a lock.
int32_t FeskTools::RandomRange(int32_t min, int32_t max) {
    if (min == max) return min;
    static std::mt19937 rng(std::random_device{}());
    // The distribution requires its lower bound first, hence the sorting.
    std::uniform_int_distribution<int32_t> pick(std::min(min, max), std::max(min, max));
    return pick(rng);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
Vector3 FeskTools::Round(const Vector3& v) { return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)}; }

Color FeskTools::ParseColor(std::string_view text, int32_t offset) {
    // The sign is tested before the cast because -1 would turn into a huge unsigned value, and
    // adding 6 would wrap it round to 5.
    if (offset < 0 || static_cast<size_t>(offset) + 6 > text.size()) {
        throw System::ArgumentOutOfRangeException("ParseColor: six digits at " + std::to_string(offset) +
                                                  " do not fit in a text of " + std::to_string(text.size()));
    }
    // Joins two hexadecimal digits into a byte and scales by about 1/255. For [FF8000] at offset
    // 1, the pairs 255, 128 and 0 give roughly 1, 0.502 and 0.
    const auto pair = [&](size_t at) {
        return static_cast<float>((FeskMath::HexToDecimal(text[at]) << 4) | FeskMath::HexToDecimal(text[at + 1])) *
               0.003921569f;
    };
    const auto o = static_cast<size_t>(offset);
    return {pair(o), pair(o + 2), pair(o + 4), 1.0f};
}

std::string FeskTools::clipboard() { return VornicEngine::GUIUtility::systemCopyBuffer(); }

void FeskTools::Setclipboard(const std::string& value) { VornicEngine::GUIUtility::SetsystemCopyBuffer(value); }
