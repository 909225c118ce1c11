#pragma once
// The bridge's exception kinds.

#include <string>

#include "system/Exception.h"

namespace LuaInterface {

// Bridge errors raised toward host code: the panic handler and script-facing argument errors of host services.
class LuaException : public System::Exception {
public:
    using System::Exception::Exception;
    const char* KindName() const noexcept override { return "LuaInterface.LuaException"; }
};

// The host exception that carries a VM error through host frames; always "Native Lua Throw".
class NavtiveLuaException : public System::Exception {
public:
    using System::Exception::Exception;
    const char* KindName() const noexcept override { return "LuaInterface.NavtiveLuaException"; }
};

// A script error with its source.
class LuaScriptException : public LuaException {
public:
    LuaScriptException(std::string message, std::string source)
        : LuaException(std::move(message)), source(std::move(source)) {}
    // Wraps a failure that came over the network side: its message, the source, and isNet set.
    LuaScriptException(const std::exception& inner, std::string source)
        : LuaException(inner.what()), isNet(true), source(std::move(source)) {}

    const char* KindName() const noexcept override { return "LuaInterface.LuaScriptException"; }

    bool IsNetException() const { return isNet; }
    void SetIsNetException(bool value) { isNet = value; }
    const std::string& Source() const { return source; }
    // The full type name, ": ", the source and the message, with nothing between source and message.
    std::string ToString() const { return std::string(KindName()) + ": " + source + Message(); }

    bool isNet = false;
    std::string source;
};

}  // namespace LuaInterface
