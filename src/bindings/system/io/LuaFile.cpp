// The binding of System.IO.File.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/io/LuaIOKinds.h"
#include "system/IO/File.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::DateTime;
using System::IO::File;
using System::IO::FileAccess;
using System::IO::FileAttributes;
using System::IO::FileMode;
using System::IO::FileShare;
using System::IO::FileStream;
using System::IO::StreamReader;
using System::IO::StreamWriter;
using System::Text::Encoding;

// The forms whose later parameters the library gives defaults.
Ref<FileStream> FileCreate(ScriptPath path) { return File::Create(path); }
// Default arguments apply only to a call by name and are lost through a function pointer, so both
// Create forms are written as direct calls. This one passes the script's buffer size, and
// FileCreate leaves the size to the library.
Ref<FileStream> FileCreate2(ScriptPath path, int32_t bufferSize) { return File::Create(path, bufferSize); }
// Both parameters are ScriptPath, so source and destination are each resolved through
// ScriptFileRoots before the body runs. ScriptPath then converts to the string reference the
// library takes.
void Copy(ScriptPath source, ScriptPath destination) { File::Copy(source, destination); }
// The overwrite flag is the script's here; Copy passes no flag and so keeps the library's default.
void Copy2(ScriptPath source, ScriptPath destination, bool overwrite) { File::Copy(source, destination, overwrite); }
// All three paths are ScriptPath, the backup included. ScriptPath holds a plain string with no
// separate state for none, so a nil backup reaches File::Replace as an empty string.
void FileReplace(ScriptPath source, ScriptPath destination, ScriptPath backup) {
    File::Replace(source, destination, backup);
}
// The fourth argument is passed only in this form, so FileReplace leaves the handling of metadata
// errors to the library's default.
void FileReplace2(ScriptPath source, ScriptPath destination, ScriptPath backup, bool ignoreMetadataErrors) {
    File::Replace(source, destination, backup, ignoreMetadataErrors);
}
// Byte arrays cross as ByteArray objects, and come in by the byte-buffer rule.
Ref<ByteArray> FileReadAllBytes(ScriptPath path) { return MakeRef<ByteArray>(File::ReadAllBytes(path)); }
// The library gets a bare pointer, which stays valid because the ByteBuffer parameter shares
// ownership of the array until the call returns. The string "abc" arrives as a new three-byte
// array, a ByteArray object gives its own array without a copy, and nil gives a null pointer. A
// ByteArray that has no array yet arrives as an empty one, not as null.
void WriteAllBytes(ScriptPath path, ByteBuffer bytes) { File::WriteAllBytes(path, bytes.bytes.get()); }

using Lines = std::vector<std::string>;

// Lua selects a function by its name alone, so each overload needs its own row and a numbered
// name. In a WrapConfined row the signature selects the overload: Open3 becomes File::Open(const
// std::string&, FileMode, FileAccess, FileShare), and a signature that matches no overload does
// not compile. Spell a path as ScriptPath in every new row. A const std::string& would match the
// same overload, but the text would then arrive without ScriptFileRoots::Resolve. The WrapStatic
// rows go through the helpers above, which supply defaults or convert byte arrays.
constexpr LuaFunctionEntry kFileFunctions[] = {
    {"AppendAllText", &WrapConfined<void(ScriptPath, const std::string&), &File::AppendAllText>},
    {"AppendAllText2", &WrapConfined<void(ScriptPath, const std::string&, const Encoding*), &File::AppendAllText>},
    {"AppendText", &WrapConfined<Ref<StreamWriter>(ScriptPath), &File::AppendText>},
    {"Copy", &WrapStatic<&Copy>},
    {"Copy2", &WrapStatic<&Copy2>},
    {"Create", &WrapStatic<&FileCreate>},
    {"Create2", &WrapStatic<&FileCreate2>},
    {"CreateText", &WrapConfined<Ref<StreamWriter>(ScriptPath), &File::CreateText>},
    {"Decrypt", &WrapConfined<void(ScriptPath), &File::Decrypt>},
    {"Delete", &WrapConfined<void(ScriptPath), &File::Delete>},
    {"Encrypt", &WrapConfined<void(ScriptPath), &File::Encrypt>},
    {"Exists", &WrapConfined<bool(ScriptPath), &File::Exists>},
    {"GetAttributes", &WrapConfined<FileAttributes(ScriptPath), &File::GetAttributes>},
    {"GetCreationTime", &WrapConfined<DateTime(ScriptPath), &File::GetCreationTime>},
    {"GetCreationTimeUtc", &WrapConfined<DateTime(ScriptPath), &File::GetCreationTimeUtc>},
    {"GetLastAccessTime", &WrapConfined<DateTime(ScriptPath), &File::GetLastAccessTime>},
    {"GetLastAccessTimeUtc", &WrapConfined<DateTime(ScriptPath), &File::GetLastAccessTimeUtc>},
    {"GetLastWriteTime", &WrapConfined<DateTime(ScriptPath), &File::GetLastWriteTime>},
    {"GetLastWriteTimeUtc", &WrapConfined<DateTime(ScriptPath), &File::GetLastWriteTimeUtc>},
    {"Move", &WrapConfined<void(ScriptPath, ScriptPath), &File::Move>},
    {"Open", &WrapConfined<Ref<FileStream>(ScriptPath, FileMode), &File::Open>},
    {"Open2", &WrapConfined<Ref<FileStream>(ScriptPath, FileMode, FileAccess), &File::Open>},
    {"Open3", &WrapConfined<Ref<FileStream>(ScriptPath, FileMode, FileAccess, FileShare), &File::Open>},
    {"OpenRead", &WrapConfined<Ref<FileStream>(ScriptPath), &File::OpenRead>},
    {"OpenText", &WrapConfined<Ref<StreamReader>(ScriptPath), &File::OpenText>},
    {"OpenWrite", &WrapConfined<Ref<FileStream>(ScriptPath), &File::OpenWrite>},
    {"ReadAllBytes", &WrapStatic<&FileReadAllBytes>},
    {"ReadAllLines", &WrapConfined<Lines(ScriptPath), &File::ReadAllLines>},
    {"ReadAllLines2", &WrapConfined<Lines(ScriptPath, const Encoding*), &File::ReadAllLines>},
    {"ReadAllText", &WrapConfined<std::string(ScriptPath), &File::ReadAllText>},
    {"ReadAllText2", &WrapConfined<std::string(ScriptPath, const Encoding*), &File::ReadAllText>},
    {"Replace", &WrapStatic<&FileReplace>},
    {"Replace2", &WrapStatic<&FileReplace2>},
    {"SetAttributes", &WrapConfined<void(ScriptPath, FileAttributes), &File::SetAttributes>},
    {"SetCreationTime", &WrapConfined<void(ScriptPath, DateTime), &File::SetCreationTime>},
    {"SetCreationTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &File::SetCreationTimeUtc>},
    {"SetLastAccessTime", &WrapConfined<void(ScriptPath, DateTime), &File::SetLastAccessTime>},
    {"SetLastAccessTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &File::SetLastAccessTimeUtc>},
    {"SetLastWriteTime", &WrapConfined<void(ScriptPath, DateTime), &File::SetLastWriteTime>},
    {"SetLastWriteTimeUtc", &WrapConfined<void(ScriptPath, DateTime), &File::SetLastWriteTimeUtc>},
    {"WriteAllBytes", &WrapStatic<&WriteAllBytes>},
    {"WriteAllLines", &WrapConfined<void(ScriptPath, const Lines&), &File::WriteAllLines>},
    {"WriteAllLines2", &WrapConfined<void(ScriptPath, const Lines&, const Encoding*), &File::WriteAllLines>},
    {"WriteAllText", &WrapConfined<void(ScriptPath, const std::string&), &File::WriteAllText>},
    {"WriteAllText2", &WrapConfined<void(ScriptPath, const std::string&, const Encoding*), &File::WriteAllText>},
};

}  // namespace

// Every call returns the same object, so callers may keep the reference for the life of the
// program.
const LuaClassBinding& LuaFile::Binding() {
    // Built on the first call and only once, even when threads race for it. StaticType is passed
    // as a function address, so building the binding does not itself ask for the type.
    static const LuaClassBinding s_binding{&File::StaticType, "System.IO.File", kFileFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
