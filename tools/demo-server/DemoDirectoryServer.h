#pragma once
// The demo directory server: answers every connection with one directory reply whose six lists
// are zlib streams with their inflated lengths, and keeps the connection until the client closes it.

#include <string>

#include "ServerBase.h"

namespace DemoServer {

struct DemoDirectoryConfig {
    std::string serverList = "<servers><server name=\"Demo\" ip=\"127.0.0.1\"/></servers>";
    std::string version = "1.0.0";
    std::string patchList = "";
    std::string patchExp = "";
    std::string patchSwitch = "";
    std::string extraPackageList = "";
};

class DemoDirectoryServer : public ServerBase {
public:
    explicit DemoDirectoryServer(DemoDirectoryConfig config) : m_config(std::move(config)) {}

    // Zlib-compresses `text` (what the reply's lists carry).
    static std::vector<uint8_t> Deflate(const std::string& text);

protected:
    void OnAccept(Connection& connection) override;

private:
    DemoDirectoryConfig m_config;
};

}  // namespace DemoServer
