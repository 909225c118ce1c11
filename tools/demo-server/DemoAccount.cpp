/*
 * Holds one login name and password, given directly or parsed from the first line of a file, and
 * checks a login against the pair. FromFile overwrites its line buffer on the failing and on the
 * successful way out, and the destructor overwrites the object's own password. Matches relies on a
 * comparison that does not stop at the first difference.
 */
#include "DemoAccount.h"

#include <algorithm>
#include <fstream>

#include "system/Exception.h"

namespace DemoServer {

namespace {

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

}  // namespace

DemoAccount::DemoAccount(std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password)) {}

DemoAccount::~DemoAccount() { std::fill(m_password.begin(), m_password.end(), '\0'); }

DemoAccount DemoAccount::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw System::IO::IOException("cannot read the account file " + path);
    std::string line;
    std::getline(in, line);
    // With CRLF line ends getline leaves the '\r', which would otherwise become part of the
    // password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        std::fill(line.begin(), line.end(), '\0');
        throw System::FormatException("the account file " + path + " must hold one line \"user:password\"");
    }
    // The split is at the first colon: "demo:a:b" gives the user "demo" and the password "a:b".
    DemoAccount account(line.substr(0, colon), line.substr(colon + 1));
    std::fill(line.begin(), line.end(), '\0');
    return account;
}

bool DemoAccount::Matches(const std::string& user, const std::string& password) const {
    const bool userOk = ConstantTimeEquals(user, m_user);
    const bool passwordOk = ConstantTimeEquals(password, m_password);
    // The empty-name test keeps a default-constructed account from accepting an empty login.
    return !m_user.empty() && userOk && passwordOk;
}

}  // namespace DemoServer
