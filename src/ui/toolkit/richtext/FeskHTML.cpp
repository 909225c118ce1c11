#include "ui/toolkit/richtext/FeskHTML.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/richtext/FeskCache.h"
#include "ui/toolkit/richtext/FeskObjCacheInfo.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/text/FeskText.h"

SYSTEM_TYPE_CREATABLE(Kestrane::Fesk::FeskHTML);

namespace Kestrane::Fesk {

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

FeskHTML::FeskHTML() { compiler = HtEngine::GetCompiler(); }

FeskHTML::FeskHTML(const FeskHTML& other)
    : MonoBehaviour(other),
      maxLineWidth(other.maxLineWidth),
      autoScroll(other.autoScroll),
      depth(other.depth),
      labelOverflow(other.labelOverflow),
      labelCrispness(other.labelCrispness),
      defaultFont(other.defaultFont),
      target(other.target),
      NeedUpdate(other.NeedUpdate),
      forceUpdateNow(other.forceUpdateNow),
      _html(other._html),
      compiler(other.compiler),
      m_height(other.m_height),
      m_width(other.m_width),
      m_layouts(other.m_layouts) {
    // A copy lays out its text anew with a compiler of its own.
    compiler = HtEngine::GetCompiler();
    if (!_html.empty()) NeedUpdate = true;
}

FeskHTML::~FeskHTML() {
    if (compiler.get()) compiler.get()->Dispose();
}

void FeskHTML::OnDestroy() {
    Ref<HtCompiler> c = std::move(compiler.get());
    compiler = Ref<HtCompiler>();
    if (c) c->Dispose();
}

HtCompiler* FeskHTML::Compiler() {
    if (!compiler.get() && !IsDestroyed()) compiler = HtEngine::GetCompiler();
    return compiler.get().Get();
}

void FeskHTML::Sethtml(std::string_view value) {
    // The request follows the last text given: the same text again withdraws a pending one.
    NeedUpdate = _html != value;
    _html.assign(value);
}

void FeskHTML::ForceHtmlText(std::string_view value) {
    _html.assign(value);
    UpdateHTML();
}

int32_t FeskHTML::TotlaHeight() {
    if (m_height == 0) UpdateHTML();
    return m_height;
}

int32_t FeskHTML::TotalWidth() {
    if (m_width == 0) UpdateHTML();
    return m_width;
}

void FeskHTML::Update() {
    if (forceUpdateNow) {
        forceUpdateNow = false;
        UpdateHTML();
    } else if (NeedUpdate) {
        NeedUpdate = false;
        UpdateHTML();
    }
}

void FeskHTML::UpdateHTML() {
    // Kept alive through the drawing, which makes and moves scene objects.
    Ref<FeskHTML> keep(this);
    Ref<HtCompiler> layout = compiler.get();
    if (_html.empty() || !layout || IsDestroyed()) return;
    currentRoot = Ref<UIRoot>(gameObject()->GetComponentInParent<UIRoot>());
    currentDefaultFont = defaultFont;
    FeskText::regionWidth = 100000;
    // The labels' settings are known before the layout: it measures as they will print.
    currentDepth = depth;
    currentLabelOverflow = labelOverflow;
    currentLabelCrispness = labelCrispness;
    const int32_t width = maxLineWidth < 1 ? VornicEngine::Screen::width() : maxLineWidth;
    layout->Compile(System::Text::Utf::ToUtf16(_html), width);
    ++m_layouts;

    // The children of the previous drawing go to the caches (or away, when they are no label or
    // sprite of ours). A copy of the list: moving a child changes it.
    std::vector<Ref<GameObject>> children;
    VornicEngine::Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i) children.emplace_back(own->GetChild(i)->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (!IsAlive(child)) continue;
        if (auto* info = child->GetComponent<FeskObjCacheInfo>()) {
            FeskCache::Store(*child, *info);
        } else {
            VornicEngine::Object::DestroyImmediate(child.Get());
        }
    }

    layout->Draw(VornicEngine::Time::deltaTime(), own);
    currentRoot.Reset();
    currentDefaultFont.Reset();
    if (IsDestroyed()) return;
    m_height = layout->Height();
    m_width = layout->Width();
    if (autoScroll != AutoScrollType::MANUAL && gameObject()->activeInHierarchy()) StartCoroutine(AutoScroll());
}

VornicEngine::Routine FeskHTML::AutoScroll() {
    co_yield VornicEngine::WaitForEndOfFrame{};
    // The label may have gone meanwhile (a script cleared the panel).
    if (IsDestroyed() || gameObject() == nullptr) co_return;
    auto* view = gameObject()->GetComponentInParent<UIScrollView>();
    if (view == nullptr) co_return;
    Ref<UIScrollView> keepView(view);
    view->contentPivot = autoScroll == AutoScrollType::AUTO_BOTTOM ? UIWidgetPivot::BottomLeft : UIWidgetPivot::TopLeft;
    view->ResetPosition();
    co_yield VornicEngine::WaitForEndOfFrame{};
    if (IsAlive(keepView)) keepView->ResetPosition();
}

}  // namespace Kestrane::Fesk
