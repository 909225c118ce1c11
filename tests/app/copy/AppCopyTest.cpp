// Copies of the app, device and asset kinds: the return target, the entry point, the task queue's
// behaviour, the test runner, the file loader, the light-map records, and the kinds without settings.
// Each copies with all its settings into a new, unattached object; what a kind marks NotCopied starts
// afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "app/logging/ECDebug.h"
#include "app/logging/ECLogFile.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/GLOBAL.h"
#include "app/startup/GameSplashImage.h"
#include "app/startup/GameStatGUI.h"
#include "app/startup/playtest2.h"
#include "app/tasks/MainThreadTask.h"
#include "assets/FileLoader.h"
#include "assets/lightmap/LightmapSavingData.h"
#include "assets/lightmap/UV2ShareManager.h"
#include "content/NoBatchingComponent.h"
#include "device/Battery.h"
#include "device/ECReturnComponent.h"
#include "device/ShowQuitTips.h"

namespace ComponentCopy {

// Each row pairs a make, which fills in a component, with a props, which turns its settings into
// text. ExpectCopies compares the texts of original and copy, so a setting is tested only when
// both functions have it. State that the copy must not inherit is set in make, left out of props
// and checked in fresh.
std::vector<CopyCase> AppCopyCases(CopyTargets& targets) {
    // These are references into the caller's CopyTargets, so the lambdas that capture them stay
    // valid after this function returns. A local object captured by reference would be gone by the
    // time ExpectCopies calls make.
    Ref<GameObject>& target = targets.target;
    Ref<VornicEngine::MeshRenderer>& renderer = targets.renderer;
    TaskQueue& queue = targets.queue;
    return {
        {"ECReturnComponent",
         [&] {
             auto c = MakeRef<ECReturnComponent>();
             c->nType = ECReturnComponent::TargetType::Other;
             // The target lies outside the component, so the copy has to point at the same object:
             // props compares the pointer.
             c->TargetObj = target;
             c->TargetPanelName = "Panel";
             c->TargetObjName = "Button";
             c->nPriority = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& r = As<ECReturnComponent>(c);
             PropertyText p;
             // The names are optional, and a copy that lost one would give the placeholder instead
             // of Panel or Button.
             p("type", static_cast<int>(r.nType))("target", r.TargetObj.Get())("panel",
                                                                               r.TargetPanelName.value_or("<none>"));
             return p("name", r.TargetObjName.value_or("<none>"))("priority", r.nPriority).str();
         },
         {}},
        {"EntryPoint",
         [] {
             auto c = MakeRef<EntryPoint>();
             c->NoProgramUpdate = true;
             c->UserName = "player";
             c->ServerIP = "127.0.0.1";
             c->AssetsPath = "assets";
             c->LuaPath = "lua";
             c->WriteLogFile = true;
             c->WriteLogLevel = ECLogLevel::Error;
             c->LogFileLimitMiB = 5;
             c->LuaCheckingLevel = EntryPoint::LuaCheckLevelEnum::Limited;
             c->IsShowFPS = true;
             c->totalTimeLogo = 3.0f;
             // Leaves one drawn label on the original. It is run state, so props does not mention
             // it and the fresh check looks for its absence in the copy.
             c->DrawLabel({0, 0, 10, 10}, "fps", 12);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& e = As<EntryPoint>(c);
             PropertyText p;
             p("noProgramUpdate", e.NoProgramUpdate)("user", e.UserName)("server", e.ServerIP);
             p("assets", e.AssetsPath)("lua", e.LuaPath)("writeLog", e.WriteLogFile);
             p("level", static_cast<int>(e.WriteLogLevel))("check", static_cast<int>(e.LuaCheckingLevel));
             p("logLimit", e.LogFileLimitMiB);
             return p("fps", e.IsShowFPS)("logo", e.totalTimeLogo).str();
         },
         [](const Component& original, const Component& copy) {
             // Without a label on the original, the empty list in the copy would prove nothing.
             EXPECT_EQ(As<EntryPoint>(original).LastDrawnLabels().size(), 1u);
             EXPECT_TRUE(As<EntryPoint>(copy).LastDrawnLabels().empty());
             EXPECT_FALSE(As<EntryPoint>(copy).IsInited());
         }},
        {"TaskQueueBehaviour",
         [&] {
             auto c = MakeRef<TaskQueue::TaskQueueBehaviour>();
             c->ActionTimeLimit = 0.5f;
             c->ActionCountLimit = 4;
             c->CoroutineCountLimit = 2;
             // Left out of props, since the copy is expected to have null here and not an equal
             // value.
             c->self = &queue;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& b = As<TaskQueue::TaskQueueBehaviour>(c);
             PropertyText p;
             return p("time", b.ActionTimeLimit)("actions", b.ActionCountLimit)("routines", b.CoroutineCountLimit)
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_EQ(As<TaskQueue::TaskQueueBehaviour>(copy).self, nullptr) << "a copy drains no queue";
         }},
        {"playtest2",
         [&] {
             auto c = MakeRef<playtest2>();
             c->AnimationName = "attack";
             c->UseTime = true;
             c->AniTime = 1.5f;
             c->flyspeed = 2.0f;
             c->GfxPos_obj = target;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& t = As<playtest2>(c);
             PropertyText p;
             p("animation", t.AnimationName)("useTime", t.UseTime)("time", t.AniTime)("speed", t.flyspeed);
             return p("pos", t.GfxPos_obj.Get()).str();
         },
         {}},
        {"FileLoader", [] { return Ref<Component>(MakeRef<AssetUtility::FileLoader>()); }, None,
         [](const Component& original, const Component& copy) {
             // Worker() is called through non-const references, hence the casts; the objects
             // themselves were not created const. With None as props both texts are empty, so this
             // check is what tests the row.
             auto& o = const_cast<AssetUtility::FileLoader&>(As<AssetUtility::FileLoader>(original));
             auto& c = const_cast<AssetUtility::FileLoader&>(As<AssetUtility::FileLoader>(copy));
             EXPECT_NE(&o.Worker(), &c.Worker()) << "a copy has a worker of its own";
         }},
        {"LightmapSavingData",
         [&] {
             auto c = MakeRef<LightmapSavingData>();
             c->isOverrideModeAndTexture = true;
             c->overrideLightmapsMode = VornicEngine::LightmapsMode::CombinedDirectional;
             c->textureDatas.resize(2);
             c->rendererDatas.push_back({renderer, 3, {0.5f, 0.5f, 0.0f, 0.25f}});
             c->terrainDatas.resize(1);
             c->terrainDatas[0].lightmapIndex = 2;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& d = As<LightmapSavingData>(c);
             PropertyText p;
             p("override", d.isOverrideModeAndTexture)("mode", static_cast<int>(d.overrideLightmapsMode));
             // The counts come first, then one group per record in list order: here 2, 1 and 1,
             // then the renderer with index 3 and its scale and offset, then the terrain record
             // with index 2.
             p("textures", d.textureDatas.size())("renderers", d.rendererDatas.size())("terrains",
                                                                                       d.terrainDatas.size());
             for (const auto& r : d.rendererDatas)
                 p("r", r.renderer.Get())("i", r.lightmapIndex)("so", r.lightmapScaleOffset);
             for (const auto& t : d.terrainDatas) p("t", t.terrain.Get())("i", t.lightmapIndex);
             return p.str();
         },
         {}},
        {"UV2ShareManager",
         [&] {
             auto c = MakeRef<UV2ShareManager>();
             c->index0Renderer = renderer;
             // The record is an object of its own, held by reference. Equal text in props could
             // come from a shared record as well as from a duplicated one, which is why fresh
             // compares the addresses.
             auto record = MakeRef<UV2ShareManager::UV2Data>();
             record->targetObj = renderer;
             record->lightmapIndex = 2;
             record->canCombine = false;
             c->data.push_back(record);
             // Adds an empty reference: copying the list has to get past it without reading a
             // record, and the copy must keep it in second place.
             c->data.emplace_back();
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UV2ShareManager>(c);
             PropertyText p;
             p("index0", m.index0Renderer.Get())("records", m.data.size());
             // An empty entry has no record to ask for its text and is written as null, so the
             // copy must give one record and then one null.
             for (const auto& r : m.data) p("record", r ? r->ToString() : std::string("null"));
             return p.str();
         },
         [](const Component& original, const Component& copy) {
             // Index 0 is the real record; index 1 is null in the original and could not be
             // compared this way.
             EXPECT_NE(As<UV2ShareManager>(copy).data[0].Get(), As<UV2ShareManager>(original).data[0].Get())
                 << "a copy has records of its own";
         }},
        {"Battery", [] { return Ref<Component>(MakeRef<Battery>()); }, None,
         [](const Component&, const Component& copy) {
             // There are no settings to compare, so the row tests that the copy has a handler
             // under both message names.
             EXPECT_NE(copy.messages().Find("SetBatteryByAndroid"), nullptr);
             EXPECT_NE(copy.messages().Find("onDestroy"), nullptr);
         }},
        {"ECDebug", [] { return Ref<Component>(MakeRef<ECDebug>()); }, None, {}},
        {"ECLogFile", [] { return Ref<Component>(MakeRef<ECLogFile>()); }, None, {}},
        {"GLOBAL", [] { return Ref<Component>(MakeRef<GLOBAL>()); }, None, {}},
        {"GameSplashImage", [] { return Ref<Component>(MakeRef<GameSplashImage>()); }, None, {}},
        {"GameStatGUI", [] { return Ref<Component>(MakeRef<GameStatGUI>()); }, None, {}},
        {"MainThreadTask", [] { return Ref<Component>(MakeRef<MainThreadTask>()); }, None, {}},
        {"ShowQuitTips", [] { return Ref<Component>(MakeRef<ShowQuitTips>()); }, None, {}},
        {"NoBatchingComponent", [] { return Ref<Component>(MakeRef<NoBatchingComponent>()); }, None, {}},
    };
}

// A clone that comes back null ends the table at that row, because ASSERT_TRUE returns from
// ExpectCopies; a failed EXPECT is reported under the row's kind and the loop goes on.
TEST_F(ComponentCopyTest, AppKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&AppCopyCases); }

}  // namespace ComponentCopy
