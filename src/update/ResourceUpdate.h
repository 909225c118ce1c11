#pragma once
// ResourceUpdate: what the start-up and the frame loop call of the resource update. The picture
// rotation of the update screen starts with the resource update (the updater's issue); until then it
// never runs, so Tick has nothing to rotate. No server choice is saved yet, so the current server is
// never an experience server.
#include <string>

class ResourceUpdate {
public:
    // The experience-server assets under the bootstrap's assets path.
    static std::string GetAssetsPathExp(const std::string& assetsPath) { return assetsPath + "/assets_exp"; }
    static bool IsCurrentServerExp() { return false; }
    static void OnEndUpdate() { s_rotating = false; }
    static void Tick(float /*deltaTime*/) {}
    static bool IsRotating() { return s_rotating; }

private:
    static inline bool s_rotating = false;
};
