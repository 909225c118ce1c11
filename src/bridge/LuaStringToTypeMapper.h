#pragma once
// LuaStringToTypeMapper: the one index that turns a type name written by the scripts (a full name, or
// a short name that exactly one bound class has) into a type, and that tells the binding registration
// whether a short name may become a global.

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
    std::unordered_map<std::string, const System::Type*> nameToClassDict;
    std::unordered_map<std::string, std::vector<std::string>> shortNameDict;
};

}  // namespace LuaInterface
