// Downloads under an allocation limit: an answer (over HTTP, or a local file) larger than any block
// the process may still get ends its request with the error "out of memory". The failure happens on
// a transfer thread, inside the transfer library's write callback or the file read: nothing may leave
// those (it would end the process). A small answer under the same limit arrives whole.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/WWW.h"
#include "support/LoopbackHttpServer.h"
#include "support/MemoryFull.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

namespace EngineTests {
namespace {

using TestSupport::LoopbackHttpServer;
using VornicEngine::WWW;

struct LimitScope {
    explicit LimitScope(std::size_t bytes) { MemoryFull::LimitSize(bytes); }
    ~LimitScope() { MemoryFull::LimitSize(0); }
};

TEST(WWWOutOfMemory, AnAnswerLargerThanMemoryEndsTheRequestWithAnError) {
    TempDir dir;
    const std::string largeFile = dir.Write("large.bin", std::string(4 << 20, 'x')).string();
    const std::string smallFile = dir.Write("small.bin", "small file").string();
    // The server sends the large answer from its file, so it needs no large block of its own.
    LoopbackHttpServer server;
    server.ServeDiskFile("/large", largeFile);
    server.ServeFile("/small", "small answer");

    struct Case {
        const char* name;
        Ref<WWW> (*start)(const LoopbackHttpServer&, const std::string& file, const std::string& path);
        std::string path, file;
        const char* error;
        const char* text;
    };
    auto http = [](const LoopbackHttpServer& s, const std::string&, const std::string& path) {
        return MakeRef<WWW>(s.Url(path));
    };
    auto local = [](const LoopbackHttpServer&, const std::string& file, const std::string&) {
        return WWW::LocalFile(file);
    };
    const Case cases[] = {
        {"http, large", http, "/large", "", "out of memory", ""},
        {"http, small", http, "/small", "", "", "small answer"},
        {"local file, large", local, "", largeFile, "out of memory", ""},
        {"local file, small", local, "", smallFile, "", "small file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<WWW> www;
        {
            LimitScope limit(1 << 20);
            www = c.start(server, c.file, c.path);
            ASSERT_TRUE(WaitFor([&] { return www->isDone(); }));
        }
        EXPECT_EQ(www->error(), c.error);
        EXPECT_EQ(www->text(), c.text);
    }
}

}  // namespace
}  // namespace EngineTests
