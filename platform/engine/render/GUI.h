#pragma once
// VornicEngine::GUI: the immediate-mode labels, as data. Nothing is drawn: each Label is recorded
// with its rectangle and the colour in force (`labels`), so a test or a headless capture reads back
// what a GUI pass would show. There is no GUI phase in the frame: whoever draws calls the
// component's OnGUI and clears the record (`Clear`).

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace VornicEngine {

class GUI {
public:
    struct DrawnLabel {
        Rect rect;
        Color color;
        std::string text;
    };

    static const Color& color() { return s_color; }
    static void Setcolor(const Color& value) { s_color = value; }
    static void Label(const Rect& rect, const std::string& text) { s_labels.push_back({rect, s_color, text}); }

    static const std::vector<DrawnLabel>& labels() { return s_labels; }
    static void Clear() {
        s_labels.clear();
        s_color = Color::white();
    }

private:
    static inline Color s_color = Color::white();
    static inline std::vector<DrawnLabel> s_labels;
};

}  // namespace VornicEngine
