// What the UI input side uses of the engine: key codes by enumeration name, typed message
// arguments, 2D point queries, planes, camera rays, and the mouse emulated from touches.

#include <cmath>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/core/MessageArgument.h"
#include "engine/physics/Physics2D.h"
#include "engine/math/Plane.h"
#include "engine/core/Transform.h"
#include "system/Boxed.h"

namespace EngineTests {
namespace {

using InputSideTest = EngineFixture;

// The table pins names to numbers and checks both directions, so reordering the enumeration fails
// here even if each name still parses. Several samples sit at range edges, such as
// JoystickButton19 at 349, followed directly by Joystick1Button0 at 350.
TEST_F(InputSideTest, KeyCodesByEnumerationName) {
    const struct {
        const char* name;
        int32_t code;
    } names[] = {{"None", 0},
                 {"Space", 32},
                 {"Return", 13},
                 {"Alpha0", 48},
                 {"A", 97},
                 {"Z", 122},
                 {"Keypad9", 265},
                 {"KeypadEnter", 271},
                 {"UpArrow", 273},
                 {"F15", 296},
                 {"LeftShift", 304},
                 {"Mouse6", 329},
                 {"JoystickButton0", 330},
                 {"JoystickButton19", 349},
                 {"Joystick1Button0", 350},
                 {"Joystick8Button19", 509}};
    for (const auto& n : names) {
        const auto key = KeyCodeFromEnumName(n.name);
        ASSERT_TRUE(key.has_value()) << n.name;
        EXPECT_EQ(static_cast<int32_t>(*key), n.code) << n.name;
        EXPECT_EQ(KeyCodeEnumName(*key), n.name);
    }
    // Two names share this value, so the way back can give just one of them, and it must be
    // RightCommand.
    EXPECT_EQ(KeyCodeFromEnumName("RightApple"), KeyCode::RightCommand) << "a second name parses";
    EXPECT_EQ(KeyCodeEnumName(KeyCode::RightCommand), "RightCommand");
    // Near misses: case matters, an empty name is no key, and names just past the Alpha and
    // joystick ranges are refused.
    for (const char* bad : {"space", "", "Alpha10", "Joystick9Button0"}) {
        EXPECT_FALSE(KeyCodeFromEnumName(bad).has_value()) << bad;
    }
    EXPECT_EQ(KeyCodeFromName("joystick button 3"), KeyCode::JoystickButton3);
    Input::InjectKey(KeyCode::JoystickButton3, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton3));
    // Unknown names make GetKey throw, so this checks that the name for a single joystick is
    // recognised as well as that the button is not held.
    EXPECT_TRUE(Input::GetKey("joystick 2 button 5") == false);
}

// Handlers with typed arguments.
class Typed : public MonoBehaviour {
    SYSTEM_TYPE(Typed, MonoBehaviour, "EngineTests.Typed")
    COMPONENT_COPY(Typed)
public:
    Typed() {
        RegisterMessage<&Typed::OnPress>("OnPress");
        RegisterMessage<&Typed::OnScroll>("OnScroll");
        RegisterMessage<&Typed::OnDrag>("OnDrag");
        RegisterMessage<&Typed::OnKey>("OnKey");
        RegisterMessage<&Typed::OnDrop>("OnDrop");
        RegisterMessage<&Typed::OnClick>("OnClick");
    }
    void OnPress(bool b) { got.push_back(b ? "press true" : "press false"); }
    void OnScroll(float f) { got.push_back("scroll " + std::to_string(static_cast<int>(f * 10))); }
    void OnDrag(Vector2 d) { got.push_back("drag " + std::to_string(static_cast<int>(d.x))); }
    void OnKey(KeyCode k) { got.push_back("key " + std::string(KeyCodeEnumName(k))); }
    void OnDrop(GameObject* go) { got.push_back("drop " + (go != nullptr ? go->name() : std::string("none"))); }
    void OnClick() { got.push_back("click"); }
    std::vector<std::string> got;
};

// Only the root's handler hears SendMessage. The child's list is read near the end and must hold
// nothing but the broadcast key, which proves that no earlier message leaked down to it.
TEST_F(InputSideTest, MessagesCarryTypedArgumentsAndAWrongKindIsLogged) {
    auto root = Make("root");
    auto child = Make("child");
    child->transform()->SetParent(root->transform());
    auto* r = root->AddComponent<Typed>();
    auto* c = child->AddComponent<Typed>();
    root->SendMessage("OnPress", System::Box(true).Get());
    root->SendMessage("OnScroll", System::Box(0.5f).Get());
    // A boxed integer is widened for a float handler; OnScroll records ten times the value, so 2
    // reads as "scroll 20".
    root->SendMessage("OnScroll", System::Box(int32_t{2}).Get());
    root->SendMessage("OnDrag", System::Box(Vector2{7, 0}).Get());
    root->SendMessage("OnKey", System::Box(KeyCode::Tab).Get());
    root->SendMessage("OnDrop", child.Get());
    // Null is a valid value for an object parameter and the handler runs with it; for the bool
    // handler further down the same null is an error.
    root->SendMessage("OnDrop", nullptr);
    root->SendMessage("OnClick", System::Box(true).Get());
    EXPECT_EQ(r->got, (std::vector<std::string>{"press true", "scroll 5", "scroll 20", "drag 7", "key Tab",
                                                "drop child", "drop none", "click"}));
    std::vector<std::string> errors;
    const int32_t id =
        Application::logMessageReceived().Add([&errors](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Exception) errors.push_back(text);
        });
    // Neither call throws to the sender: a value of the wrong type and a missing one each surface
    // as a logged exception, so two texts are expected.
    root->SendMessage("OnPress", System::Box(Vector2{1, 1}).Get());
    root->SendMessage("OnPress", nullptr);
    // The listener holds a reference to the local list, so it must be removed before the test
    // returns. This comes before the ASSERT because a failed ASSERT leaves the function at once.
    Application::logMessageReceived().Remove(id);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("expected System.Boolean, got VornicEngine.Vector2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("got none"), std::string::npos) << errors[1];

    root->BroadcastMessage("OnKey", System::Box(KeyCode::Space).Get());
    EXPECT_EQ(c->got, (std::vector<std::string>{"key Space"})) << "the broadcast reaches the child too";
    EXPECT_EQ(DescribeMessageArgument(System::Box(Vector2{1.5f, -2}).Get()), "(1.5, -2)");
    EXPECT_EQ(DescribeMessageArgument(child.Get()), "child");
    EXPECT_EQ(DescribeMessageArgument(nullptr), "");
}

TEST_F(InputSideTest, BoxColliders2DHoldPointsExactlyAndByLayer) {
    auto a = Make("a");
    a->transform()->Setposition({10, 0, 5});
    a->transform()->SetlocalEulerAngles({0, 0, 45});
    auto* boxA = a->AddComponent<BoxCollider2D>();
    boxA->Setsize({2, 2});
    auto b = Make("b");
    b->Setlayer(9);
    auto* boxB = b->AddComponent<BoxCollider2D>();
    boxB->Setsize({40, 4});
    // The offset moves the centre to (10, 0), so this box covers x from -10 to 30 and y from -2 to
    // 2.
    boxB->Setoffset({10, 0});
    const float h = std::sqrt(2.0f);  // the turned square reaches sqrt 2 along the axes
    // Both boxes hold this point, and the single query returns the one that comes first in the
    // full list. Without its turn boxA would end at x = 11, so 11.404 is inside it only because
    // the rotation counts.
    EXPECT_EQ(Physics2D::OverlapPoint({10 + h - 0.01f, 0}), boxA);
    EXPECT_EQ(Physics2D::OverlapPointAll({10 + h + 0.01f, 0}), (std::vector<Collider2D*>{boxB}));
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}), (std::vector<Collider2D*>{boxA, boxB}));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, 1 << 9), boxB) << "by layer";
    EXPECT_EQ(Physics2D::OverlapPoint({30, 2}), boxB) << "the edge counts";
    EXPECT_EQ(Physics2D::OverlapPoint({30.01f, 2}), nullptr);
    // Disabling hides a collider from the queries but keeps it registered, which is why boxB is
    // the one still counted at the end.
    boxB->Setenabled(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}), (std::vector<Collider2D*>{boxA}));
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(Physics2D::colliderCount(), 1u) << "an inactive object's collider leaves the queries";
}

TEST_F(InputSideTest, PlanesAndCameraRays) {
    const Plane z0(Vector3{0, 0, -1}, 0.0f);
    float enter = 0;
    EXPECT_TRUE(z0.Raycast(Ray({1, 2, -10}, {0, 0, 1}), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    EXPECT_FALSE(z0.Raycast(Ray({1, 2, -10}, {1, 0, 0}), enter)) << "parallel";
    EXPECT_FALSE(z0.Raycast(Ray({1, 2, -10}, {0, 0, -1}), enter)) << "behind";
    const Plane three({0, 0, 3}, {1, 0, 3}, {0, 1, 3});
    // The side the normal points to depends on the order of the three points, so only the size of
    // the distance is compared.
    EXPECT_NEAR(std::fabs(three.GetDistanceToPoint({5, 5, 0})), 3.0f, 1e-5f);

    auto go = Make("cam");
    go->transform()->Setposition({640, 360, -100});
    auto* cam = go->AddComponent<Camera>();
    cam->Setorthographic(true);
    // The size is half the view height, so the view is 720 units high. On a 1280 by 720 screen
    // with the camera at (640, 360), one pixel is one unit and screen (100, 50) is world (100,
    // 50).
    cam->SetorthographicSize(360);
    const Ray ortho = cam->ScreenPointToRay({100, 50, 0});
    EXPECT_NEAR(ortho.origin().x, 100, 1e-3f);
    EXPECT_NEAR(ortho.origin().y, 50, 1e-3f);
    EXPECT_EQ(ortho.direction(), (Vector3{0, 0, 1}));
    cam->Setorthographic(false);
    const Ray centre = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(centre.direction().z, 1.0f, 1e-5f);
    const Ray corner = cam->ScreenPointToRay({1280, 720, 0});
    EXPECT_GT(corner.direction().x, 0.0f);
    EXPECT_GT(corner.direction().y, 0.0f);
}

TEST_F(InputSideTest, TheFirstFingerCanDriveTheMouse) {
    Input::SetsimulateMouseWithTouches(true);
    Input::InjectTouch(2, TouchPhase::Began, {10, 20});
    Input::InjectTouch(5, TouchPhase::Began, {99, 99});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    // Lifting finger 5 would release the button here if any finger could drive it.
    Input::InjectTouch(5, TouchPhase::Ended, {99, 99});
    Input::InjectTouch(2, TouchPhase::Moved, {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "only the first finger drives it";
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 40, 0}));
    // A cancelled driving touch must release the button, or it would stay held with no finger
    // down.
    Input::InjectTouch(2, TouchPhase::Canceled, {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::SetsimulateMouseWithTouches(false);
    Input::InjectTouch(1, TouchPhase::Began, {1, 1});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "off by default";
}

}  // namespace
}  // namespace EngineTests
