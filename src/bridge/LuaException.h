#pragma once
// The bridge's exception kinds.

#include <exception>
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

// A script error with its source; one made from another failure keeps it as its inner exception.
class LuaScriptException : public LuaException {
public:
    LuaScriptException(std::string message, std::string source)
        : LuaException(std::move(message)), source(std::move(source)) {}
    // Wraps a failure that came over the network side: its message, the source, and isNet set. The
    // inner exception is kept (InnerException) when it is the one being handled, as in
    // `catch (const std::exception& e) { throw LuaScriptException(e, source); }`; its full text
    // is kept in every case.
    LuaScriptException(const std::exception& inner, std::string source)
        : LuaException(inner.what()),
          isNet(true),
          source(std::move(source)),
          m_innerText(FullText(inner)),
          m_inner(IfHandled(inner)) {}

    const char* KindName() const noexcept override { return "LuaInterface.LuaScriptException"; }

    bool IsNetException() const { return isNet; }
    void SetIsNetException(bool value) { isNet = value; }
    const std::string& Source() const { return source; }
    // The full type name, ": ", the source and the message, with nothing between source and message;
    // then " ---> " and the inner exception's full text when there is one.
    std::string ToString() const {
        std::string text = std::string(KindName()) + ": " + source + Message();
        if (!m_innerText.empty()) text += " ---> " + m_innerText;
        return text;
    }
    // The wrapped failure (null when none, or when it was not the exception being handled).
    const std::exception_ptr& InnerException() const { return m_inner; }
    // The wrapped failure's full text ("System.IO.IOException: ..."); empty when none.
    const std::string& InnerText() const { return m_innerText; }

    bool isNet = false;
    std::string source;

private:
    static std::string FullText(const std::exception& e) {
        if (const auto* own = dynamic_cast<const System::Exception*>(&e)) return own->ToString();
        return e.what();
    }
    static std::exception_ptr IfHandled(const std::exception& e) {
        std::exception_ptr current = std::current_exception();
        if (!current) return nullptr;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            if (&handled == &e) return current;
        } catch (...) {
            // Only inspected: the exception being handled is not one of the host's; it still travels on.
        }
        return nullptr;
    }

    std::string m_innerText;
    std::exception_ptr m_inner;
};

}  // namespace LuaInterface
