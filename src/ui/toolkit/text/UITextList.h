#pragma once
// UITextList: a growing list of paragraphs (log or chat lines) shown in one label. It keeps a
// bounded history (`paragraphHistory`), wraps every paragraph to the label's width (colour tags
// carried onto every wrapped line), and scrolls through the wrapped lines by wheel, drag or an
// attached bar. In chat style the newest lines sit at the bottom. Lists on objects of the same
// name share one history, which outlives them. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "system/Ref.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/text/UILabel.h"

class UITextList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UITextList, VornicEngine::MonoBehaviour, "UITextList")
    COMPONENT_COPY(UITextList)
public:
    enum class Style : int32_t { Text = 0, Chat = 1 };
    struct Paragraph {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    using History = std::vector<Paragraph>;

    UITextList();

    Ref<UILabel> textLabel;
    Ref<UIProgressBar> scrollBar;
    Style style = Style::Text;
    int32_t paragraphHistory = 100;

    // A label is set and has a font to measure with.
    bool isValid() const { return VornicEngine::IsAlive(textLabel) && textLabel->bitmapFont() != nullptr; }
    float scrollValue() const { return mScroll; }
    // Clamped to 0..1; moves the bar (with notification) when there is one.
    void SetscrollValue(float value);
    float lineHeight() const;
    int32_t scrollHeight() const;
    // The history shared by every list on an object of this one's name.
    History& paragraphs();

    void Clear();
    void Add(const std::u16string& text);
    void Add(const std::u16string& text, bool /*updateVisible*/) { Add(text); }
    void Add(std::string_view utf8);

    void OnScroll(float delta);
    void OnDrag(const VornicEngine::Vector2& delta);
    void OnScrollBar();

    // Forgets every shared history (tests).
    static void ResetHistory();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void UpdateVisibleText();

    float mScroll = 0.0f;
    int32_t mTotalLines = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
    VornicEngine::NotCopied<std::shared_ptr<History>> mParagraphs;
    VornicEngine::NotCopied<Ref<EventDelegate>> mBarCallback;
};
