// The camera binding through a real VM: no cameras, the plain-number point forms against the vector
// forms, cull distances as arrays, colours and matrices as values, and the self checks.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"

namespace BindingTest {
namespace {

using VornicEngine::Camera;
using VornicEngine::GameObject;

// The shared player is reset first, so a camera left by another test cannot be counted. Taking the
// length with # also shows that the list is an empty table, because # on nil would raise an error.
TEST_F(BindingFixture, NoCamerasGiveAnEmptyListAndNil) {
    VornicEngine::Player::Instance().Reset();
    EXPECT_EQ(Eval("#Camera.get_allCameras()"), "0");
    EXPECT_EQ(Eval("Camera.get_main()"), "nil");
    EXPECT_EQ(Eval("Camera.get_current()"), "nil");
}

struct CameraCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// Each case gets a new VM and a scene with exactly one camera. The exact answers depend on this
// setup: AllCameras expects 1, and CentreOfView expects the distance given by the camera's
// position.
class CameraScripts : public BindingFixture, public ::testing::WithParamInterface<CameraCase> {
protected:
    void SetUp() override {
        // The player is one shared instance, so it is reset both before the scene is built and
        // after teardown. Without this, a camera of one case would still be registered in the
        // next.
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("eye");
        // The tag is what lets Camera.get_main find this camera; MainIsTheTaggedCamera fails
        // without it.
        go->Settag("MainCamera");
        // Ten units behind the origin, so the origin lies in the middle of the view at depth 0 -
        // (-10) = 10, which CentreOfView reads as 0.5,0.5,10.
        go->transform()->Setposition({0, 0, -10});
        cam = go->AddComponent<Camera>();
        SetGlobal("cam", cam);
        // xyz joins however many values a call returns, while vec joins the fields of one vector.
        // Both give the text x,y,z, so a three-number form and its vector form can be compared
        // with a plain ==.
        Run("function xyz(...) return table.concat({...}, ',') end "
            "function vec(v) return v.x .. ',' .. v.y .. ',' .. v.z end");
    }
    void TearDown() override {
        go = nullptr;
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    Ref<GameObject> go;
    // A plain pointer to the component on go, which does not keep the camera alive. It must not be
    // used once go is released or the camera is destroyed.
    Camera* cam = nullptr;
};

TEST_P(CameraScripts, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// An array element that is no number becomes 0 and keeps its place, so {1.5, 'x', 3} comes back as
// three entries 1.5,0,3. Each colour read makes a new value: changing the red of one leaves the
// camera's own red below 1, and two reads are never rawequal. A width of 0/0 is NaN and must come
// out as 0 pixels, while fractional sizes must come out whole and above 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraScripts,
    ::testing::Values(
        CameraCase{"MainIsTheTaggedCamera", "Camera.get_main() == cam", "true"},
        CameraCase{"AllCameras", "#Camera.get_allCameras()", "1"},
        CameraCase{"ReachesBehaviour", "cam:get_enabled()", "true"},
        CameraCase{"ReachesComponent", "cam:get_gameObject():get_name()", "eye"},
        CameraCase{"ScreenXYZEqualsVector",
                   "xyz(cam:WorldToScreenPointXYZ({x = 1, y = 2, z = 3})) == vec(cam:WorldToScreenPoint({x = 1, y = 2, "
                   "z = 3}))",
                   "true"},
        CameraCase{"ViewportXYZEqualsVector",
                   "xyz(cam:WorldToViewportPointXYZ({x = 1, y = 2, z = 3})) == "
                   "vec(cam:WorldToViewportPoint({x = 1, y = 2, z = 3}))",
                   "true"},
        CameraCase{"MissingZIsZero",
                   "xyz(cam:WorldToViewportPointXYZ({x = 0, y = 0})) == xyz(cam:WorldToViewportPointXYZ({x = 0, y = 0, "
                   "z = 0}))",
                   "true"},
        CameraCase{"CentreOfView", "xyz(cam:WorldToViewportPointXYZ({x = 0, y = 0, z = 0}))", "0.5,0.5,10"},
        CameraCase{"CullDistancesRoundTrip",
                   "(function() cam:set_layerCullDistances({1.5, 'x', 3}) local t = cam:get_layerCullDistances() "
                   "return #t .. ':' .. table.concat(t, ',') end)()",
                   "3:1.5,0,3"},
        CameraCase{"NilCullDistancesAreEmpty",
                   "(function() cam:set_layerCullDistances(nil) return #cam:get_layerCullDistances() end)()", "0"},
        CameraCase{"NilBackgroundIsAllZero",
                   "(function() cam:set_backgroundColor(nil) return cam:get_backgroundColor():ToString() end)()",
                   "RGBA(0.000, 0.000, 0.000, 0.000)"},
        CameraCase{
            "ColourReadIsACopy",
            "(function() local c = cam:get_backgroundColor() c:set_r(1) return cam:get_backgroundColor():get_r() "
            "< 1 end)()",
            "true"},
        CameraCase{"DistinctColourPerRead", "rawequal(cam:get_backgroundColor(), cam:get_backgroundColor())", "false"},
        CameraCase{"WrongValueForColour", "select(2, pcall(cam.set_backgroundColor, cam, Quaternion.Quaternion()))",
                   "[string \"eval\"]:1: Camera.set_backgroundColor: Specified cast is not valid."},
        CameraCase{"AspectSetAndReset",
                   "(function() cam:set_aspect(3) local a = cam:get_aspect() cam:ResetAspect() return a .. ',' .. "
                   "tostring(cam:get_aspect() ~= 3) end)()",
                   "3,true"},
        CameraCase{"CubemapRefused", "cam:RenderToCubemap(nil, 63)", "false"},
        // The viewport's size in whole pixels: integers, and 0 for a size that is no number.
        CameraCase{"PixelSizesAreIntegers",
                   "(function() cam:set_rect({x = 0, y = 0, width = 0.3333, height = 0.5003}) "
                   "local w, h = cam:get_pixelWidth(), cam:get_pixelHeight() "
                   "return tostring(w == math.floor(w) and h == math.floor(h) and w > 0 and h > 0) end)()",
                   "true"},
        CameraCase{
            "PixelSizeOfNoNumberIsZero",
            "(function() cam:set_rect({x = 0, y = 0, width = 0/0, height = 1}) return cam:get_pixelWidth() end)()",
            "0"},
        CameraCase{"CopyFromNilIsTheErrorPair", "pcall(cam.CopyFrom, cam, nil)", "false"},
        CameraCase{"NullSelfOfTheXYZForm", "select(2, pcall(Camera.WorldToScreenPointXYZ, nil, {})):sub(1, 12)",
                   "nullobj call"}),
    [](const auto& info) { return info.param.name; });

// The script global still refers to the camera after the engine has destroyed it. Both the
// plain-number form and an ordinary getter must then raise an error, not read the dead object.
TEST_F(CameraScripts, DestroyedCameraRaisesNullObjCallInTheXYZForms) {
    VornicEngine::Object::DestroyImmediate(cam);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // error text begins with these words.
    EXPECT_EQ(ErrorOf("cam:WorldToScreenPointXYZ({x = 1})").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("cam:get_depth()").rfind("nullobj call", 0), 0u);
}

}  // namespace
}  // namespace BindingTest
