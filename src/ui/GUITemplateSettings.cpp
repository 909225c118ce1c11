/*
 * Applies template settings to freshly added UIScrollList and HUDNumber components. Register hands
 * TemplateSettings one reader per component name; a reader fetches the component just added and
 * overwrites only the fields whose settings are present, so the others keep their defaults.
 */
#include "ui/GUITemplateSettings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/assets/TemplateSettings.h"
#include "system/Exception.h"
#include "ui/HUDNumber.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/templates/UITemplateSettings.h"

using VornicEngine::GameObject;
using VornicEngine::TemplateSettings;

namespace {

// The component of that kind the template has just added (the last one).
template <class T>
T& Added(GameObject& go) {
    // back() needs at least one T on the object, so a reader can only run once its component is
    // there.
    return *go.GetComponents<T>().back();
}

void ReadScrollList(GameObject& go, const TemplateSettings& s) {
    UIScrollList& list = Added<UIScrollList>(go);
    if (s.Has("cellSize")) list.CellSize = UITemplateSettings::Ranged(s, "cellSize", 1, 4096);
    if (s.Has("segment")) list.segment = UITemplateSettings::Ranged(s, "segment", 1, 1024);
    if (s.Has("trim")) list.trim = s.Flag("trim");
}

void ReadHudNumber(GameObject& go, const TemplateSettings& s) {
    HUDNumber& number = Added<HUDNumber>(go);
    if (s.Has("atlas")) number.atlas = Ref<UIAtlas>(UITemplateSettings::AtlasAt(s, "atlas"));
    if (s.Has("scale")) {
        const float scale = s.Number("scale");
        // The range test is negated so that NaN, which fails both comparisons, is refused too.
        if (!(scale > 0.0f && scale <= 100.0f)) {
            throw System::FormatException(s.Describe("scale") + " is outside 0..100 (above 0)");
        }
        number.scale = scale;
    }
}

}  // namespace

void GUITemplateSettings::Register() {
    TemplateSettings::Register("UIScrollList", ReadScrollList);
    TemplateSettings::Register("HUDNumber", ReadHudNumber);
}
