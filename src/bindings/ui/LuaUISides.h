#pragma once
// The rectangles' corner and side queries answer with the toolkit's shared four-vector array, which
// the next query overwrites: the scripts get a copy, one new table of new vectors per call.

#include <vector>

#include "engine/math/Vector3.h"
#include "ui/toolkit/widgets/UIRect.h"

namespace LuaGenerated {

inline std::vector<VornicEngine::Vector3> CopySides(const UIRect::Sides& sides) { return {sides.begin(), sides.end()}; }

}  // namespace LuaGenerated
