/*
 * Lists, for each camera event kind, which settings go to the scripts and under which key. A table
 * row pairs a key with a function instantiated for one member, and each PushDataToLua hands its
 * kind's table to PushKeys. CGLuaEvent::OnStart calls that with a new script table on top of the
 * stack, then passes the filled table to "DramaEvent_Start".
 */
#include "content/drama/CGLuaEventCamera.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventCameraAttach);
SYSTEM_TYPE_CREATABLE(CGLuaEventCameraBloom);
SYSTEM_TYPE_CREATABLE(CGLuaEventCameraDOF);
SYSTEM_TYPE_CREATABLE(CGLuaEventCameraFilter);
SYSTEM_TYPE_CREATABLE(CGLuaEventChangeCamera);

namespace {

using Attach = CGLuaEventCameraAttach;
// The key strings are what the scripts look up: a member may be renamed freely as long as its key
// stays.
constexpr Key<Attach> kAttachKeys[] = {{"id", &String<&Attach::id>}};

using Bloom = CGLuaEventCameraBloom;
// The values go over as they are set, with no range check and no interpolation between a Start and
// its End. A new setting needs both a member in the class and a row here, or the scripts never
// receive it.
constexpr Key<Bloom> kBloomKeys[] = {
    {"transitionTime", &Number<&Bloom::transitionTime>},
    {"duration", &Number<&Bloom::duration>},
    {"speed", &Number<&Bloom::speed>},
    {"sunIntensityStart", &Number<&Bloom::sunIntensityStart>},
    {"sunIntensityEnd", &Number<&Bloom::sunIntensityEnd>},
    {"bloomIntensityStart", &Number<&Bloom::bloomIntensityStart>},
    {"bloomIntensityEnd", &Number<&Bloom::bloomIntensityEnd>},
    {"bloomThresholdLinearStart", &Number<&Bloom::bloomThresholdLinearStart>},
    {"bloomThresholdLinearEnd", &Number<&Bloom::bloomThresholdLinearEnd>},
    {"bloomSoftKneeStart", &Number<&Bloom::bloomSoftKneeStart>},
    {"bloomSoftKneeEnd", &Number<&Bloom::bloomSoftKneeEnd>},
    {"edgeFadeWidthStart", &Number<&Bloom::edgeFadeWidthStart>},
    {"edgeFadeWidthEnd", &Number<&Bloom::edgeFadeWidthEnd>},
};

using Dof = CGLuaEventCameraDOF;
// `transitionTime`, `duration` and `speed` use the same keys as in the bloom table; the type name
// passed beside the table tells the two kinds apart.
constexpr Key<Dof> kDofKeys[] = {
    {"transitionTime", &Number<&Dof::transitionTime>},
    {"duration", &Number<&Dof::duration>},
    {"speed", &Number<&Dof::speed>},
    {"focalPointStart", &Number<&Dof::focalPointStart>},
    {"focalPointEnd", &Number<&Dof::focalPointEnd>},
    {"smoothnessStart", &Number<&Dof::smoothnessStart>},
    {"smoothnessEnd", &Number<&Dof::smoothnessEnd>},
    {"foregroundBlurExtrudeStart", &Number<&Dof::foregroundBlurExtrudeStart>},
    {"foregroundBlurExtrudeEnd", &Number<&Dof::foregroundBlurExtrudeEnd>},
};

using Filter = CGLuaEventCameraFilter;
constexpr Key<Filter> kFilterKeys[] = {{"typeId", &Number<&Filter::typeId>}};

using Change = CGLuaEventChangeCamera;
constexpr Key<Change> kChangeKeys[] = {{"useCGCamera", &Boolean<&Change::useCGCamera>}};

}  // namespace

// These overrides rely on the target table being on top of the stack when they are called.
void CGLuaEventCameraAttach::PushDataToLua(lua_State* L) { PushKeys(L, *this, kAttachKeys); }
void CGLuaEventCameraBloom::PushDataToLua(lua_State* L) { PushKeys(L, *this, kBloomKeys); }
void CGLuaEventCameraDOF::PushDataToLua(lua_State* L) { PushKeys(L, *this, kDofKeys); }
void CGLuaEventCameraFilter::PushDataToLua(lua_State* L) { PushKeys(L, *this, kFilterKeys); }
void CGLuaEventChangeCamera::PushDataToLua(lua_State* L) { PushKeys(L, *this, kChangeKeys); }
