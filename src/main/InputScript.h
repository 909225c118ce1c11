#pragma once
// InputScript: the input frames of `--input FILE`, read before the first frame and injected through
// VornicEngine::Input as the frames come. One line is one input, led by the number of the frame
// (counting from 1) whose start it is applied at; frame numbers never go back. Blank lines and lines
// starting with '#' are skipped.
//
//     12 touch FINGER began|moved|stationary|ended|canceled X Y [TAPS]
//     12 mouse X Y                  the mouse position
//     12 button N down|up           mouse button N (0..2)
//     12 key NAME down|up           a key by its enumeration name ("Return", "A", "UpArrow")
//     12 type TEXT                  typed text, the rest of the line (UTF-8), into the open on-screen
//                                   keyboard's text when a field opened one, else the frame's typed text
//
// A line that breaks these rules is refused with its line number: Load throws
// System::ArgumentException("--input FILE: line N: what is wrong").

#include <cstdint>
#include <string>
#include <vector>

namespace GameClient {

class InputScript {
public:
    struct Entry {
        int64_t frame = 0;
        int32_t line = 0;
        std::string text;  // the line as written, for the log
    };

    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& content, const std::string& name);

    // Injects the inputs of frame `frame` (each logged as "input: frame N: ..."); earlier frames'
    // inputs that were not applied yet are skipped.
    void Apply(int64_t frame);
    size_t size() const { return m_entries.size(); }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

}  // namespace GameClient
