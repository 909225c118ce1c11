#pragma once
// The toolkit's list parameters (BetterList) are built from the scripts' sequence tables for one
// call: the binder reads the table as a vector, and this hands the member a list over it. What the
// member adds or changes is not written back.

#include <utility>
#include <vector>

#include "ui/toolkit/core/BetterList.h"

namespace LuaGenerated {

template <typename T>
BetterList<T> ToBetterList(std::vector<T> items) {
    BetterList<T> list;
    list.size = static_cast<int32_t>(items.size());
    list.buffer = std::move(items);
    return list;
}

}  // namespace LuaGenerated
