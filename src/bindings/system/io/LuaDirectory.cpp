// The binding of System.IO.Directory.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/io/LuaIOKinds.h"
#include "system/IO/Directory.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::DateTime;
using System::IO::Directory;
using System::IO::DirectoryInfo;
using System::IO::SearchOption;
using Lines = std::vector<std::string>;

// The forms whose later parameters the library gives defaults.
void Delete(ScriptPath path) { Directory::Delete(path); }
// Has its own name instead of overloading Delete: WrapStatic takes a function's address as its
// template argument, and an overloaded name would leave that address ambiguous.
void Delete2(ScriptPath path, bool recursive) { Directory::Delete(path, recursive); }
// Calls the library instead of passing on its address, because a function pointer carries no
// default arguments. Through the pointer, a script would have to supply the pattern and the option
// too.
Lines GetDirectories(ScriptPath path) { return Directory::GetDirectories(path); }
Lines GetDirectories2(ScriptPath path, const std::string& pattern) { return Directory::GetDirectories(path, pattern); }
// The search option can only be given together with a pattern: there is no form that takes a path
// and an option alone.
Lines GetDirectories3(ScriptPath path, const std::string& pattern, SearchOption option) {
    return Directory::GetDirectories(path, pattern, option);
}
// The three GetFiles forms follow the GetDirectories ones argument for argument, so a change to
// one set usually belongs in the other.
Lines GetFiles(ScriptPath path) { return Directory::GetFiles(path); }
Lines GetFiles2(ScriptPath path, const std::string& pattern) { return Directory::GetFiles(path, pattern); }
Lines GetFiles3(ScriptPath path, const std::string& pattern, SearchOption option) {
    return Directory::GetFiles(path, pattern, option);
}
// Offered in two forms only; neither takes a search option.
Lines GetFileSystemEntries(ScriptPath path) { return Directory::GetFileSystemEntries(path); }
Lines GetFileSystemEntries2(ScriptPath path, const std::string& pattern) {
    return Directory::GetFileSystemEntries(path, pattern);
}

// The functions are static, so a path is argument 1 and there is no self. Each path parameter is a
// ScriptPath: the wrappers above have it in their own signatures and go through WrapStatic, while
// library functions bound directly go through WrapConfined, which is given the signature with
// ScriptPath written out. Move has it for both source and target. GetCurrentDirectory and
// GetLogicalDrives take no path and need only WrapStatic. Lua looks functions up by name alone, so
// each overload needs an entry name of its own, such as GetFiles2.
constexpr LuaFunctionEntry kDirectoryFunctions[] = {
    {"CreateDirectory", &WrapConfined<Ref<DirectoryInfo>(ScriptPath), &Directory::CreateDirectory>},
    {"Delete", &WrapStatic<&Delete>},
    // The recursive form keeps the name the scripts know: the member's name without its last letter.
    {"Delet2", &WrapStatic<&Delete2>},
    {"Exists", &WrapConfined<bool(ScriptPath), &Directory::Exists>},
    {"GetCreationTime", &WrapConfined<DateTime(ScriptPath), &Directory::GetCreationTime>},
    {"GetCreationTimeUtc", &WrapConfined<DateTime(ScriptPath), &Directory::GetCreationTimeUtc>},
    {"GetCurrentDirectory", &WrapStatic<&Directory::GetCurrentDirectory>},
    {"GetDirectories", &WrapStatic<&GetDirectories>},
    {"GetDirectories2", &WrapStatic<&GetDirectories2>},
    {"GetDirectories3", &WrapStatic<&GetDirectories3>},
    {"GetDirectoryRoot", &WrapConfined<std::string(ScriptPath), &Directory::GetDirectoryRoot>},
    {"GetFileSystemEntries", &WrapStatic<&GetFileSystemEntries>},
    {"GetFileSystemEntries2", &WrapStatic<&GetFileSystemEntries2>},
    {"GetFiles", &WrapStatic<&GetFiles>},
    {"GetFiles2", &WrapStatic<&GetFiles2>},
    {"GetFiles3", &WrapStatic<&GetFiles3>},
    {"GetLastAccessTime", &WrapConfined<DateTime(ScriptPath), &Directory::GetLastAccessTime>},
    {"GetLastAccessTimeUtc", &WrapConfined<DateTime(ScriptPath), &Directory::GetLastAccessTimeUtc>},
    {"GetLastWriteTime", &WrapConfined<DateTime(ScriptPath), &Directory::GetLastWriteTime>},
    {"GetLastWriteTimeUtc", &WrapConfined<DateTime(ScriptPath), &Directory::GetLastWriteTimeUtc>},
    {"GetLogicalDrives", &WrapStatic<&Directory::GetLogicalDrives>},
    {"GetParent", &WrapConfined<Ref<DirectoryInfo>(ScriptPath), &Directory::GetParent>},
    {"Move", &WrapConfined<void(ScriptPath, ScriptPath), &Directory::Move>},
    {"SetCreationTime", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetCreationTime>},
    {"SetCreationTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetCreationTimeUtc>},
    {"SetCurrentDirectory", &WrapConfined<void(ScriptPath), &Directory::SetCurrentDirectory>},
    {"SetLastAccessTime", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetLastAccessTime>},
    {"SetLastAccessTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetLastAccessTimeUtc>},
    {"SetLastWriteTime", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetLastWriteTime>},
    {"SetLastWriteTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &Directory::SetLastWriteTimeUtc>},
};

}  // namespace

// The first call builds the binding and later calls return the same one. The table it is given has
// static storage, so its entries remain valid for as long as the binding is used.
const LuaClassBinding& LuaDirectory::Binding() {
    static const LuaClassBinding s_binding{&Directory::StaticType, "System.IO.Directory", kDirectoryFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
