#pragma once
// ECHostComponentInfo: the host player's move-report timer (seconds since the last move report),
// shared by the host player's move behaviours and reset by the script API.

class ECHostComponentInfo {
public:
    static inline float m_fSyncPushMoveTimer = 0.0f;
    static void RestHostComponentInfo() { m_fSyncPushMoveTimer = 0.0f; }
};
