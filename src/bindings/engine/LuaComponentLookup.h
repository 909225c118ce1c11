#pragma once
// The component look-ups by type name that the component and scene-object bindings share: the name
// resolves through the bridge's type-name index (a full name, or a short name only one bound class
// has); a name that does not resolve gives nil or an empty table after the index's log line.

#include <cstdint>

#include "bindings/LuaBinder.h"
#include "engine/core/GameObject.h"

namespace LuaGenerated::LuaVornicEngine {

class LuaComponentLookup {
public:
    enum class Kind : int32_t { Single, InChildren, InParent, All, AllInChildren, AllInParent };

    // Reads the type name at index 2 (and, for the two "all in" kinds, the include-inactive flag at
    // index 3 when more than two arguments were passed), runs the look-up on `go` and pushes one result.
    // A nil type name throws System::ArgumentNullException.
    static int Push(lua_State* L, VornicEngine::GameObject* go, Kind kind);
    // The component added under a resolved type name, or nil when the name does not resolve or names
    // a class that cannot be made as a component.
    static int PushAdded(lua_State* L, VornicEngine::GameObject* go);
};

}  // namespace LuaGenerated::LuaVornicEngine
