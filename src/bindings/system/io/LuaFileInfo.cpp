// The binding of System.IO.FileInfo.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/io/LuaIOKinds.h"
#include "system/IO/FileInfo.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::FileInfo;

// Destination and backup paths are confined as every script path is.
void MoveTo(FileInfo& f, ScriptPath destination) { f.MoveTo(destination); }
// Only the destination comes from the script as a path, since the source is the file that the
// FileInfo stands for. With no overwrite argument, the library decides what happens to an existing
// destination.
Ref<FileInfo> CopyTo(FileInfo& f, ScriptPath destination) { return f.CopyTo(destination); }
Ref<FileInfo> CopyTo2(FileInfo& f, ScriptPath destination, bool overwrite) { return f.CopyTo(destination, overwrite); }
// The FileInfo itself is the replacing file. A nil backup arrives as an empty string, as
// ScriptPath cannot express null.
Ref<FileInfo> InfoReplace(FileInfo& f, ScriptPath destination, ScriptPath backup) {
    return f.Replace(destination, backup);
}
Ref<FileInfo> InfoReplace2(FileInfo& f, ScriptPath destination, ScriptPath backup, bool ignoreMetadataErrors) {
    return f.Replace(destination, backup, ignoreMetadataErrors);
}

// Calls that take a path go through the WrapSelf helpers, whose signatures say ScriptPath, and the
// constructor row names ScriptPath for the same reason. The others bind the member directly.
// Overloads are numbered with an underscore here (CopyTo_2), unlike Copy2 in the File binding, and
// scripts depend on the exact spelling.
constexpr LuaFunctionEntry kFileInfoFunctions[] = {
    {"get_Directory", &Wrap<&FileInfo::Directory>},
    {"get_DirectoryName", &Wrap<&FileInfo::DirectoryName>},
    {"get_Exists", &Wrap<&FileInfo::Exists>},
    {"get_IsReadOnly", &Wrap<&FileInfo::IsReadOnly>},
    {"set_IsReadOnly", &Wrap<&FileInfo::SetIsReadOnly>},
    {"get_Length", &Wrap<&FileInfo::Length>},
    {"get_Name", &Wrap<&FileInfo::Name>},
    {"AppendText", &Wrap<&FileInfo::AppendText>},
    {"CopyTo", &WrapSelf<&CopyTo>},
    {"CopyTo_2", &WrapSelf<&CopyTo2>},
    {"CreateText", &Wrap<&FileInfo::CreateText>},
    {"Decrypt", &Wrap<&FileInfo::Decrypt>},
    {"Delete", &Wrap<&FileInfo::Delete>},
    {"Encrypt", &Wrap<&FileInfo::Encrypt>},
    {"MoveTo", &WrapSelf<&MoveTo>},
    {"OpenText", &Wrap<&FileInfo::OpenText>},
    {"Replace", &WrapSelf<&InfoReplace>},
    {"Replace_2", &WrapSelf<&InfoReplace2>},
    {"FileInfo", &Construct<FileInfo, ScriptPath>},
};

}  // namespace

const LuaClassBinding& LuaFileInfo::Binding() {
    // The table is a namespace-level constant, so it exists before this static is first built and
    // stays valid as long as the binding does.
    static const LuaClassBinding s_binding{&FileInfo::StaticType, "System.IO.FileInfo", kFileInfoFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
