#pragma once
// The boxed kinds the bridge carries besides those of system/Boxed.h: the narrow integers, the
// 16-bit character, text and the native pointer (the values Funcs.GetObj and AddObj convert).

#include <cstdint>
#include <string>

#include "system/Boxed.h"

SYSTEM_VALUE_TYPE(int8_t, "System.SByte");
SYSTEM_VALUE_TYPE(uint8_t, "System.Byte");
SYSTEM_VALUE_TYPE(int16_t, "System.Int16");
SYSTEM_VALUE_TYPE(uint16_t, "System.UInt16");
SYSTEM_VALUE_TYPE(uint32_t, "System.UInt32");
SYSTEM_VALUE_TYPE(char16_t, "System.Char");
SYSTEM_VALUE_TYPE(std::string, "System.String");
SYSTEM_VALUE_TYPE(void*, "System.IntPtr");
