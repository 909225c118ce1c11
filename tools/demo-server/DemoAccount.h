#pragma once
// The one account the demo game server accepts. It comes from the command line or from a file,
// never from code. The password is compared in constant time and wiped when the account goes.

#include <string>

namespace DemoServer {

class DemoAccount {
public:
    DemoAccount() = default;
    DemoAccount(std::string user, std::string password);
    ~DemoAccount();
    DemoAccount(const DemoAccount&) = default;
    DemoAccount& operator=(const DemoAccount&) = default;

    // Reads "user:password" from the first line of `path` (the password may hold ':'). Raises
    // System::IO::IOException when the file cannot be read, System::FormatException when the line
    // has no ':' or an empty user.
    static DemoAccount FromFile(const std::string& path);

    bool Empty() const { return m_user.empty(); }
    const std::string& User() const { return m_user; }
    // Whether the login answer names this account with its password.
    bool Matches(const std::string& user, const std::string& password) const;

private:
    std::string m_user;
    std::string m_password;
};

}  // namespace DemoServer
