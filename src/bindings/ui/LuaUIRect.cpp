// The binding of UIRect, the anchored rectangle base of every widget and panel.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUISides.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIRect.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;
using VornicEngine::Transform;
using VornicEngine::Vector3;
using AnchorPoint = UIRect::AnchorPoint;

// The corner and side arrays are shared by every rectangle: copied into new tables.
std::vector<Vector3> LocalCorners(UIRect& r) { return CopySides(r.localCorners()); }
// The result is a snapshot: a script that keeps it while the rectangle moves has to ask again for
// the new corners.
std::vector<Vector3> WorldCorners(UIRect& r) { return CopySides(r.worldCorners()); }
// relativeTo is handed on as it comes; only the result is copied, so writing to the returned sides
// does not alter the rectangle's array.
std::vector<Vector3> GetSides(UIRect& r, Transform* relativeTo) { return CopySides(r.GetSides(relativeTo)); }

// The anchor points cross as the rectangle's own objects; a setter stores the object it is given
// (nil leaves the side without a point, which then counts as unanchored) and puts a rectangle that
// left the per-frame passes back, to follow its new anchors or mode.
AnchorPoint* LeftAnchor(UIRect& r) { return r.leftAnchor.get(); }
// The new point is stored before Wake, so the rectangle is put back in the passes with its new
// anchor already in place.
void SetLeftAnchor(UIRect& r, AnchorPoint* p) {
    r.leftAnchor.reset(p);
    r.Wake();
}
AnchorPoint* RightAnchor(UIRect& r) { return r.rightAnchor.get(); }
// Wake also runs when p is null, since losing a point changes the anchoring just as gaining one
// does.
void SetRightAnchor(UIRect& r, AnchorPoint* p) {
    r.rightAnchor.reset(p);
    r.Wake();
}
// Gives null when the side has no point, so a script must be ready for a missing anchor.
AnchorPoint* BottomAnchor(UIRect& r) { return r.bottomAnchor.get(); }
void SetBottomAnchor(UIRect& r, AnchorPoint* p) {
    r.bottomAnchor.reset(p);
    r.Wake();
}
AnchorPoint* TopAnchor(UIRect& r) { return r.topAnchor.get(); }
void SetTopAnchor(UIRect& r, AnchorPoint* p) {
    r.topAnchor.reset(p);
    r.Wake();
}
// Stands in for a plain WrapSet of the field: writing the mode alone would leave a rectangle that
// has left the per-frame passes out of them, and the new mode would not take effect there.
void SetUpdateAnchors(UIRect& r, UIRect::AnchorUpdate mode) {
    r.updateAnchors = mode;
    r.Wake();
}

// SetAnchor has six overloads, and the script chooses one by name because the arguments cannot
// always tell them apart: SetAnchor_3 and SetAnchor_4 both take an object and four numbers, the
// first as integers and the second as floats. SetAnchor_5 takes the object and then four float and
// integer pairs, nine arguments after the rectangle; SetAnchor_6 takes the same pairs without the
// object, eight. Pick names the exact signature, since the address of an overloaded function is
// ambiguous without it.
constexpr LuaFunctionEntry kUIRectFunctions[] = {
    {"get_cachedGameObject", &Wrap<&UIRect::cachedGameObject>},
    {"get_cachedTransform", &Wrap<&UIRect::cachedTransform>},
    {"get_anchorCamera", &Wrap<&UIRect::anchorCamera>},
    {"get_isFullyAnchored", &Wrap<&UIRect::isFullyAnchored>},
    {"get_isAnchoredHorizontally", &Wrap<&UIRect::isAnchoredHorizontally>},
    {"get_isAnchoredVertically", &Wrap<&UIRect::isAnchoredVertically>},
    {"get_canBeAnchored", &Wrap<&UIRect::canBeAnchored>},
    {"get_parent", &Wrap<&UIRect::parent>},
    {"get_root", &Wrap<&UIRect::root>},
    {"get_isAnchored", &Wrap<&UIRect::isAnchored>},
    {"get_alpha", &Wrap<&UIRect::alpha>},
    {"set_alpha", &Wrap<&UIRect::Setalpha>},
    {"get_localCorners", &WrapSelf<&LocalCorners>},
    {"get_worldCorners", &WrapSelf<&WorldCorners>},
    {"get_leftAnchor", &WrapSelf<&LeftAnchor>},
    {"set_leftAnchor", &WrapSelf<&SetLeftAnchor>},
    {"get_rightAnchor", &WrapSelf<&RightAnchor>},
    {"set_rightAnchor", &WrapSelf<&SetRightAnchor>},
    {"get_bottomAnchor", &WrapSelf<&BottomAnchor>},
    {"set_bottomAnchor", &WrapSelf<&SetBottomAnchor>},
    {"get_topAnchor", &WrapSelf<&TopAnchor>},
    {"set_topAnchor", &WrapSelf<&SetTopAnchor>},
    {"get_updateAnchors", &WrapGet<&UIRect::updateAnchors>},
    {"set_updateAnchors", &WrapSelf<&SetUpdateAnchors>},
    {"get_finalAlpha", &WrapGet<&UIRect::finalAlpha>},
    {"set_finalAlpha", &WrapSet<&UIRect::finalAlpha>},
    {"CalculateFinalAlpha", &Wrap<&UIRect::CalculateFinalAlpha>},
    {"Invalidate", &Wrap<&UIRect::Invalidate>},
    {"GetSides", &WrapSelf<&GetSides>},
    {"Update", &Wrap<&UIRect::Update>},
    {"UpdateAnchors", &Wrap<&UIRect::UpdateAnchors>},
    {"SetAnchor", &Wrap<Pick<void(Transform*)>(&UIRect::SetAnchor)>},
    {"SetAnchor_2", &Wrap<Pick<void(GameObject*)>(&UIRect::SetAnchor)>},
    {"SetAnchor_3", &Wrap<Pick<void(GameObject*, int32_t, int32_t, int32_t, int32_t)>(&UIRect::SetAnchor)>},
    {"SetAnchor_4", &Wrap<Pick<void(GameObject*, float, float, float, float)>(&UIRect::SetAnchor)>},
    {"SetAnchor_5", &Wrap<Pick<void(GameObject*, float, int32_t, float, int32_t, float, int32_t, float, int32_t)>(
                        &UIRect::SetAnchor)>},
    {"SetAnchor_6",
     &Wrap<Pick<void(float, int32_t, float, int32_t, float, int32_t, float, int32_t)>(&UIRect::SetAnchor)>},
    {"SetScreenRect", &Wrap<&UIRect::SetScreenRect>},
    {"ResetAnchors", &Wrap<&UIRect::ResetAnchors>},
    {"ResetAndUpdateAnchors", &Wrap<&UIRect::ResetAndUpdateAnchors>},
    {"SetRect", &Wrap<&UIRect::SetRect>},
    {"ParentHasChanged", &Wrap<&UIRect::ParentHasChanged>},
};

}  // namespace

const LuaClassBinding& LuaUIRect::Binding() {
    // Only three members are given, so the remaining ones, including the no-argument choice, keep
    // their defaults.
    static const LuaClassBinding s_binding{&UIRect::StaticType, "UIRect", kUIRectFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
