#pragma once
// GUIRoot: the UI root object, made on first use: the root object "UI Root" (kept across scene
// loads) with the toolkit's root and root panel, and its child "Camera" with the UI camera (an
// orthographic engine camera) and the input camera.
namespace VornicEngine {
class GameObject;
}

class GUIRoot {
public:
    static VornicEngine::GameObject* GetUIRootObj();
};
