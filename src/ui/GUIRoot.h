#pragma once
// GUIRoot: the UI root object, made on first use: the root object "UI Root" (kept across scene
// loads) with its child "Camera" for the UI and input cameras.
namespace VornicEngine {
class GameObject;
}

class GUIRoot {
public:
    static VornicEngine::GameObject* GetUIRootObj();
};
