/*
 * Builds log text by walking the scene through transforms: paths climb from an object to its root,
 * trees descend depth-first from an object to its children. Both append to one string passed down
 * the recursion.
 */
#include "bridge/VornicDebugHelper.h"

#include "engine/core/Transform.h"
#include "system/Format.h"

using VornicEngine::GameObject;

std::string VornicDebugHelper::FormatGameObjectPath(const GameObject* obj) {
    std::string builder;
    AppendGameObjectPath(builder, obj);
    return builder;
}

// The recursion reaches the root before anything is written, so names come out top-down: for B
// under A under Root the text grows "Root", "Root.A", "Root.A.B". A null object adds nothing.
void VornicDebugHelper::AppendGameObjectPath(std::string& builder, const GameObject* obj) {
    if (obj == nullptr) return;
    const VornicEngine::Transform* parent = obj->transform()->parent();
    if (parent != nullptr) {
        AppendGameObjectPath(builder, parent->gameObject());
        builder += '.';
    }
    builder += obj->name();
}

std::string VornicDebugHelper::FormatObjectTree(const GameObject* obj, int32_t maxDepth) {
    std::string builder;
    FormatObjectTree_internal(builder, obj, maxDepth, 0);
    return builder;
}

void VornicDebugHelper::FormatObject(std::string& builder, const GameObject* obj) {
    const VornicEngine::Vector3 p = obj->transform()->position();
    builder += System::Format::String("{0} ({1})", obj->name(),
                                      System::Format::String("({0:F1}, {1:F1}, {2:F1})", p.x, p.y, p.z));
}

void VornicDebugHelper::FormatObjectTree_internal(std::string& builder, const GameObject* obj, int32_t maxDepth,
                                                  int32_t curDepth) {
    builder.append(static_cast<std::size_t>(2 * curDepth), ' ');
    if (obj == nullptr) {
        builder += "(null)";
    } else {
        FormatObject(builder, obj);
    }
    builder += '\n';
    // Tested after the line is written, so a null object still shows as "(null)" but is not
    // descended into. With maxDepth 1, the object (depth 0) and its children (depth 1) are
    // printed, and the children stop here.
    if (!VornicEngine::IsAlive(obj) || (maxDepth >= 0 && curDepth >= maxDepth)) return;
    const VornicEngine::Transform* t = obj->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        FormatObjectTree_internal(builder, t->GetChild(i)->gameObject(), maxDepth, curDepth + 1);
    }
}
