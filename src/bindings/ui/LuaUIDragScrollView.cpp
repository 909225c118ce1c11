// The binding of UIDragScrollView, the hand-over of drags to a scroll view.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"

namespace LuaGenerated {
namespace {

// The field holds a component: the scripts read and set it as a scroll view.
UIScrollView* ScrollView(UIDragScrollView& d) {
    return VornicEngine::IsAlive(d.scrollView) ? System::As<UIScrollView>(d.scrollView.Get()) : nullptr;
}
void SetScrollView(UIDragScrollView& d, UIScrollView* sv) { d.scrollView = Ref<VornicEngine::Component>(sv); }

constexpr LuaFunctionEntry kUIDragScrollViewFunctions[] = {
    {"get_scrollView", &WrapSelf<&ScrollView>},
    {"set_scrollView", &WrapSelf<&SetScrollView>},
    {"OnPan", &Wrap<&UIDragScrollView::OnPan>},
};

}  // namespace

const LuaClassBinding& LuaUIDragScrollView::Binding() {
    static const LuaClassBinding s_binding{&UIDragScrollView::StaticType, "UIDragScrollView",
                                           kUIDragScrollViewFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
