/*
 * Attaches a copy of a template under a parent, after refusing either argument if it is null or
 * destroyed.
 */
#include "ui/toolkit/FeskTools.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "system/Exception.h"

using VornicEngine::GameObject;

Ref<GameObject> FeskTools::AddChild(GameObject* parent, const GameObject* prefab) {
    if (!VornicEngine::IsAlive(parent)) throw System::ArgumentNullException("FeskTools.AddChild needs a parent");
    if (!VornicEngine::IsAlive(prefab)) throw System::ArgumentNullException("FeskTools.AddChild needs a template");
    Ref<GameObject> child = VornicEngine::Object::Instantiate(prefab, parent->transform());
    VornicEngine::Transform* t = child->transform();
    // The copy is already parented, so these resets are relative to the parent and discard the
    // placement saved in the template.
    t->SetlocalPosition(VornicEngine::Vector3::zero());
    t->SetlocalRotation(VornicEngine::Quaternion::identity());
    t->SetlocalScale(VornicEngine::Vector3::one());
    child->Setlayer(parent->layer());
    return child;
}
