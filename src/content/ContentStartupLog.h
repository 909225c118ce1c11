#pragma once
// ContentStartupLog: at start-up, once the packs are open, reads the skill tables, the shops and the
// material-layer map that the game's packs carry and logs one line of counts for each, so that a run
// shows them read. A table whose first file is not in the packs is skipped without a line; one that
// fails to load logs its error and the start goes on (the scripts load the tables for play).
class ContentStartupLog {
public:
    static constexpr const char* kMaterialLayerMap = "Maps/demo.mlm";

    static void LoadAndLog();
};
