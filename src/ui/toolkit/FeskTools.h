#pragma once
// FeskTools: the toolkit's helpers for scene objects. So far AddChild, the way every panel and item
// of the UI is attached: a copy of a template under a parent, placed at the parent's origin with
// no rotation and unit scale, on the parent's layer (the UI cameras draw by layer).

#include "engine/GameObject.h"
#include "system/Ref.h"

class FeskTools {
public:
    // A new copy of `prefab` as the last child of `parent`, local position, rotation and scale
    // reset, with the parent's layer. Throws System::ArgumentNullException for a missing argument.
    static Ref<VornicEngine::GameObject> AddChild(VornicEngine::GameObject* parent,
                                                  const VornicEngine::GameObject* prefab);
};
