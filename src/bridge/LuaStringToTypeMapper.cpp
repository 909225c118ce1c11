#include "bridge/LuaStringToTypeMapper.h"

#include "bridge/LuaLog.h"

namespace LuaInterface {

LuaStringToTypeMapper& LuaStringToTypeMapper::Instance() {
    static LuaStringToTypeMapper s_instance;
    return s_instance;
}

void LuaStringToTypeMapper::AddClassType(const System::Type& type) {
    shortNameDict[type.Name()].push_back(type.FullName());
    nameToClassDict[type.FullName()] = &type;
}

bool LuaStringToTypeMapper::IsValidTypeShortName(const std::string& name) const {
    auto it = shortNameDict.find(name);
    return it != shortNameDict.end() && it->second.size() == 1;
}

const System::Type* LuaStringToTypeMapper::GetTypeByName(const std::string& name) const {
    if (auto full = nameToClassDict.find(name); full != nameToClassDict.end()) return full->second;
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
    auto full = nameToClassDict.find(names.front());
    return full != nameToClassDict.end() ? full->second : nullptr;
}

const System::Type* LuaStringToTypeMapper::RequireTypeByName(const std::string& name) const {
    const System::Type* type = GetTypeByName(name);
    if (type == nullptr) {
        LuaLog::Error("LuaStringToTypeMapper::RequireTypeByName\nThe class name " + name + " is not found!");
    }
    return type;
}

const std::vector<std::string>* LuaStringToTypeMapper::GetClassFullNameList(const std::string& className) const {
    std::string shortName = className;
    const size_t dot = className.rfind('.');
    if (dot != std::string::npos && dot != 0) shortName = className.substr(dot + 1);
    auto it = shortNameDict.find(shortName);
    return it == shortNameDict.end() ? nullptr : &it->second;
}

void LuaStringToTypeMapper::Clear() {
    nameToClassDict.clear();
    shortNameDict.clear();
}

}  // namespace LuaInterface
