#pragma once
// GUIRoot: the one UI root, built on first use. The root object "UI Root(2D)" on the "UI" layer
// carries the toolkit's root-scaling component (ConstrainedOnMobiles, design height 768 below an
// aspect ratio of 1.49, else 640) and the root panel; its child "Camera" carries the orthographic
// UI camera (depth 0, black background, the UI layer alone, size 1, clip planes -2 and 2) and the
// input camera. The root is kept across scene loads; when its root-scaling component has been
// destroyed all the same, the next getter builds a complete new root. Main thread.

namespace VornicEngine {
class Camera;
class GameObject;
}  // namespace VornicEngine
class UICamera;
class UIRoot;

class GUIRoot {
public:
    static VornicEngine::GameObject* GetUIRootObj();
    static UIRoot* GetUIRoot();
    static VornicEngine::GameObject* GetCameraObj();
    static VornicEngine::Camera* GetCamera();
    static UICamera* GetUICamera();

    // Builds the root unless its root-scaling component is alive.
    static void PreCreate();
};
