#pragma once
// GameUpdateManager: the start-up update routine of the updater. The updater's stages (directory
// query, program update, maintenance notice, resource patch) are built by the updater's own issue;
// until then the routine says so in one log line and ends, reporting nothing as done.
#include "engine/Routine.h"

class GameUpdateManager {
public:
    static GameUpdateManager& Instance();

    // Runs the update stages; yields while it waits. Today: one log line, then it ends.
    VornicEngine::Routine UpdateRoutine();

private:
    GameUpdateManager() = default;
};
