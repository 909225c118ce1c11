/*
 * Turns the argument list into a ClientArguments in one left-to-right pass. Parse offers each
 * argument to the value options through TakeValue, then to the plain flags, and files what is left
 * as unknown. A missing or malformed value throws, so a caller gets a complete result or none. An
 * option given twice keeps its last value.
 */
#include "main/ClientArguments.h"

#include <charconv>

#include "system/Exception.h"

namespace GameClient {
namespace {

// "--name value" or "--name=value"; true when `argv[i]` is the option, with `i` moved past it.
bool TakeValue(const std::vector<std::string>& argv, size_t& i, const std::string& option, std::string& value) {
    const std::string& arg = argv[i];
    if (arg == option) {
        if (i + 1 >= argv.size()) throw System::ArgumentException(option + " needs a value");
        value = argv[++i];
        return true;
    }
    // The size test comes first so that the index of '=' is in range. Requiring '=' right there
    // keeps `--framesX=5` from passing as `--frames`; it ends up in unknown.
    if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 && arg[option.size()] == '=') {
        value = arg.substr(option.size() + 1);
        return true;
    }
    return false;
}

// from_chars stops at the first character it cannot use, so ptr must also reach the end: "12x", "
// 5", "+5" and a value too big for int64_t are all refused.
int64_t ParseCount(const std::string& option, const std::string& text, int64_t least) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < least) {
        throw System::ArgumentException(option + " needs a whole number of " + std::to_string(least) +
                                        " or more, got '" + text + "'");
    }
    return value;
}

}  // namespace

ClientArguments ClientArguments::Parse(const std::vector<std::string>& argv) {
    ClientArguments args;
    // An empty argv still yields a program name here, and the loop below, starting at 1, then has
    // nothing to read.
    args.all = argv.empty() ? std::vector<std::string>{"game-client"} : argv;
    std::string value;
    for (size_t i = 1; i < argv.size(); ++i) {
        if (TakeValue(argv, i, "--assets", value)) {
            if (value.empty()) throw System::ArgumentException("--assets needs a directory");
            args.assets = value;
        } else if (TakeValue(argv, i, "--frames", value)) {
            args.frames = ParseCount("--frames", value, 0);
        } else if (TakeValue(argv, i, "--input", value)) {
            if (value.empty()) throw System::ArgumentException("--input needs a file");
            args.input = value;
        } else if (argv[i] == "--capture") {
            // Both operands must exist: with `--capture` at index 3, argv needs at least 6
            // elements.
            if (i + 2 >= argv.size()) throw System::ArgumentException("--capture needs a frame and a file");
            args.captureFrame = ParseCount("--capture", argv[i + 1], 1);
            args.captureFile = argv[i + 2];
            if (args.captureFile.empty()) throw System::ArgumentException("--capture needs a file");
            // Steps over the two operands; the loop's own increment then leaves `--capture`
            // itself.
            i += 2;
        } else if (argv[i] == "--headless") {
            args.headless = true;
        } else {
            args.unknown.push_back(argv[i]);
        }
    }
    return args;
}

std::string ClientArguments::Usage() {
    return "usage: game-client [--assets DIR] [--frames N] [--headless] [--capture FRAME FILE] [--input FILE]\n"
           "                   [other options...]\n"
           "  --assets DIR   the installed assets (default: the current directory)\n"
           "  --frames N     stop after N frames (default: run until asked to quit)\n"
           "  --headless     run without a display (the only mode this build has)\n"
           "  --capture FRAME FILE  write the screen image after frame FRAME as a PNG file\n"
           "  --input FILE   inject the input frames of FILE (touches, mouse, keys, typed text)\n";
}

}  // namespace GameClient
