#pragma once
// What the drag-and-drop components do to the controls around a dragged item whose classes are
// not in the toolkit yet (buttons, grids, drag scroll views): each is found by its type name.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace DragDropPeers {

// The component of that type name on go, else on its nearest ancestor with one.
VornicEngine::Component* FindInParents(VornicEngine::Transform* t, std::string_view typeName);
// The component of that type name on go, as a behaviour (null when it is not one).
VornicEngine::Behaviour* Find(VornicEngine::GameObject* go, std::string_view typeName);
// A button's touchability: its object's collider on or off, as the button's `isEnabled` does.
void SetButtonEnabled(VornicEngine::Behaviour* button, bool enabled);
// Runs a grid's "Reposition" handler.
void Reposition(VornicEngine::Component* grid);

}  // namespace DragDropPeers
