#pragma once
// GUITemplateSettings: the settings resource templates may give this folder's components
// (TemplateSettings readers, beside the toolkit's own), registered once at start-up:
//   UIScrollList "cellSize" (1..4096 units), "segment" (1..1024 slots a cell), "trim"
//   HUDNumber    "atlas" (an atlas template's resource path, holding the character sprites),
//                "scale" (a size multiplier above 0, at most 100)
// A value out of range or a name that leads nowhere fails the template with the setting named.

class GUITemplateSettings {
public:
    static void Register();
};
