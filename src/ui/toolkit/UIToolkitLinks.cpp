#include "ui/toolkit/UIToolkitLinks.h"

#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/root/UIRoot.h"

bool UIToolkitLinks::HasRootAbove(VornicEngine::GameObject* go) const {
    return FeskTools::FindInParents<UIRoot>(go) != nullptr;
}

void UIToolkitLinks::BroadcastToRoots(const char* message) const { UIRoot::Broadcast(message); }
