// Lights, lens flares and flare layers: the self test, colours set with nil or refused, cookie and
// flare cleared with nil, the read-only lightmapped flag, the engine-wide pixel-light count, command
// buffers by light event and the lights of a kind on a layer.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Flare.h"
#include "engine/render/FlareLayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace BindingTest {
namespace {

// One row of the table below. The name becomes the last part of the test's name, so it must be
// unique in the table and hold just letters, digits or underscores. The expression is Lua source,
// and its result is compared as text, which is why a row may glue several answers into one string.
struct LightCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// GoogleTest builds a new fixture object for each row, so a row can change the lamp, the lens or
// the buffers without the next one seeing it. The pixel-light count belongs to the engine and not
// to a light, so the rows that read it first write 6 themselves.
class LightBinding : public BindingFixture, public ::testing::WithParamInterface<LightCase> {
protected:
    void SetUp() override {
        // The base goes first, because the SetGlobal and Run calls below rely on what it prepares.
        BindingFixture::SetUp();
        go = MakeRef<VornicEngine::GameObject>("lamp");
        // The layer LightsOfAKindOnALayer asks for: GetLights(1, 5) finds the lamp at key 1, while
        // GetLights(1, 4) gives an empty table.
        go->Setlayer(5);
        SetGlobal("lamp", go->AddComponent<VornicEngine::Light>());
        SetGlobal("lens", go->AddComponent<VornicEngine::LensFlare>());
        // The script name layer is this component, not the layer number set above. It sits on the
        // same game object as the lamp and the lens.
        SetGlobal("layer", go->AddComponent<VornicEngine::FlareLayer>());
        // The member reference keeps the flare alive on the C++ side for the whole test, since the
        // script is handed a bare pointer. The same holds for the cube map, the material and the
        // buffers.
        flare = MakeRef<VornicEngine::Flare>("glare");
        SetGlobal("glare", flare.Get());
        // The 16 is the width read back through the cookie, the first half of the expected 16nil.
        cube = MakeRef<VornicEngine::Cubemap>("cookie", 16);
        SetGlobal("cube", cube.Get());
        // An engine object of the wrong class: the rows offer it as a cookie and as a command
        // buffer and expect a refusal.
        mat = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Standard"));
        SetGlobal("mat", mat.Get());
        // Three distinct buffers, so that comparing t[2] with b2 checks the order of the returned
        // table and not just its length.
        for (const char* name : {"b1", "b2", "b3"}) {
            // Growing the vector moves the references but not the buffers they point to, so a
            // pointer already given to the script keeps its target.
            buffers.push_back(MakeRef<VornicEngine::CommandBuffer>());
            SetGlobal(name, buffers.back().Get());
        }
        // err drops pcall's success flag and returns the message; the rows cut it to 12
        // characters, the length of "nullobj call". keys walks the table with pairs and sorts, so
        // three buffers give 1,2,3 and an empty table gives an empty string.
        Run("function txt(c) return c:ToString() end "
            "function err(f, ...) return select(2, pcall(f, ...)) end "
            "function keys(t) local k = {} for i in pairs(t) do k[#k + 1] = i end table.sort(k) "
            "return table.concat(k, ',') end");
    }
    Ref<VornicEngine::GameObject> go;
    Ref<VornicEngine::Flare> flare;
    Ref<VornicEngine::Cubemap> cube;
    Ref<VornicEngine::Material> mat;
    std::vector<Ref<VornicEngine::CommandBuffer>> buffers;
};

TEST_P(LightBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Parentheses round a pcall keep its first result, so such rows compare the flag without the
// message. In ThreeBuffers the table for event 1 has three keys while the count is 4, since the
// count also takes in b1 on event 0. In RemoveForms three buffers are added; taking b1 off event 1
// leaves 2, clearing event 1 leaves b3 on event 2, so 1, and the last call leaves 0, hence 210.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightBinding,
    ::testing::Values(
        LightCase{"OnALensFlare", "err(Light.get_range, lens):sub(1, 12)", "nullobj call"},
        LightCase{"LensFlareOnALight", "err(LensFlare.get_brightness, lamp):sub(1, 12)", "nullobj call"},
        LightCase{"OnNil", "err(Light.set_range, nil, 3):sub(1, 12)", "nullobj call"},
        LightCase{"ColourNilIsZero", "(function() lamp:set_color(nil) return txt(lamp:get_color()) end)()",
                  "RGBA(0.000, 0.000, 0.000, 0.000)"},
        LightCase{"ColourMissingIsZero", "(function() lens:set_color() return txt(lens:get_color()) end)()",
                  "RGBA(0.000, 0.000, 0.000, 0.000)"},
        LightCase{"ColourNumberKeepsTheColour",
                  "(function() local ok = pcall(lamp.set_color, lamp, 3) return tostring(ok) .. txt(lamp:get_color()) "
                  "end)()",
                  "falseRGBA(1.000, 1.000, 1.000, 1.000)"},
        LightCase{"LensColourNumberKeepsTheColour",
                  "(function() local ok = pcall(lens.set_color, lens, 3) return tostring(ok) .. txt(lens:get_color()) "
                  "end)()",
                  "falseRGBA(1.000, 1.000, 1.000, 1.000)"},
        LightCase{"CookieClearedWithNil",
                  "(function() lamp:set_cookie(cube) local w = lamp:get_cookie():get_width() lamp:set_cookie() "
                  "return w .. tostring(lamp:get_cookie()) end)()",
                  "16nil"},
        LightCase{"CookieOfAMaterial", "(pcall(lamp.set_cookie, lamp, mat))", "false"},
        LightCase{"FlareClearedWithNil",
                  "(function() lamp:set_flare(glare) lens:set_flare(glare) local both = lamp:get_flare() == glare "
                  "and lens:get_flare() == glare lamp:set_flare(nil) lens:set_flare() "
                  "return tostring(both) .. tostring(lamp:get_flare()) .. tostring(lens:get_flare()) end)()",
                  "truenilnil"},
        LightCase{"FlareOfATexture", "(pcall(lens.set_flare, lens, cube))", "false"},
        LightCase{"AlreadyLightmappedReadsFalse",
                  "(function() lamp:set_alreadyLightmapped(true) return lamp:get_alreadyLightmapped() end)()", "false"},
        LightCase{"AlreadyLightmappedSetterTestsItsSelf", "err(Light.set_alreadyLightmapped, lens):sub(1, 12)",
                  "nullobj call"},
        LightCase{"PixelLightCountWithoutALight",
                  "(function() Light.set_pixelLightCount(6) return Light.get_pixelLightCount() end)()", "6"},
        LightCase{"PixelLightCountGivenALight",
                  "(function() Light.set_pixelLightCount(6) lamp:set_pixelLightCount() "
                  "return Light.get_pixelLightCount() end)()",
                  "0"},
        LightCase{"NoBuffersIsAnEmptyTable", "keys(lamp:GetCommandBuffers(1))", ""},
        LightCase{"ThreeBuffers",
                  "(function() lamp:AddCommandBuffer(1, b1) lamp:AddCommandBuffer(1, b2) lamp:AddCommandBuffer(1, b3) "
                  "lamp:AddCommandBuffer(0, b1) local t = lamp:GetCommandBuffers(1) "
                  "return keys(t) .. ' ' .. tostring(t[2] == b2) .. ' ' .. lamp:get_commandBufferCount() end)()",
                  "1,2,3 true 4"},
        LightCase{"RemoveForms",
                  "(function() lamp:AddCommandBuffer(1, b1) lamp:AddCommandBuffer(1, b2) lamp:AddCommandBuffer(2, b3) "
                  "lamp:RemoveCommandBuffer(1, b1) local a = lamp:get_commandBufferCount() "
                  "lamp:RemoveCommandBuffers(1) local b = lamp:get_commandBufferCount() "
                  "lamp:RemoveAllCommandBuffers() return a .. b .. lamp:get_commandBufferCount() end)()",
                  "210"},
        LightCase{"BufferOfAnotherClass",
                  "(function() local ok = pcall(lamp.AddCommandBuffer, lamp, 1, mat) "
                  "return tostring(ok) .. lamp:get_commandBufferCount() end)()",
                  "false0"},
        LightCase{"NilBufferIsTheEnginesFailure", "(pcall(lamp.AddCommandBuffer, lamp, 1, nil))", "false"},
        LightCase{"LightsOfAKindOnALayer",
                  "(function() lamp:set_type(1) local on = keys(Light.GetLights(1, 5)) "
                  "return on .. '|' .. keys(Light.GetLights(1, 4)) .. '|' .. keys(Light.GetLights(0, 5)) end)()",
                  "1||"},
        // The class table's emptiness is in the registration test; the object answers the base's functions.
        LightCase{
            "FlareLayerGlobalAndBaseFunctions",
            "(function() layer:set_enabled(false) return type(FlareLayer) .. tostring(layer:get_enabled()) end)()",
            "tablefalse"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
