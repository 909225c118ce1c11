// Hit selection: which object a screen position lands on, through which camera.

#include "InputFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace ToolkitTests {
namespace {

class HitSelection : public InputFixture {
protected:
    // The object the input camera finds at a screen point, or "none".
    static std::string HitAt(float x, float y) {
        // This overload leaves its result in the class-wide mRayHitObject, which is only read
        // after a successful return. A miss must not report the object of an earlier call.
        if (!UICamera::Raycast(Vector3{x, y, 0.0f})) return "none";
        return UICamera::mRayHitObject.Get() != nullptr ? UICamera::mRayHitObject->name() : "none";
    }
};

// Three buttons share one spot, and the topmost candidate is ruled out step by step: first by its
// panel's clipping, then by a hit check.
TEST_F(HitSelection, TheLargerRaycastDepthWinsUnlessClippedOrRejected) {
    camera = MakeCamera();
    panel = MakePanel("panel");
    QuadWidget* low = Button(panel, "low", 200, 200, 1);
    QuadWidget* high = Button(panel, "high", 200, 200, 2);
    // A clipped panel above both: its widget is the topmost but the point lies outside its clip area.
    UIPanel* clipped = MakePanel("clipped", 5);
    clipped->Setclipping(UIDrawCall::Clipping::SoftClip);
    // The region reaches no further than 50 in x or y, while the hidden button spans 150 to 250,
    // so no point of the button lies within it.
    clipped->SetbaseClipRegion({0, 0, 50, 50});
    QuadWidget* hidden = Button(clipped, "hidden", 200, 200, 9);
    Settle();
    // Guards the setup: if "hidden" were not really on top, "high" would win without any clipping
    // and the next check would prove nothing.
    ASSERT_GT(hidden->raycastDepth(), high->raycastDepth());

    EXPECT_EQ(HitAt(200, 200), "high") << "the clipped top widget is passed over";
    // The check receives a world position, which equals the screen position in this fixture. So x
    // = 200 is refused, and x = 230 is accepted while still on both buttons, which span 150 to
    // 250.
    high->hitCheck = [](const Vector3& p) { return p.x > 220.0f; };
    EXPECT_EQ(HitAt(200, 200), "low") << "the hit check rejects the point";
    EXPECT_EQ(HitAt(230, 200), "high");
    (void)low;
}

TEST_F(HitSelection, AnObjectWithoutAWidgetTakesItsRectanglesAlpha) {
    struct Case {
        float alpha;
        const char* expected;
    };
    // The values bracket the limit: 0.0005 is missed, and exactly 0.001 already counts as a hit.
    for (const Case& c : {Case{0.0005f, "none"}, Case{0.001f, "plate"}, Case{1.0f, "plate"}}) {
        camera = MakeCamera();
        panel = MakePanel("panel");
        QuadWidget* holder = MakeQuad(panel, "holder", 0, mat.Get());
        // The plate has a collider but no widget of its own, so the nearest alpha it can be judged
        // by is that of the holder above it.
        auto plate = Node("plate", holder->gameObject());
        keep.push_back(plate);
        plate->transform()->SetlocalPosition({200, 200, 0});
        plate->AddComponent<BoxCollider>()->Setsize({100, 100, 0});
        // The frames must run before finalAlpha is written below, because the panel pass computes
        // that field and would overwrite the test's value.
        Settle();
        // The cumulative alpha as the panel pass left it (a widget's own alpha of 0.001 would make
        // it invisible, and so 0).
        holder->finalAlpha = c.alpha;
        EXPECT_EQ(HitAt(200, 200), c.expected) << "final alpha " << c.alpha;
        // The fixture resets only around the whole test, so each turn of the loop clears its own
        // scene. A camera or plate left over from one case could answer the raycast of the next.
        Player::Instance().Reset();
        ResetInputState();
        keep.clear();
    }
}

TEST_F(HitSelection, TheViewportBorderIsInsideAndOnePixelOutIsNot) {
    camera = MakeCamera();
    panel = MakePanel("panel");
    // Centred on the border, this button spans -10 to 10 in x. The point at -1 is therefore over
    // the collider, and only the viewport test can refuse it. The right button does the same for
    // 1281.
    Button(panel, "left", 0, 360, 0, 20, 20);
    Button(panel, "right", 1280, 360, 0, 20, 20);
    Settle();
    EXPECT_EQ(HitAt(0, 360), "left");
    EXPECT_EQ(HitAt(-1, 360), "none");
    EXPECT_EQ(HitAt(1280, 360), "right");
    EXPECT_EQ(HitAt(1281, 360), "none");
}

TEST_F(HitSelection, WorldHitsGoToTheRigidBodyOwnerUnlessAPanelIsBetween) {
    struct Case {
        const char* name;
        bool panelBetween;
        bool goToColliders;
        bool twoD;
        const char* expected;
    };
    // Each dimension runs the same three cases. The rigid body's object is the receiver by
    // default; a panel between it and the collider, or eventsGoToColliders, keeps the hit on the
    // collider's own object.
    const Case cases[] = {
        {"3D owner", false, false, false, "body"},        {"3D panel between", true, false, false, "child"},
        {"3D to colliders", false, true, false, "child"}, {"2D owner", false, false, true, "body"},
        {"2D panel between", true, false, true, "child"}, {"2D to colliders", false, true, true, "child"},
    };
    for (const Case& c : cases) {
        camera = MakeCamera();
        camera->eventType = c.twoD ? UICamera::EventType::World_2D : UICamera::EventType::World_3D;
        camera->eventsGoToColliders = c.goToColliders;
        auto body = Node("body");
        keep.push_back(body);
        if (c.twoD) {
            body->AddComponent<Rigidbody2D>();
        } else {
            body->AddComponent<Rigidbody>();
        }
        // The chain is body, middle, child. Only the child has a collider, so "body" as a result
        // means that the search climbed two levels, and "middle" is where a panel can stop it.
        auto middle = Node("middle", body.Get());
        keep.push_back(middle);
        if (c.panelBetween) middle->AddComponent<UIPanel>();
        auto child = Node("child", middle.Get());
        keep.push_back(child);
        child->transform()->SetlocalPosition({200, 200, 0});
        if (c.twoD) {
            child->AddComponent<BoxCollider2D>()->Setsize({100, 100});
        } else {
            child->AddComponent<BoxCollider>()->Setsize({100, 100, 10});
        }
        Settle();
        EXPECT_EQ(HitAt(200, 200), c.expected) << c.name;
        EXPECT_EQ(UICamera::lastWorldPosition.x, 200.0f) << c.name;
        Player::Instance().Reset();
        ResetInputState();
        keep.clear();
    }
}

TEST_F(HitSelection, UI2DOrdersOverlappingCollidersByDepth) {
    camera = MakeCamera();
    camera->eventType = UICamera::EventType::UI_2D;
    panel = MakePanel("panel");
    // Both quads have the same place and size, so position cannot decide between them and the
    // widget depth, 1 against 3, has to.
    for (auto [name, depth] : {std::pair{"under", 1}, std::pair{"over", 3}}) {
        QuadWidget* q = MakeQuad(panel, name, depth, mat.Get());
        q->transform()->SetlocalPosition({200, 200, 0});
        q->SetDimensions(100, 100);
        q->gameObject()->AddComponent<BoxCollider2D>()->Setsize({100, 100});
    }
    Settle();
    EXPECT_EQ(HitAt(200, 200), "over");
    EXPECT_EQ(HitAt(600, 200), "none");
}

TEST_F(HitSelection, AMissGoesToTheFallThroughObjectThenTheGenericHandler) {
    StandardScene();
    auto fall = Node("fall");
    auto generic = Node("generic");
    keep.push_back(fall);
    keep.push_back(generic);
    // A record made by hand: the overload taking a touch reads pos, moves current to last and then
    // stores the new receiver in current.
    UICamera::MouseOrTouch touch;
    touch.pos = {900, 600};
    UICamera::Raycast(&touch);
    EXPECT_EQ(touch.current.Get(), nullptr) << "neither is set";
    UICamera::SetgenericEventHandler(generic.Get());
    UICamera::Raycast(&touch);
    EXPECT_EQ(touch.current.Get(), generic.Get());
    // The generic handler stays set, so this shows that the fall-through object takes precedence.
    UICamera::fallThrough = fall;
    UICamera::Raycast(&touch);
    EXPECT_EQ(touch.current.Get(), fall.Get());
    EXPECT_EQ(touch.last.Get(), generic.Get()) << "the previous current becomes last";
    EXPECT_EQ(UICamera::lastTouchPosition(), (Vector2{900, 600}));
    touch.pos = {200, 200};
    UICamera::Raycast(&touch);
    EXPECT_EQ(touch.current.Get(), button->gameObject()) << "a hit wins over both";
}

TEST_F(HitSelection, CamerasAreTriedHighestDepthFirstAndAClippedSingleHitFallsToTheNext) {
    // The front camera sees layer 5 only, the back one layer 6; a hit on the front camera's layer
    // that its panel clips away does not reach the objects behind it on that camera, it goes on
    // with the next camera.
    UICamera* back = MakeCamera("back", 0.0f, 1 << 6);
    // Created second but with the larger depth, so it must come first in the list whatever the
    // order of creation. The mask 1 << 5 has only layer 5's bit.
    UICamera* front = MakeCamera("front", 1.0f, 1 << 5);
    UIPanel* frontPanel = MakePanel("frontPanel", 0, 5);
    UIPanel* backPanel = MakePanel("backPanel", 0, 6);
    Button(frontPanel, "frontButton", 200, 200);
    Button(backPanel, "backButton", 200, 200);
    Button(backPanel, "backOnly", 600, 200);
    Settle();
    ASSERT_EQ(UICamera::list.size, 2);
    EXPECT_EQ(UICamera::first(), front);
    EXPECT_EQ(UICamera::eventHandler(), front);
    EXPECT_EQ(UICamera::FindCameraForLayer(6), back);
    // Layer 7 is in neither mask, and the lookup gives null rather than some default camera.
    EXPECT_EQ(UICamera::FindCameraForLayer(7), nullptr);

    EXPECT_EQ(HitAt(200, 200), "frontButton");
    // The front camera has nothing at x = 600, so a plain miss also passes on to the next camera.
    EXPECT_EQ(HitAt(600, 200), "backOnly");
    frontPanel->Setclipping(UIDrawCall::Clipping::SoftClip);
    frontPanel->SetbaseClipRegion({0, 0, 50, 50});
    // The changed clipping is given a frame to take effect before the same point is tried again.
    Settle();
    EXPECT_EQ(HitAt(200, 200), "backButton");
    // The raycast leaves the camera that found the hit in currentCamera, not the first one it
    // tried.
    EXPECT_EQ(UICamera::currentCamera.Get(), back->cachedCamera());

    front->Setenabled(false);
    EXPECT_EQ(UICamera::eventHandler(), back) << "disabling the front camera hands processing on";
}

}  // namespace
}  // namespace ToolkitTests
