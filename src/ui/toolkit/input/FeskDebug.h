#pragma once
// FeskDebug: the toolkit's on-screen debug overlay. It keeps the last 21 lines of a debug log and,
// with ray debugging on, the input camera's state (scheme, hovered, selected and controller
// objects, active inputs), and draws them as immediate-mode labels, each in black with a white
// copy one unit up and left. The overlay object is made on the first line logged during play and
// lives until the application ends.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/MonoBehaviour.h"
#include "system/FormatArg.h"

class FeskDebug : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FeskDebug, VornicEngine::MonoBehaviour, "FeskDebug")
    COMPONENT_COPY(FeskDebug)
public:
    // Lines kept after an addition.
    static constexpr size_t kMaxLines = 21;

    ~FeskDebug() override;

    static bool debugRaycast() { return mRayDebug; }
    // Switching it on during play makes the overlay object.
    static void SetdebugRaycast(bool value);
    static void CreateInstance();
    // During play: appended (the oldest dropped beyond 21); otherwise an ordinary engine message.
    static void LogString(std::string_view text);
    // Each line of the text (split at line feeds); nothing for an empty text.
    static void Log(std::string_view text);
    // Two or more values (or one that is not text), joined by ", " into one line.
    template <typename First, typename... Rest>
    requires(sizeof...(Rest) > 0 ||
             !std::convertible_to<const First&, std::string_view>) static void Log(const First& first,
                                                                                   const Rest&... rest) {
        std::string line = System::FormatArg(first).ToString();
        ((line += ", ", line += System::FormatArg(rest).ToString()), ...);
        LogString(line);
    }
    static void Clear() { mLines.clear(); }
    // Red debug lines along the bounds' rectangle; they show in the editor only, so nothing here.
    static void DrawBounds(const VornicEngine::Bounds& /*bounds*/) {}

    static const std::vector<std::string>& lines() { return mLines; }
    static FeskDebug* instance() { return mInstance; }

    // Draws the overlay (the engine's immediate-mode GUI pass).
    void OnGUI();

private:
    static inline bool mRayDebug = false;
    static inline std::vector<std::string> mLines;
    static inline FeskDebug* mInstance = nullptr;
};
