#include "update/GameUpdateManager.h"

#include "engine/Debug.h"

GameUpdateManager& GameUpdateManager::Instance() {
    static GameUpdateManager s_instance;
    return s_instance;
}

VornicEngine::Routine GameUpdateManager::UpdateRoutine() {
    VornicEngine::Debug::LogWarning("GameUpdateManager: updating is not built yet; the update routine ends");
    co_return;
}
