#pragma once
// The application's failures. Every kind carries its full name, so the "full text" of an exception
// reads "System.IO.IOException: failed to read file: a.lua", as the game's scripts and logs expect it.
//
// Declare a kind with one line:
//     SYSTEM_EXCEPTION(IOException, SystemException, "System.IO.IOException")

#include <exception>
#include <string>

namespace System {

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Message() const noexcept { return m_message; }
    // "System.Exception", "System.IO.IOException", ...
    virtual const char* KindName() const noexcept { return "System.Exception"; }
    // The kind's name, then ": " and the message (the kind alone when the message is empty).
    std::string ToString() const;

private:
    std::string m_message;
};

}  // namespace System

#define SYSTEM_EXCEPTION(Self, Base, FullNameText)                              \
    class Self : public Base {                                                  \
    public:                                                                     \
        using Base::Base;                                                       \
        const char* KindName() const noexcept override { return FullNameText; } \
    }

namespace System {

SYSTEM_EXCEPTION(SystemException, Exception, "System.SystemException");
SYSTEM_EXCEPTION(ArgumentException, SystemException, "System.ArgumentException");
SYSTEM_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException");
SYSTEM_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException");
SYSTEM_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException");
SYSTEM_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System.ObjectDisposedException");
SYSTEM_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException");
SYSTEM_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException");
SYSTEM_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException");
SYSTEM_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException");
SYSTEM_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException");
SYSTEM_EXCEPTION(FormatException, SystemException, "System.FormatException");
SYSTEM_EXCEPTION(OverflowException, SystemException, "System.OverflowException");
SYSTEM_EXCEPTION(TimeoutException, SystemException, "System.TimeoutException");
SYSTEM_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException");
SYSTEM_EXCEPTION(EntryPointNotFoundException, SystemException, "System.EntryPointNotFoundException");
SYSTEM_EXCEPTION(DllNotFoundException, SystemException, "System.DllNotFoundException");
SYSTEM_EXCEPTION(UnauthorizedAccessException, SystemException, "System.UnauthorizedAccessException");

namespace IO {
SYSTEM_EXCEPTION(IOException, SystemException, "System.IO.IOException");
SYSTEM_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException");
SYSTEM_EXCEPTION(DirectoryNotFoundException, IOException, "System.IO.DirectoryNotFoundException");
SYSTEM_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException");
}  // namespace IO

}  // namespace System
