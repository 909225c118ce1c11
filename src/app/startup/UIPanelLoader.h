#pragma once
// UIPanelLoader: the panels the game's configuration names, built under the UI root once the
// scripts have started. config/ui_panels.json (beside bootstrap.json) lists them:
//     {"Panels": [{"Prefab": "ui/prefab/panel_shop", "Table": "ShopPanel", "TickCount": 30}]}
// Each panel is a copy of the resource template under the UI root, with a panel message handler
// bound to the script global table named by "Table" (and a fresh instance table) and wired to its
// widgets. No file: no panels. A bad file or entry is logged and skipped.

class UIPanelLoader {
public:
    static void LoadConfigured();
};
