/*
 * Splits logged text into lines, buffers them in a class-wide list and paints that list in the GUI
 * pass. Log hands each line to LogString, which stores it and then makes sure an overlay exists;
 * OnGUI only reads. The lines and the ray-debug flag are static, so they can be set before the
 * overlay object exists and outlast it.
 */
#include "ui/toolkit/input/FeskDebug.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/GUI.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(FeskDebug);

using VornicEngine::Color;
using VornicEngine::GUI;
using VornicEngine::Rect;

namespace {

// The object's path with its double quotes removed.
std::string Path(const VornicEngine::GameObject* go) {
    std::string path = FeskTools::GetHierarchy(go);
    std::erase(path, '"');
    return path;
}

const char* SchemeName(UICamera::ControlScheme scheme) {
    switch (scheme) {
        case UICamera::ControlScheme::Mouse:
            return "Mouse";
        case UICamera::ControlScheme::Touch:
            return "Touch";
        case UICamera::ControlScheme::Controller:
            return "Controller";
    }
    // A value outside the enumeration gives empty text, so OnGUI can append the result without a
    // null test.
    return "";
}

}  // namespace

FeskDebug::~FeskDebug() {
    // Only the registered overlay clears the pointer; destroying another copy leaves it in place.
    if (mInstance == this) mInstance = nullptr;
}

void FeskDebug::SetdebugRaycast(bool value) {
    mRayDebug = value;
    if (value && VornicEngine::Application::isPlaying()) CreateInstance();
}

void FeskDebug::CreateInstance() {
    if (VornicEngine::IsAlive(mInstance)) return;
    auto go = MakeRef<VornicEngine::GameObject>("_Fesk Debug");
    mInstance = go->AddComponent<FeskDebug>();
    VornicEngine::Object::DontDestroyOnLoad(go.Get());
}

void FeskDebug::LogString(std::string_view text) {
    if (!VornicEngine::Application::isPlaying()) {
        VornicEngine::Debug::Log(text);
        return;
    }
    // Trimming comes before the append: with 21 lines held, 21 > 20 drops the oldest and the
    // append restores 21.
    if (mLines.size() > kMaxLines - 1) mLines.erase(mLines.begin());
    mLines.emplace_back(text);
    CreateInstance();
}

void FeskDebug::Log(std::string_view text) {
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        // Empty pieces are kept: "a\n\nb" logs "a", "" and "b", and "a\n" logs "a" and "".
        const size_t end = text.find('\n', start);
        LogString(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void FeskDebug::OnGUI() {
    Rect rect(5, 5, 1000, 22);
    const auto draw = [&rect](const std::string& text) {
        GUI::Setcolor(Color::black());
        GUI::Label(rect, text);
        rect.y -= 1;
        rect.x -= 1;
        GUI::Setcolor(Color::white());
        GUI::Label(rect, text);
        // The net step is 17 down (-1 + 18) with x back at 5, so successive lines start at y 5,
        // 22, 39.
        rect.y += 18;
        rect.x += 1;
    };
    if (mRayDebug) {
        draw(std::string("Scheme: ") + SchemeName(UICamera::currentScheme()));
        draw("Hover: " + Path(UICamera::hoveredObject()));
        draw("Selection: " + Path(UICamera::selectedObject()));
        draw("Controller: " + Path(UICamera::controllerNavigationObject()));
        std::string events = "Active events: " + std::to_string(UICamera::CountInputSources());
        if (UICamera::disableController()) events += ", disabled controller";
        if (UICamera::ignoreControllerInput) events += ", ignore controller";
        if (UICamera::inputHasFocus()) events += ", input focus";
        draw(events);
    }
    for (const std::string& line : mLines) draw(line);
}
