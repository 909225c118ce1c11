/*
 * Reaches components by type name, so callers need not include their classes. The lookups return
 * null when nothing matches, and the two actions do nothing on a dead component, so a lookup's
 * result can be passed straight on.
 */
#include "ui/toolkit/dragdrop/DragDropPeers.h"

#include "engine/Collider.h"

namespace DragDropPeers {

VornicEngine::Component* FindInParents(VornicEngine::Transform* t, std::string_view typeName) {
    for (; t != nullptr; t = t->parent()) {
        if (VornicEngine::Component* c = t->gameObject()->GetComponent(typeName)) return c;
    }
    return nullptr;
}

VornicEngine::Behaviour* Find(VornicEngine::GameObject* go, std::string_view typeName) {
    return go != nullptr ? dynamic_cast<VornicEngine::Behaviour*>(go->GetComponent(typeName)) : nullptr;
}

void SetButtonEnabled(VornicEngine::Behaviour* button, bool enabled) {
    if (!VornicEngine::IsAlive(button)) return;
    if (auto* col = button->GetComponent<VornicEngine::Collider>()) col->Setenabled(enabled);
}

// Calls the handler registered under that message name with a null argument; a component without
// one is left as it is.
void Reposition(VornicEngine::Component* grid) {
    if (!VornicEngine::IsAlive(grid)) return;
    if (const auto* handler = grid->messages().Find("Reposition")) (*handler)(nullptr);
}

}  // namespace DragDropPeers
