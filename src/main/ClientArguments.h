#pragma once
// The game client's command line: --assets DIR, --frames N, --headless, --input FILE. Every other argument is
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
