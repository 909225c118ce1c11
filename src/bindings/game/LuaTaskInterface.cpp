// The binding of TaskInterface (global TaskInterface), through the game core the start-up installs.
#include "bindings/game/GameBindings.h"

#include "bindings/game/LuaGameCore.h"
#include "system/IO/BinaryReader.h"

namespace LuaGenerated {
namespace {

using System::IO::BinaryReader;

const System::Type& TaskInterfaceType() {
    static const System::Type s_type("TaskInterface", &System::Object::StaticType());
    return s_type;
}

// The quest code reads from the script's reader where it stands; the reader moves past what it read.
template <void (LuaGameCore::*Command)(VASK::BinaryReader&)>
void ReadCommand(const Ref<BinaryReader>& br) {
    if (!br) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    VASK::BinaryReader reader(br->Remaining());
    (LuaGameCore::Current().*Command)(reader);
    br->Skip(reader.Position());
}

void InitTaskInterface() { LuaGameCore::Current().TaskInit(); }

constexpr LuaFunctionEntry kTaskInterfaceFunctions[] = {
    {"Init", &WrapStatic<&InitTaskInterface>},
    {"OnCmd_TaskData", &WrapStatic<&ReadCommand<&LuaGameCore::OnCmd_TaskData>>},
    {"OnCmd_HostTaskData", &WrapStatic<&ReadCommand<&LuaGameCore::OnCmd_HostTaskData>>},
};

}  // namespace

const LuaClassBinding& LuaTaskInterface::Binding() {
    static const LuaClassBinding s_binding{&TaskInterfaceType, "TaskInterface", kTaskInterfaceFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
