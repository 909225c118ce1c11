// Script calls from outside bytes: each input is a short program of calls, every one picking an
// enabled binding class, one of its registered functions and up to five arguments of any kind (nil,
// booleans, integers, NaN, infinities, huge numbers, empty and long strings, tables, vector tables,
// objects of other classes, destroyed and forgotten objects, and the objects of the UI classes the
// set-up makes: panels, widgets, grids, atlases, records, scroll views, text, input, control, tween
// and layout components). Besides these, a live object of every bound class the scripts can make (each
// component kind added by name to an object of its own, as the class-reach test walks them, and the
// value classes) stands in the table `live`: an argument may be any of them, and a call's first
// argument is often one of the called class itself. A step may instead destroy an object (a live one
// mostly, or its scene object, at once or at the frame's end) that later calls then get, and the
// callbacks among the arguments come back in while they run: they call the running call again, and
// destroy what they were given, live objects or a subtree of the scene. After each step the scene's
// properties are read back, and after the program one frame runs. Script errors are expected;
// crashes, hangs and sanitizer reports are not.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/lightmap/LightmapSavingData.h"
#include "assets/lightmap/UV2ShareManager.h"
#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "content/effects/MaterialFx.h"
#include "content/effects/MaterialFxPlayer.h"
#include "content/maps/MaterialLayerSetting.h"
#include "content/render/BloomCmptReg.h"
#include "content/render/CBEncodeHDR.h"
#include "content/render/ColorCorrection.h"
#include "content/render/CommandBuffer_ClearWater.h"
#include "content/render/DepthOfFieldDeprecated.h"
#include "content/render/Glarewick.h"
#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassMove.h"
#include "content/render/LightmapToCharacterConfig.h"
#include "content/render/PimbrelBloom.h"
#include "content/render/RTT.h"
#include "content/render/ReflectionWater.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/app/Process.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Terrain.h"
#include "system/Type.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUIScrollList.h"
#include "ui/HUDFollowTarget.h"
#include "ui/UIBetterGrid.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/models/UIModel.h"
#include "world/animation/HeadLookAtCamera.h"
#include "world/camera/MainCamera.h"
#include "world/camera/MainPostCamera.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::LuaStatic;

// What an argument may be, as script text over the globals the scene set-up makes.
const char* const kArguments[] = {
    "nil",
    "true",
    "false",
    "0",
    "1",
    "-1",
    "2",
    "3",
    "7",
    "2147483648",
    "-2147483649",
    "1e308",
    "-1e308",
    "0/0",
    "1/0",
    "-1/0",
    "0.5",
    "''",
    "'a'",
    "'a/b'",
    "'/a'",
    "'a//b'",
    "'.'",
    "'..'",
    "'b(Clone)'",
    "('x'):rep(5000)",
    "'VornicEngine.Transform'",
    "'Transform'",
    "'VornicEngine.MonoBehaviour'",
    "'NoSuchKind'",
    "{}",
    "{x = 1, y = 2, z = 3}",
    "{x = 0/0, y = 1/0, z = -1/0}",
    "{1, 2, 3}",
    "g1",
    "g2",
    "g3",
    "t1",
    "t2",
    "comp",
    "dead",
    "gone",
    "q",
    "q0",
    "sh",
    "reader",
    "print",
    "coroutine.create(print)",
    "cc",
    "cam",
    "rend",
    "bloom",
    "glare",
    "dof",
    "refl",
    "water",
    "mover",
    "saving",
    "uv2",
    "config",
    "rtt",
    "fx",
    "player",
    "map",
    "look",
    "post",
    "settings",
    "{cam, 1, nil}",
    "mesh",
    "terr",
    "anim",
    "ray",
    "hit",
    "box",
    "col",
    "resolution",
    "scn",
    "clipInfo",
    "{mesh, nil, 5}",
    "{ray, hit, box}",
    ("(function() local t = {} for _, k in ipairs({1, 2, 4, 5}) do t[k] = 1 end local k = 10 "
     "while k <= 6000000 do t[k] = 1 k = k * 2 end return t end)()"),
    // The object the last destroying step destroyed (a live object of a bound class, mostly).
    "doomed",
    // Callbacks that come back in while they are called: the running call again (two deep at most),
    // after destroying what they were given, one live object after another, or a whole subtree.
    "function() again() end",
    "function(...) pcall(Obj.DestroyImmediate, (...)) again() end",
    "function() doomNext() again() end",
    "function() pcall(Obj.DestroyImmediate, g2) again() end",
    "{function() doomNext() end, function() again() end}",
};
// The UI objects the set-up makes, and a list of them with a non-object in its middle.
const char* const kUiArguments[] = {"up",
                                    "us",
                                    "ut",
                                    "ug",
                                    "ua",
                                    "ur",
                                    "uv",
                                    "ul",
                                    "uf",
                                    "ub",
                                    "ubg",
                                    "usy",
                                    "uh",
                                    "utl",
                                    "ic",
                                    "ii",
                                    "ik",
                                    "id",
                                    "io",
                                    "iz",
                                    "ix",
                                    "iw",
                                    "it",
                                    "ip",
                                    "ib",
                                    "itouch",
                                    "kb",
                                    "kp",
                                    "ks",
                                    "kt",
                                    "ki",
                                    "km",
                                    "ko",
                                    "kc",
                                    "kl",
                                    "utw",
                                    "utr",
                                    "upt",
                                    "upa",
                                    "function() pcall(UITweener.PlayForward, utw) end",
                                    "mh",
                                    "msl",
                                    "mgsl",
                                    "mtx",
                                    "mbg",
                                    "mli",
                                    "mmo",
                                    "mhf",
                                    "{us, 5, ur}",
                                    "{65, -2, 66}",
                                    "{ic, id, nil, ic}",
                                    "{kt, nil, kt}",
                                    "{upt, 5}",
                                    "{t1, nil, t2}",
                                    "{mtx, 5}"};

struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

// One argument: a fixed one, or (for the picks past them) a live object of a bound class, chosen by
// the next byte or two (there are more live objects than one byte counts).
std::string Argument(Bytes& in, size_t liveCount) {
    constexpr size_t kPlain = sizeof(kArguments) / sizeof(kArguments[0]);
    constexpr size_t kUi = sizeof(kUiArguments) / sizeof(kUiArguments[0]);
    constexpr size_t kLivePicks = 48;
    static_assert(kPlain + kUi + kLivePicks <= 256, "every argument stays within one byte's reach");
    const size_t at = in.next() % (kPlain + kUi + (liveCount > 0 ? kLivePicks : 0));
    if (at < kPlain) return kArguments[at];
    if (at < kPlain + kUi) return kUiArguments[at - kPlain];
    const size_t index = ((size_t{in.next()} << 8) | in.next()) % liveCount;
    return "live[" + std::to_string(index + 1) + "]";
}

// The class byte that makes a step a destroying one: the next byte picks how (bits 0 and 1: at the
// frame's end or now, the object itself or its scene object) and what (bit 2: any argument, else a
// live object by the two bytes after it). What it destroyed stays `doomed`, an argument of its own.
constexpr uint8_t kDestroyStep = 255;
std::string DestroyStep(Bytes& in, size_t liveCount) {
    const uint8_t how = in.next();
    std::string target;
    if ((how & 4) != 0 || liveCount == 0) {
        target = Argument(in, liveCount);
    } else {
        const size_t index = ((size_t{in.next()} << 8) | in.next()) % liveCount;
        target = "live[" + std::to_string(index + 1) + "]";
    }
    return "doomed = " + target + " pcall(destroyAs, " + std::to_string(how & 3) + ", doomed)\n";
}

struct Scene {
    std::unique_ptr<LuaState> state;
    lua_State* L = nullptr;
    // Every enabled class: the name the scripts reach it by and its functions.
    struct Class {
        const System::Type* type;
        std::string access;
        std::vector<std::string> functions;
    };
    std::vector<Class> classes;
};

// The engine's abstract bases and the classes with no objects: the bound component classes no
// script makes by name (the class-reach test's list).
bool IsBaseOfKinds(const System::Type& type) {
    static const char* const kBases[] = {
        "VornicEngine.Component",
        "VornicEngine.Behaviour",
        "VornicEngine.MonoBehaviour",
        "VornicEngine.Renderer",
        "VornicEngine.Collider",
        "VornicEngine.Transform",
        "UIRect",
        "UILayout",
        "UITweener",
        "Motor",
        "CGLuaEvent",
        "RQK.WEvent",
        "RealTime",
    };
    for (const char* base : kBases) {
        if (type.FullName() == base) return true;
    }
    return false;
}

// A live object of every bound component class, each added by name to an object of its own (a
// RectTransform takes the place of its object's Transform), made again for every input: the global
// table `live` holds them, then the value classes' values, and `selfOf` tells where a class's own
// object stands in it.
struct LiveObjects {
    std::vector<Ref<VornicEngine::GameObject>> hosts;
    std::unordered_map<const System::Type*, size_t> selfOf;
    size_t count = 0;

    void Make(lua_State* L, LuaState& state) {
        using namespace VornicEngine;
        hosts.clear();
        selfOf.clear();
        LuaDLL::lua_newtable(L);
        size_t n = 0;
        for (const System::Type* type : System::Type::AllTypes()) {
            if (type->Binding() == nullptr || !type->IsSubclassOrSame(Component::StaticType()) ||
                IsBaseOfKinds(*type)) {
                continue;
            }
            auto host = MakeRef<GameObject>("live " + type->Name());
            Component* made = nullptr;
            try {
                made = host->AddComponent(*type);
            } catch (const std::exception&) {
                // A kind whose waking refuses this bare object: it stays out of the table.
            }
            hosts.push_back(host);
            if (made == nullptr || !IsAlive(made)) continue;
            LuaStatic::AddGameObject2Lua(L, made);
            LuaDLL::lua_rawseti(L, -2, static_cast<int>(++n));
            selfOf[type] = n;
        }
        LuaDLL::lua_setglobal(L, "live");
        // The value classes, made as the scripts make them.
        state.DoString(R"(
            local function add(make) local ok, v = pcall(make) if ok and v ~= nil then live[#live + 1] = v end end
            add(function() return q end) add(function() return sh end) add(function() return col end)
            add(function() return resolution end) add(function() return scn end) add(function() return clipInfo end)
            add(function() return ray end) add(function() return hit end) add(function() return box end)
            add(function() return settings end)
        )",
                       "live values", true);
        LuaDLL::lua_getglobal(L, "live");
        count = LuaDLL::lua_objlen(L, -1);
        LuaDLL::lua_pop(L, 1);
    }
};

Scene& TheScene() {
    static Scene scene = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        // Application.Quit ends the process on the phone platforms: here it must not end the run.
        VornicEngine::Process::SetKiller([] {});
        // The file helpers save below the data folder: a folder of the run's own, not the working one.
        char folder[] = "/tmp/gc_fuzz_bindings_XXXXXX";
        if (mkdtemp(folder) != nullptr) VornicEngine::Application::SetpersistentDataPath(folder);
        LuaInterface::LuaLog::SetSink([](LuaInterface::LuaLogKind, const std::string&) {});
        Scene s;
        s.state = std::make_unique<LuaState>();
        LuaInterface::wLua::L = s.state.get();
        s.L = s.state->L();
        LuaStatic::MakeObjectReferenceTable(s.L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        s.state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        s.state->DoFile(dir + "/CSBridge.lua");
        s.state->Preload();
        LuaGenerated::Lua_Register::Initialize(s.L);
        for (const System::Type* type : System::Type::AllTypes()) {
            const LuaGenerated::LuaClassBinding* b = type->Binding();
            if (b == nullptr || b->functions.empty()) continue;
            Scene::Class c{type, "package.loaded['" + b->dottedFullName + "']", {}};
            for (const auto& f : b->functions) c.functions.emplace_back(f.name);
            s.classes.push_back(std::move(c));
        }
        return s;
    }();
    return scene;
}

const char* const kSetUp = R"(
local G = package.loaded['VornicEngine.GameObject']
local O = package.loaded['VornicEngine.Object']
Obj = O
-- The call being made (set before each one) and how deep callbacks have come back into it.
again = function() end
depth = 0
doomed = nil
doomAt = 0
-- Destroys x (at the frame's end, or now) or its scene object; anything else is refused.
function destroyAs(form, x)
  local target = form >= 2 and x:get_gameObject() or x
  if form % 2 == 0 then O.Destroy(target) else O.DestroyImmediate(target) end
end
-- Destroys the next live object in turn, and keeps it as `doomed`.
function doomNext()
  if live == nil or #live == 0 then return end
  doomAt = doomAt % #live + 1
  doomed = live[doomAt]
  pcall(O.DestroyImmediate, doomed)
end
g1 = G.GameObject('root') g2 = G.GameObject('b(Clone)') g3 = G.GameObject('c')
g2:SetParent(g1, false) g3:SetParent(g2, false)
t1 = g1:get_transform() t2 = g3:get_transform()
comp = t2
q = package.loaded['VornicEngine.Quaternion'].Quaternion(0, 0, 0, 1)
q0 = package.loaded['VornicEngine.Quaternion'].Quaternion()
sh = package.loaded['VornicEngine.Rendering.SphericalHarmonicsL2'].Create()
dead = G.GameObject('dead') O.DestroyImmediate(dead)
gone = G.GameObject('gone') O.Destroy(gone)
reader = package.loaded['System.IO.BinaryReader'] and BinaryReader.CreateFromLuaString('abcd') or {}
pcall(function() col = package.loaded['VornicEngine.Color'].Color(1, 0.5, 0, 1) end)
pcall(function() resolution = package.loaded['VornicEngine.Screen'].get_currentResolution() end)
pcall(function() scn = package.loaded['VornicEngine.SceneManagement.SceneManager'].GetActiveScene() end)
local T = package.loaded['FeskTools']
if T then
  up = g1:AddComponent('UIPanel') us = T.AddSprite(g2, nil, 'slot', 1) ut = g3:AddComponent('UITexture')
  ug = g2:AddComponent('UIGrid') ua = g1:AddComponent('UIAtlas') uv = g1:AddComponent('UIScrollView')
  ur = package.loaded['UISpriteData'].UISpriteData()
end
if package.loaded['UILabel'] then
  ul = g3:AddComponent('UILabel') uf = g1:AddComponent('UIFont') ul:set_bitmapFont(uf) ul:set_text('a [b]b[/b]')
  ub = uf:get_bmFont() ubg = ub:GetGlyphEx(65, true) uf:AddSymbol(':)', 'slot') usy = uf:get_symbols()[1]
  uh = g2:AddComponent('FeskHTML') utl = g2:AddComponent('UITextList') utl:set_textLabel(ul)
end
if package.loaded['UICamera'] then
  ic = g1:AddComponent('UICamera') ii = g2:AddComponent('UIInput') ik = g2:AddComponent('UIKeyBinding')
  id = g3:AddComponent('UIDragDropItem') io = g3:AddComponent('UIDragObject') iz = g3:AddComponent('UIDragResize')
  ix = g1:AddComponent('UIDraggableCamera') iw = g3:AddComponent('UIDragCamera') it = g2:AddComponent('UITooltip')
  ip = g3:AddComponent('UISnapshotPoint') ib = g2:AddComponent('UIDragDropContainer')
  itouch = UICamera.get_controller()
end
if package.loaded['UIButton'] then
  kb = g2:AddComponent('UIButton') kp = g3:AddComponent('UIPopupList') ks = g1:AddComponent('UISlider')
  kt = g3:AddComponent('UIToggle') ki = g2:AddComponent('UIImageButton') km = g1:AddComponent('UIButtonMessage')
  ko = g3:AddComponent('UIButtonScale') kc = g2:AddComponent('UIToggledComponents') kl = kb:get_onClick()
end
if package.loaded['UITweener'] then
  utw = g2:AddComponent('TweenAlpha') utr = g3:AddComponent('TweenRotation360')
  upt = g1:AddComponent('UIPlayTween') upa = g1:AddComponent('UIPlayAnimation')
end
)";

const char* const kReadBack = R"(
pcall(function() return g1:get_position(), t1:get_localRotation():ToString(), g3:GetPosXYZ() end)
pcall(function() return t2:get_parent(), g2:get_activeInHierarchy(), g1:GetComponents('Transform') end)
pcall(function() return q:get_eulerAngles(), q0:ToString(), comp:get_gameObject() end)
pcall(function() return us:get_worldCorners(), up:get_finalClipRegion(), ug:GetChildList(), ua:get_spriteList() end)
pcall(function() return ul:get_text(), ul:get_printedSize(), uf:get_size(), ub:get_glyphCount(), utl:get_scrollValue() end)
pcall(function() return kb:get_onClick(), kp:get_itemData(), ks:get_normalizedValue(), UIToggle.get_list() end)
)";

// The camera and render components, made again for every input (the engine reset destroys them).
struct RenderScene {
    MainCamera main;
    Ref<VornicEngine::GameObject> view, body;
    Ref<MaterialFx> fx;
    Ref<MaterialLayer::MaterialLayerSetting> map;
    Ref<VornicEngine::Mesh> mesh;
    Ref<VornicEngine::RuntimeAnimatorController> controller;
    std::vector<Ref<System::Object>> values;

    void Make(lua_State* L) {
        using namespace VornicEngine;
        MainCamera::SetInstance(&main);
        view = MakeRef<GameObject>("view");
        body = MakeRef<GameObject>("body");
        body->transform()->SetParent(view->transform(), false);
        body->AddComponent<MeshFilter>()->SetsharedMesh(MakeRef<Mesh>("body"));
        body->AddComponent<MeshRenderer>();
        fx = MakeRef<MaterialFx>();
        map = MakeRef<MaterialLayer::MaterialLayerSetting>(4, 3);
        mesh = MakeRef<Mesh>("shape");
        mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->Settriangles({0, 1, 2});
        auto* terrain = body->AddComponent<Terrain>();
        terrain->SetterrainData(MakeRef<VornicEngine::TerrainData>());
        controller = MakeRef<RuntimeAnimatorController>();
        controller->AddParameter({"Speed", AnimatorControllerParameterType::Float, 0.0f, 0, false});
        controller->AddState(controller->AddLayer("Base Layer"), "Idle", MakeRef<AnimationClip>("idle", 1.0f));
        auto* animator = body->AddComponent<Animator>();
        animator->SetruntimeAnimatorController(controller);
        Bounds box;
        box.SetMinMax(Vector3::zero(), Vector3::one());
        values = {System::Box(Ray({0, 1, 0}, {0, -1, 0})), System::Box(RaycastHit{}), System::Box(box)};
        Camera* camera = view->AddComponent<Camera>();
        MainCamera::SetCurCam(camera);
        const std::pair<const char*, const System::Object*> globals[] = {
            {"cc", MainCamera::CamCtrl()},
            {"cam", camera},
            {"rend", body->GetComponent<MeshRenderer>()},
            {"bloom", view->AddComponent<VornicStandardAssets::CinematicEffects::PimbrelBloom>()},
            {"glare", view->AddComponent<Glarewick>()},
            {"dof", view->AddComponent<VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated>()},
            {"hdr", view->AddComponent<CBEncodeHDR>()},
            {"ccm", view->AddComponent<ColorCorrection>()},
            {"refl", body->AddComponent<VornicStandardAssets::Water::ReflectionWater>()},
            {"water", body->AddComponent<CommandBuffer_ClearWater>()},
            {"mover", body->AddComponent<InteractiveGrassMove>()},
            {"bloomReg", body->AddComponent<BloomCmptReg>()},
            {"saving", body->AddComponent<LightmapSavingData>()},
            {"uv2", body->AddComponent<UV2ShareManager>()},
            {"config", body->AddComponent<LightmapToCharacterConfig>()},
            {"rtt", body->AddComponent<RTT>()},
            {"player", body->AddComponent<MaterialFxPlayer>()},
            {"look", body->AddComponent<HeadLookAtCamera>()},
            {"post", view->AddComponent<MainPostCamera>()},
            {"fx", fx.Get()},
            {"map", map.Get()},
            {"mesh", mesh.Get()},
            {"terr", terrain},
            {"anim", animator},
            {"ray", values[0].Get()},
            {"hit", values[1].Get()},
            {"box", values[2].Get()},
        };
        for (const auto& [name, obj] : globals) {
            LuaStatic::AddGameObject2Lua(L, obj);
            LuaDLL::lua_setglobal(L, name);
        }
    }
};

// The makers' UI components, made again for every input: a panel handler, a scroll list in a
// scroll view with its script connector, an extended toggle, a grid, a template list, a model
// widget and a HUD follower.
struct MakersScene {
    Ref<VornicEngine::GameObject> root;

    void Make(lua_State* L) {
        using namespace VornicEngine;
        root = MakeRef<GameObject>("makers");
        auto* panel = root->AddComponent<UIPanel>();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion(Vector4(0, 0, 300, 400));
        root->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
        auto listGo = MakeRef<GameObject>("scroll");
        listGo->transform()->SetParent(root->transform(), false);
        MakeRef<GameObject>("row")->transform()->SetParent(listGo->transform(), false);
        auto* scroll = listGo->AddComponent<UIScrollList>();
        scroll->setItemCount(20);
        auto child = [&](const char* name) {
            auto go = MakeRef<GameObject>(name);
            go->transform()->SetParent(root->transform(), false);
            return go;
        };
        auto listObject = child("list");
        child("item")->transform()->SetParent(listObject->transform(), false);
        const std::pair<const char*, const System::Object*> globals[] = {
            {"mh", root->AddComponent<GUIMsgHandler>()},
            {"msl", scroll},
            {"mgsl", listGo->AddComponent<GUIScrollList>()},
            {"mtx", child("toggle")->AddComponent<UIToggleEx>()},
            {"mbg", child("grid")->AddComponent<UIBetterGrid>()},
            {"mli", listObject->AddComponent<UIList>()},
            {"mmo", child("model")->AddComponent<UIModel>()},
            {"mhf", child("follower")->AddComponent<HUDFollowTarget>()},
        };
        for (const auto& [name, obj] : globals) {
            LuaStatic::AddGameObject2Lua(L, obj);
            LuaDLL::lua_setglobal(L, name);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scene& scene = TheScene();
    lua_State* L = scene.L;
    VornicEngine::Player::Instance().Reset();
    static RenderScene render;
    render.Make(L);
    static MakersScene makers;
    makers.Make(L);
    scene.state->DoString(kSetUp, "setup", true);
    scene.state->DoString("settings = bloom and bloom:get_settingsA()", "settings", true);
    scene.state->DoString("pcall(function() clipInfo = anim:GetCurrentAnimatorClipInfo(0)[1] end)", "clip", true);
    static LiveObjects live;
    live.Make(L, *scene.state);
    Bytes in{data, size};
    std::string program;
    for (int call = 0; call < 16 && !in.empty(); ++call) {
        const uint8_t pick = in.next();
        if (pick == kDestroyStep) {
            program += DestroyStep(in, live.count);
            program += kReadBack;
            continue;
        }
        const Scene::Class& c = scene.classes[pick % scene.classes.size()];
        const std::string& f = c.functions[in.next() % c.functions.size()];
        const int count = in.next() % 6;
        // An odd count calls the class's function on its own live object, when it has one.
        const auto own = live.selfOf.find(c.type);
        const bool onItsOwn = (count & 1) != 0 && own != live.selfOf.end();
        std::string args;
        for (int i = 0; i < count; ++i) {
            if (i > 0) args += ", ";
            args += i == 0 && onItsOwn ? "live[" + std::to_string(own->second) + "]" : Argument(in, live.count);
        }
        const std::string callText = "pcall(" + c.access + "." + f + (count > 0 ? ", " : "") + args + ")";
        // A callback among the arguments may call the same function again, with the same arguments.
        program +=
            "again = function() if depth < 2 then depth = depth + 1 " + callText + " depth = depth - 1 end end\n";
        program += callText + "\n";
        program += kReadBack;
    }
    scene.state->DoString(program, "fuzz", true);
    // A frame lets the tweens the program started step and finish, calling what it registered.
    VornicEngine::Player::Instance().Step(0.02f);
    LuaDLL::lua_settop(L, 0);
    // A frame with what the calls stored (codes, ids, lists, records) in place.
    VornicEngine::Player::Instance().Step(0.02f);
    scene.state->DoString("collectgarbage()", "gc", true);
    CommandBuffer_ClearWater::ResetShared();
    VornicStandardAssets::Water::ReflectionWater::camera.Reset();
    VornicStandardAssets::Water::ReflectionWater::m_HelperCameras.clear();
    VornicStandardAssets::Water::ReflectionWater::lastRT.Reset();
    HUDFollowTarget::ResetShared();
    UIModel::SetuiCamera(nullptr);
    live.hosts.clear();
    return 0;
}
