#pragma once
// GameClientBoot: builds the first scene of the game client: the scene object that carries the
// bootstrap component, with the settings the scene places on it (read from the assets folder).
// The bootstrap wakes at once and starts the start routine; the frame driver then runs the frames.
#include <string>

class EntryPoint;

class GameClientBoot {
public:
    // Reads "config/bootstrap.json" (and, in a debug build, the local "config/debug_login.json")
    // under `assetsDir` and wakes the bootstrap with them. Errors in the settings files throw.
    static EntryPoint* CreateFirstScene(const std::string& assetsDir);
};
