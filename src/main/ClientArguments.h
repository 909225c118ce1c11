#pragma once
// The game client's command line: --assets DIR, --frames N, --headless, --capture FRAME FILE,
// --input FILE. Every other argument is
// kept as given (Application::GetCommandLineArgs hands them to the code that reads them, such as
// "-noresourceupdate").

#include <cstdint>
#include <string>
#include <vector>

namespace GameClient {

struct ClientArguments {
    std::string assets = ".";
    // 0 runs until a quit is requested.
    int64_t frames = 0;
    bool headless = false;
    // --capture FRAME FILE: the screen image after frame FRAME (1 or more) as a PNG file; 0: none.
    int64_t captureFrame = 0;
    std::string captureFile;
    // The input frames to inject (InputScript); empty: none.
    std::string input;
    // The program name and every argument, as given.
    std::vector<std::string> all;
    // The arguments this parser does not know, in order.
    std::vector<std::string> unknown;

    // Throws System::ArgumentException naming the argument at fault.
    static ClientArguments Parse(const std::vector<std::string>& argv);
    static std::string Usage();
};

}  // namespace GameClient
