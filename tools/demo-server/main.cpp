// demo-server: the directory server and the game server of the demo, on 127.0.0.1.
//
//   demo-server --account-file FILE | --user NAME --password TEXT
//               [--dir-port N] [--game-port N] [--server-list FILE] [--version TEXT] [--ports-file FILE]
//               [--collector-cert FILE --collector-key FILE [--collector-port N]]
//               [--version-list TEXT] [--patch-dir DIR [--patch-port N]]
//
// The account is never built in: it comes from the file (one line "user:password") or the command
// line. Port 0 (the default) takes an ephemeral port; --ports-file receives "dir=N" and "game=N".
// With a certificate and key (PEM), the telemetry collector runs too, over HTTPS on 127.0.0.1, and
// every event it receives is printed. --version-list is the resource version list of the directory
// reply; with --patch-dir, the loopback HTTP server serves the files under DIR as /patch/<path>
// (the demo's resource patch).
// Runs until SIGINT or SIGTERM.

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "DemoCollector.h"
#include "DemoDirectoryServer.h"
#include "DemoGameServer.h"
#include "support/LoopbackHttpServer.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw System::IO::IOException("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port argument: a whole decimal number from 0 (an ephemeral port) to 65535; false otherwise.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::stoi(text);
    return port <= 65535;
}

// A port that cannot be listened on (in use, not allowed): the line names the server and the port.
class ListenFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts one server on `port` with `start`, which gives the port it listens on.
template <typename Start>
int Listen(const char* server, int port, Start start) {
    try {
        return start(port);
    } catch (const std::exception& e) {
        throw ListenFailure(std::string("the ") + server + " cannot listen on 127.0.0.1:" + std::to_string(port) +
                            ": " + e.what());
    }
}

int Usage(const char* why) {
    std::fprintf(stderr, "demo-server: %s\n", why);
    std::fprintf(stderr,
                 "usage: demo-server (--account-file FILE | --user NAME --password TEXT) [--dir-port N] "
                 "[--game-port N] [--server-list FILE] [--version TEXT] [--ports-file FILE] "
                 "[--collector-cert FILE --collector-key FILE [--collector-port N]] [--version-list TEXT] "
                 "[--patch-dir DIR [--patch-port N]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        DemoServer::DemoGameConfig game;
        game.sendWelcome = true;  // a few game-data commands after each login
        DemoServer::DemoDirectoryConfig directory;
        int dirPort = 0, gamePort = 0, collectorPort = 0, patchPort = 0;
        std::string user, password, accountFile, portsFile, collectorCert, collectorKey, patchDir;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
            const std::string value = argv[++i];
            int* port = arg == "--dir-port"         ? &dirPort
                        : arg == "--game-port"      ? &gamePort
                        : arg == "--collector-port" ? &collectorPort
                        : arg == "--patch-port"     ? &patchPort
                                                    : nullptr;
            if (port != nullptr) {
                if (!ParsePort(value, *port))
                    return Usage((arg + " takes a port from 0 to 65535, not '" + value + "'").c_str());
            } else if (arg == "--user")
                user = value;
            else if (arg == "--password")
                password = value;
            else if (arg == "--account-file")
                accountFile = value;
            else if (arg == "--server-list")
                directory.serverList = ReadFile(value);
            else if (arg == "--version")
                directory.version = value;
            else if (arg == "--ports-file")
                portsFile = value;
            else if (arg == "--collector-cert")
                collectorCert = value;
            else if (arg == "--collector-key")
                collectorKey = value;
            else if (arg == "--version-list")
                directory.patchList = value;
            else if (arg == "--patch-dir")
                patchDir = value;
            else
                return Usage(("unknown option " + arg).c_str());
        }
        if (!accountFile.empty())
            game.account = DemoServer::DemoAccount::FromFile(accountFile);
        else if (!user.empty())
            game.account = DemoServer::DemoAccount(user, password);
        else
            return Usage("no account given");
        std::fill(password.begin(), password.end(), '\0');
        if (collectorCert.empty() != collectorKey.empty())
            return Usage("the collector needs both a certificate and a key");

        DemoServer::DemoDirectoryServer dirServer(directory);
        DemoServer::DemoGameServer gameServer(game);
        dirPort = Listen("directory server", dirPort, [&](int port) { return dirServer.Start(port); });
        gamePort = Listen("game server", gamePort, [&](int port) { return gameServer.Start(port); });
        std::printf("demo-server: directory server on 127.0.0.1:%d\n", dirPort);
        std::printf("demo-server: game server on 127.0.0.1:%d\n", gamePort);
        std::unique_ptr<DemoServer::DemoCollector> collector;
        if (!collectorCert.empty()) {
            collector =
                std::make_unique<DemoServer::DemoCollector>(collectorCert, collectorKey, [](const std::string& line) {
                    std::printf("demo-server: telemetry event: %s\n", line.c_str());
                    std::fflush(stdout);
                });
            collectorPort =
                Listen("telemetry collector", collectorPort, [&](int port) { return collector->Start(port); });
            std::printf("demo-server: telemetry collector on https://127.0.0.1:%d\n", collectorPort);
        }
        std::unique_ptr<TestSupport::LoopbackHttpServer> patchServer;
        if (!patchDir.empty()) {
            Listen("patch server", patchPort, [&](int port) {
                patchServer =
                    std::make_unique<TestSupport::LoopbackHttpServer>(404, 0, true, static_cast<uint16_t>(port));
                return static_cast<int>(patchServer->Port());
            });
            int files = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(patchDir)) {
                if (!entry.is_regular_file()) continue;
                const std::string path = std::filesystem::relative(entry.path(), patchDir).generic_string();
                patchServer->ServeDiskFile("/patch/" + path, entry.path());
                ++files;
            }
            std::printf("demo-server: resource patch (%d files) on %s\n", files, patchServer->Url("/patch/").c_str());
        }
        std::fflush(stdout);
        if (!portsFile.empty()) {
            // Through the atomic writer: whoever waits for the file never reads half of it.
            std::string error;
            if (!System::IO::AtomicFile::TryWrite(
                    portsFile, "dir=" + std::to_string(dirPort) + "\ngame=" + std::to_string(gamePort) + "\n", error,
                    System::IO::AtomicFile::Flush::No)) {
                std::fprintf(stderr, "demo-server: cannot write the ports file: %s\n", error.c_str());
                return 1;
            }
        }
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (collector) collector->Stop();
        gameServer.Stop();
        dirServer.Stop();
        return 0;
    } catch (const ListenFailure& e) {
        std::fprintf(stderr, "demo-server: %s\n", e.what());
        return 1;
    } catch (const System::Exception& e) {
        std::fprintf(stderr, "demo-server: %s\n", e.ToString().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo-server: %s\n", e.what());
        return 1;
    }
}
