#pragma once
// LUACALLBACKFUNC: the holder of a script callback handed to a host operation: the registry
// reference of a script function or table. Releasing it is its user's business.

#include <cstdint>

#include "system/Object.h"

namespace LuaInterface {

class LUACALLBACKFUNC : public System::Object {
    SYSTEM_TYPE(LUACALLBACKFUNC, System::Object, "LuaInterface.LUACALLBACKFUNC")
public:
    explicit LUACALLBACKFUNC(int32_t funcRef) : funcRef(funcRef) {}

    int32_t funcRef;
};

}  // namespace LuaInterface
