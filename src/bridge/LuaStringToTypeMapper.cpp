/*
 * Keeps the full names of the added classes in lists under their short names and answers name
 * lookups from them, while the type records themselves come from System::Type. AddClassType fills
 * the lists, and a name that was never added is not found even when a type record for it exists.
 * GetTypeByName tries the text as a full name first, then as a short name, and both ways end in
 * BoundType.
 */
#include "bridge/LuaStringToTypeMapper.h"

#include "bridge/LuaLog.h"

namespace LuaInterface {

LuaStringToTypeMapper& LuaStringToTypeMapper::Instance() {
    static LuaStringToTypeMapper s_instance;
    return s_instance;
}

// Add each type once: a second add of the same type stores its full name twice, and the short name
// then counts as shared.
void LuaStringToTypeMapper::AddClassType(const System::Type& type) {
    shortNameDict[type.Name()].push_back(type.FullName());
}

const System::Type* LuaStringToTypeMapper::BoundType(const std::string& fullName) const {
    const System::Type* type = System::Type::FindByFullName(fullName);
    if (type == nullptr) return nullptr;
    auto it = shortNameDict.find(type->Name());
    if (it == shortNameDict.end()) return nullptr;
    // The record alone is not enough, since it may belong to a class that was never added; the
    // full name must also stand in the list.
    for (const std::string& bound : it->second) {
        if (bound == fullName) return type;
    }
    return nullptr;
}

bool LuaStringToTypeMapper::IsValidTypeShortName(const std::string& name) const {
    auto it = shortNameDict.find(name);
    return it != shortNameDict.end() && it->second.size() == 1;
}

const System::Type* LuaStringToTypeMapper::GetTypeByName(const std::string& name) const {
    if (const System::Type* full = BoundType(name)) return full;
    auto it = shortNameDict.find(name);
    if (it == shortNameDict.end()) return nullptr;
    const std::vector<std::string>& names = it->second;
    if (names.size() > 1) {
        std::string joined;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) joined += "\n";
            joined += names[i];
        }
        LuaLog::Error(
            "LuaStringToTypeMapper::GetTypeByName\nThe class name is duplicated in different namespaces!"
            "\nIncluding:\n" +
            joined);
        return nullptr;
    }
    return BoundType(names.front());
}

const System::Type* LuaStringToTypeMapper::RequireTypeByName(const std::string& name) const {
    const System::Type* type = GetTypeByName(name);
    if (type == nullptr) {
        LuaLog::Error("LuaStringToTypeMapper::RequireTypeByName\nThe class name " + name + " is not found!");
    }
    return type;
}

// "A.B.Foo" is looked up as "Foo", while ".Foo" is looked up whole. The returned pointer leads
// into the map, so it must not be kept past Clear.
const std::vector<std::string>* LuaStringToTypeMapper::GetClassFullNameList(const std::string& className) const {
    std::string shortName = className;
    const size_t dot = className.rfind('.');
    if (dot != std::string::npos && dot != 0) shortName = className.substr(dot + 1);
    auto it = shortNameDict.find(shortName);
    return it == shortNameDict.end() ? nullptr : &it->second;
}

void LuaStringToTypeMapper::Clear() { shortNameDict.clear(); }

}  // namespace LuaInterface
