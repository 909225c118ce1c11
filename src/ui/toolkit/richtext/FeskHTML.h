#pragma once
// Kestrane::Fesk::FeskHTML: the component that shows a rich-text (HTML) text. It lays the text out
// at `maxLineWidth` (the screen width below 1), moves its previous child objects into the hidden
// caches, draws the layout with the toolkit device under its own transform, and reports the size.
// With `autoScroll` it keeps the scroll view above it at the top or the bottom of the content
// (set over the next two frames). Setting the stored text again asks for no layout, and withdraws one
// a different text asked for earlier in the frame. Main thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Font.h"
#include "system/Ref.h"
#include "ui/toolkit/richtext/HtCompiler.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace Kestrane::Fesk {

class FeskHTML final : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FeskHTML, VornicEngine::MonoBehaviour, "Kestrane.Fesk.FeskHTML")
    COMPONENT_COPY(FeskHTML)
public:
    enum class AutoScrollType : int32_t { MANUAL = 0, AUTO_TOP = 1, AUTO_BOTTOM = 2 };

    FeskHTML();
    FeskHTML(const FeskHTML& other);
    ~FeskHTML() override;

    int32_t maxLineWidth = 0;
    AutoScrollType autoScroll = AutoScrollType::MANUAL;
    int32_t depth = 0;
    UILabel::Overflow labelOverflow = UILabel::Overflow::ShrinkContent;
    UILabel::Crispness labelCrispness = UILabel::Crispness::OnDesktop;
    // The engine font of the face "default" (the labels print it as their dynamic font).
    Ref<VornicEngine::Font> defaultFont;
    // Not read by the update.
    Ref<VornicEngine::Transform> target;
    VornicEngine::NotCopied<bool> NeedUpdate = false;
    VornicEngine::NotCopied<bool> forceUpdateNow = false;
    // The stored text; writing it directly asks for no layout (the html setter does).
    std::string _html;

    const std::string& html() const { return _html; }
    // Stores the text and asks for an update exactly when it differs from the previous one.
    void Sethtml(std::string_view value);
    void ForceHtmlText(std::string_view value);
    void ForceUpdate() { UpdateHTML(); }
    HtCompiler* Compiler();
    // The laid-out size, updating first when it is still 0.
    int32_t TotlaHeight();
    int32_t TotalWidth();
    int32_t height() const { return m_height; }
    int32_t width() const { return m_width; }
    // The stored size; a 0 makes the next TotlaHeight or TotalWidth lay out again.
    void Setheight(int32_t value) { m_height = value; }
    void Setwidth(int32_t value) { m_width = value; }
    // How many times the text was laid out (for tools and tests).
    int32_t layoutCount() const { return m_layouts; }

    // The settings of the drawing in progress.
    static inline Ref<UIRoot> currentRoot;
    static inline int32_t currentDepth = 0;
    static inline UILabel::Overflow currentLabelOverflow = UILabel::Overflow::ShrinkContent;
    static inline UILabel::Crispness currentLabelCrispness = UILabel::Crispness::OnDesktop;
    static inline Ref<VornicEngine::Font> currentDefaultFont;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateHTML();
    VornicEngine::Routine AutoScroll();

    VornicEngine::NotCopied<Ref<HtCompiler>> compiler;
    VornicEngine::NotCopied<int32_t> m_height = 0;
    VornicEngine::NotCopied<int32_t> m_width = 0;
    VornicEngine::NotCopied<int32_t> m_layouts = 0;
};

}  // namespace Kestrane::Fesk
