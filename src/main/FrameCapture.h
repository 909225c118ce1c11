#pragma once
// FrameCapture: the client's --capture FRAME FILE. After that frame the screen image (the headless
// capture of the UI) is written to the file as PNG, through a file beside it renamed into place, so
// a reader never sees half an image.

#include <cstdint>
#include <string>

namespace GameClient {

class FrameCapture {
public:
    FrameCapture(int64_t frame, std::string file) : m_frame(frame), m_file(std::move(file)) {}

    // Writes the capture when `frame` is the one asked for; a failure is printed and kept.
    void AfterFrame(int64_t frame);
    // True once the file is written; false while waiting or after a failure.
    bool written() const { return m_written; }
    int64_t frame() const { return m_frame; }
    const std::string& file() const { return m_file; }

    // The current screen image as a PNG file at `file`; throws System::Exception on failure.
    static void Write(const std::string& file);

private:
    int64_t m_frame;
    std::string m_file;
    bool m_written = false;
};

}  // namespace GameClient
