// The binding of FeskTools, the toolkit's static scene, depth, sound and file utilities.
#include "bindings/ui/UIBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "bindings/ui/LuaUISides.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "net/ByteArray.h"
#include "system/Exception.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::Transform;
using VornicEngine::Vector3;

// FeskTools is no script object: only its static members are bound.
const System::Type& FeskToolsType() {
    // FeskTools is described by hand as a direct child of System::Object, so that its binding has
    // a type to name although scripts hold no instances of it.
    static const System::Type s_type("FeskTools", &System::Object::StaticType());
    return s_type;
}

// The toggle is a class-wide field, so a script that turns it off does so for everyone who reads
// it, not just for its own sounds.
bool SoundToggle() { return FeskTools::mGlobalSoundToggle; }
void SetSoundToggle(bool on) { FeskTools::mGlobalSoundToggle = on; }

// A function pointer carries no default arguments, so the short call needs a wrapper of its own.
// This one leaves the volume to the member; PlaySoundEx passes the script's.
VornicEngine::AudioSource* PlaySound(VornicEngine::AudioClip* clip) { return FeskTools::PlaySound(clip); }
VornicEngine::AudioSource* PlaySoundEx(VornicEngine::AudioClip* clip, float volume) {
    return FeskTools::PlaySound(clip, volume);
}
std::string TypeName(VornicEngine::Object* obj) { return FeskTools::GetTypeName(obj); }
// The short form leaves the remaining argument at the member's default, while AddWidgetColliderEx
// binds the full member. NextDepth and CalculateNextDepthEx are paired in the same way.
void AddCollider(GameObject* go) { FeskTools::AddWidgetCollider(go); }
void UpdateCollider(GameObject* go) { FeskTools::UpdateWidgetCollider(go); }
int32_t NextDepth(GameObject* go) { return FeskTools::CalculateNextDepth(go); }
void Broadcast(const std::string& funcName) { FeskTools::Broadcast(funcName); }
// A nil param still takes the two-argument form; the script chooses between the forms by name, not
// by what it passes.
void BroadcastWith(const std::string& funcName, System::Object* param) { FeskTools::Broadcast(funcName, param); }
// The compatibility mode changes nothing in this toolkit: both forms activate the same way.
void SetActiveCompat(GameObject* go, bool state, bool /*compatibilityMode*/) { FeskTools::SetActive(go, state); }

// Rows whose member needs its object: nil fails with the member's null-reference failure (the
// toolkit's own callers pass null to these members and get nothing done).
template <auto F>
struct NeedsObject;
// The specialization splits the function pointer into its result, the type its first pointer
// refers to and the remaining parameters. For Sides2 that gives a vector of Vector3, const Camera
// and float. The general template is only declared, so a function whose first parameter is not a
// pointer does not compile here.
template <typename R, typename T, typename... Rest, R (*F)(T*, Rest...)>
struct NeedsObject<F> {
    // Call keeps the parameter list of F, so the binder reads the same arguments as it would for F
    // itself.
    static R Call(T* object, Rest... rest) {
        // The test is for a null pointer in the first argument only; later ones, such as
        // relativeTo, may be null and go on to F.
        if (object == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object");
        // This form also works when F returns void, so one template serves queries and actions
        // alike.
        return F(object, rest...);
    }
};

// The side and corner queries fill one shared array: the scripts get a copy.
std::vector<Vector3> Sides(const Camera* cam) { return CopySides(FeskTools::GetSides(cam)); }
// A depth without a transform: relativeTo is passed explicitly as null, which gives the same call
// as the four-argument row with nil.
std::vector<Vector3> Sides2(const Camera* cam, float depth) {
    return CopySides(FeskTools::GetSides(cam, depth, nullptr));
}
// This form has no depth argument, so the camera's default is filled in. DefaultDepth is given the
// camera before GetSides runs, which is one reason the null check of NeedsObject has to come
// first.
std::vector<Vector3> Sides3(const Camera* cam, const Transform* relativeTo) {
    return CopySides(FeskTools::GetSides(cam, FeskTools::DefaultDepth(cam), relativeTo));
}
std::vector<Vector3> Sides4(const Camera* cam, float depth, const Transform* relativeTo) {
    return CopySides(FeskTools::GetSides(cam, depth, relativeTo));
}
// The copy is taken at once because the next side or corner query writes to the same array.
// Without it, two results held by a script could show the same values.
std::vector<Vector3> Corners(const Camera* cam) { return CopySides(FeskTools::GetWorldCorners(cam)); }
std::vector<Vector3> Corners2(const Camera* cam, float depth) {
    return CopySides(FeskTools::GetWorldCorners(cam, depth, nullptr));
}
std::vector<Vector3> Corners3(const Camera* cam, const Transform* relativeTo) {
    return CopySides(FeskTools::GetWorldCorners(cam, FeskTools::DefaultDepth(cam), relativeTo));
}
std::vector<Vector3> Corners4(const Camera* cam, float depth, const Transform* relativeTo) {
    return CopySides(FeskTools::GetWorldCorners(cam, depth, relativeTo));
}

// The file's bytes in a new byte array (an empty file is an empty array), or nil without a file.
Ref<ByteArray> Load(const std::string& fileName) {
    // The optional tells a file without content from no file: the first holds an empty vector, the
    // second holds nothing.
    std::optional<std::vector<uint8_t>> bytes = FeskTools::Load(fileName);
    // The test asks whether there is a value, not whether it has any bytes, so an empty file still
    // gives an array. The buffer is moved, not copied, into the new object.
    return bytes ? MakeRef<ByteArray>(std::move(*bytes)) : Ref<ByteArray>();
}

// Save takes its bytes by the kind of argument 2: a byte array's buffer, a string's (or number's)
// raw bytes, zero bytes included, or none for anything else, which deletes the file.
int Save(lua_State* L) {
    // A name that cannot be read as a string becomes the empty string instead of raising an error
    // here.
    const std::string fileName = LuaDLL::lua_tostring(L, 1).value_or(std::string());
    // held and raw are declared outside the branches because bytes points into one of them and
    // must stay valid until Save has run. held shares ownership of the array's buffer; raw owns
    // the bytes copied from a string.
    std::shared_ptr<std::vector<uint8_t>> held;
    std::optional<std::vector<uint8_t>> raw;
    // Null is the starting value and means no bytes. It is not the same as an empty string, which
    // gives a pointer to an empty vector.
    const std::vector<uint8_t>* bytes = nullptr;
    if (LuaDLL::lua_isuserdata(L, 2)) {
        auto* array = System::As<ByteArray>(LuaInterface::Funcs::GetObj(L, 2).Get());
        // An object of another class stops here with a cast error. Without this check it would be
        // dereferenced as null on the next line.
        if (array == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
        held = array->bytes;
        bytes = held.get();
    } else if (LuaDLL::lua_isstring(L, 2)) {
        // Numbers pass the string test too and are saved as their text: 12 becomes the two bytes
        // of the characters 1 and 2.
        raw = LuaDLL::lua_tolstring(L, 2);
        bytes = raw ? &*raw : nullptr;
    }
    // The script gets the member's own success flag, for saving and deleting alike.
    LuaDLL::lua_pushboolean(L, FeskTools::Save(fileName, bytes));
    return 1;
}

// Destroy also drops the handle the script passed, once the object is on its way out.
int Destroy(lua_State* L) {
    // The local reference keeps the object alive through both steps, although the second one drops
    // the script's handle to it.
    const Ref<VornicEngine::Object> obj = LuaArg<Ref<VornicEngine::Object>>::Read(L, 1);
    FeskTools::Destroy(obj.Get());
    // The handle is looked up by the address of the userdata in slot 1, not by the object, so the
    // stack must still hold the original argument at this point.
    LuaInterface::LuaStatic::RemoveGameObject(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    return 0;
}

// Suffixes such as Ex and Ex2 stand for C++ overloads or longer argument lists, so the script
// picks the version by name; UpdateWidgetColliderEx2 and Ex3, for example, differ only in the
// collider class. Rows with NeedsObject raise an error when the first argument is nil, and the
// rest hand nil on to the function they bind. When adding a row, decide which of the two
// behaviours scripts should see.
constexpr LuaFunctionEntry kFeskToolsFunctions[] = {
    {"get_soundVolume", &WrapStatic<&FeskTools::soundVolume>},
    {"set_soundVolume", &WrapStatic<&FeskTools::SetsoundVolume>},
    {"get_fileAccess", &WrapStatic<&FeskTools::fileAccess>},
    {"get_screenSize", &WrapStatic<&FeskTools::screenSize>},
    {"get_clipboard", &WrapStatic<&FeskTools::clipboard>},
    {"set_clipboard", &WrapStatic<&FeskTools::Setclipboard>},
    {"get_mGlobalSoundToggle", &WrapStatic<&SoundToggle>},
    {"set_mGlobalSoundToggle", &WrapStatic<&SetSoundToggle>},
    {"PlaySound", &WrapStatic<&PlaySound>},
    {"PlaySoundEx", &WrapStatic<&PlaySoundEx>},
    {"RandomRange", &WrapStatic<&FeskTools::RandomRange>},
    {"GetHierarchy", &WrapStatic<&FeskTools::GetHierarchy>},
    {"FindCameraForLayer", &WrapStatic<&FeskTools::FindCameraForLayer>},
    {"AddWidgetCollider", &WrapStatic<&AddCollider>},
    {"AddWidgetColliderEx", &WrapStatic<&FeskTools::AddWidgetCollider>},
    {"UpdateWidgetCollider", &WrapStatic<&UpdateCollider>},
    {"UpdateWidgetColliderEx", &WrapStatic<Pick<void(GameObject*, bool)>(&FeskTools::UpdateWidgetCollider)>},
    {"UpdateWidgetColliderEx2",
     &WrapStatic<Pick<void(VornicEngine::BoxCollider*, bool)>(&FeskTools::UpdateWidgetCollider)>},
    {"UpdateWidgetColliderEx3",
     &WrapStatic<Pick<void(VornicEngine::BoxCollider2D*, bool)>(&FeskTools::UpdateWidgetCollider)>},
    {"GetTypeName", &WrapStatic<&TypeName>},
    {"CalculateRaycastDepth", &WrapStatic<&NeedsObject<&FeskTools::CalculateRaycastDepth>::Call>},
    {"CalculateNextDepth", &WrapStatic<&NextDepth>},
    {"CalculateNextDepthEx", &WrapStatic<&FeskTools::CalculateNextDepth>},
    {"AdjustDepth", &WrapStatic<&FeskTools::AdjustDepth>},
    {"BringForward", &WrapStatic<&FeskTools::BringForward>},
    {"PushBack", &WrapStatic<&FeskTools::PushBack>},
    {"NormalizeDepths", &WrapStatic<&FeskTools::NormalizeDepths>},
    {"NormalizeWidgetDepths",
     &WrapStatic<&NeedsObject<Pick<void(GameObject*)>(&FeskTools::NormalizeWidgetDepths)>::Call>},
    {"NormalizePanelDepths", &WrapStatic<&FeskTools::NormalizePanelDepths>},
    {"CreateUI", &WrapStatic<Pick<UIPanel*(bool)>(&FeskTools::CreateUI)>},
    {"CreateUIEx", &WrapStatic<Pick<UIPanel*(bool, int32_t)>(&FeskTools::CreateUI)>},
    {"CreateUIEx2", &WrapStatic<Pick<UIPanel*(Transform*, bool, int32_t)>(&FeskTools::CreateUI)>},
    {"SetChildLayer", &WrapStatic<&NeedsObject<&FeskTools::SetChildLayer>::Call>},
    {"AddSprite", &WrapStatic<&FeskTools::AddSprite>},
    {"GetRoot", &WrapStatic<&NeedsObject<&FeskTools::GetRoot>::Call>},
    {"Destroy", &Shim<&Destroy>},
    {"DestroyImmediate", &WrapStatic<&FeskTools::DestroyImmediate>},
    {"Broadcast", &WrapStatic<&Broadcast>},
    {"BroadcastEx", &WrapStatic<&BroadcastWith>},
    {"IsChild", &WrapStatic<&FeskTools::IsChild>},
    {"SetActiveEx", &WrapStatic<&FeskTools::SetActive>},
    {"SetActiveEx2", &WrapStatic<&SetActiveCompat>},
    {"SetActiveChildren", &WrapStatic<&NeedsObject<&FeskTools::SetActiveChildren>::Call>},
    {"GetActive", &WrapStatic<Pick<bool(const VornicEngine::Behaviour*)>(&FeskTools::GetActive)>},
    {"GetActive2", &WrapStatic<Pick<bool(const GameObject*)>(&FeskTools::GetActive)>},
    {"SetActiveSelf", &WrapStatic<&NeedsObject<&FeskTools::SetActiveSelf>::Call>},
    {"SetLayer", &WrapStatic<&NeedsObject<&FeskTools::SetLayer>::Call>},
    {"Round", &WrapStatic<&FeskTools::Round>},
    {"MakePixelPerfect", &WrapStatic<&NeedsObject<&FeskTools::MakePixelPerfect>::Call>},
    {"Save", &Shim<&Save>},
    {"Load", &WrapStatic<&Load>},
    {"ApplyPMA", &WrapStatic<&FeskTools::ApplyPMA>},
    {"MarkParentAsChanged", &WrapStatic<&NeedsObject<&FeskTools::MarkParentAsChanged>::Call>},
    {"GetSides", &WrapStatic<&NeedsObject<&Sides>::Call>},
    {"GetSides2", &WrapStatic<&NeedsObject<&Sides2>::Call>},
    {"GetSides3", &WrapStatic<&NeedsObject<&Sides3>::Call>},
    {"GetSides4", &WrapStatic<&NeedsObject<&Sides4>::Call>},
    {"GetWorldCorners", &WrapStatic<&NeedsObject<&Corners>::Call>},
    {"GetWorldCorners2", &WrapStatic<&NeedsObject<&Corners2>::Call>},
    {"GetWorldCorners3", &WrapStatic<&NeedsObject<&Corners3>::Call>},
    {"GetWorldCorners4", &WrapStatic<&NeedsObject<&Corners4>::Call>},
    {"GetFuncName", &WrapStatic<&FeskTools::GetFuncName>},
    {"ImmediatelyCreateDrawCalls", &WrapStatic<&FeskTools::ImmediatelyCreateDrawCalls>},
};

}  // namespace

// The first call builds the binding from FeskToolsType and the table above; later calls return the
// same object.
const LuaClassBinding& LuaFeskTools::Binding() {
    static const LuaClassBinding s_binding{&FeskToolsType, "FeskTools", kFeskToolsFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
