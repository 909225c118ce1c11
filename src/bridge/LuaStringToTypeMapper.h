#pragma once
// LuaStringToTypeMapper: turns a type name written by the scripts (a full name, or a short name that
// exactly one bound class has) into a type, and tells the binding registration whether a short name
// may become a global. It is a view over the type records (System::Type): it keeps only which classes
// the VM has bound, under their short names, and reads every type from the records.

#include <string>
#include <unordered_map>
#include <vector>

#include "system/Type.h"

namespace LuaInterface {

class LuaStringToTypeMapper {
public:
    static LuaStringToTypeMapper& Instance();

    void AddClassType(const System::Type& type);
    bool IsValidTypeShortName(const std::string& name) const;
    // A full name wins over a short name; a short name shared by several full names logs the duplicates.
    const System::Type* GetTypeByName(const std::string& name) const;
    // GetTypeByName, logging "... is not found!" when it finds nothing.
    const System::Type* RequireTypeByName(const std::string& name) const;
    // The full names of the short name of `className` (cut after its last '.', unless that dot comes
    // first); null when the short name was never added.
    const std::vector<std::string>* GetClassFullNameList(const std::string& className) const;
    void Clear();

private:
    // The record of `fullName` when that class was added; null otherwise.
    const System::Type* BoundType(const std::string& fullName) const;

    // The full names of the bound classes, by short name, in the order they were added.
    std::unordered_map<std::string, std::vector<std::string>> shortNameDict;
};

}  // namespace LuaInterface
