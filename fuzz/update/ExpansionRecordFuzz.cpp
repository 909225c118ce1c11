// Any bytes as the expansion-pack record file (<assets>/expack/record.xml). A record either loads
// or is refused and leaves no records; a loaded one, written back as the manager writes it, loads
// again to the same records (the same text once more).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "update/expack/ExpansionPackManager.h"

namespace {

struct Fixture {
    std::string assets;
    std::string record;
    ExpansionPackManager* manager = nullptr;
};

Fixture& TheFixture() {
    static Fixture f = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        char folder[] = "/tmp/gc_fuzz_expack_XXXXXX";
        if (mkdtemp(folder) == nullptr) __builtin_trap();
        Fixture x;
        x.assets = folder;
        std::filesystem::create_directories(x.assets + "/expack");
        ExpansionPackManager::Environment environment;
        environment.assetsPath = [a = x.assets] { return a; };
        environment.packInfoList = [] { return std::vector<ExpansionPackInfo>{}; };
        environment.sepFile = [] { return false; };
        environment.runOnMainThread = [](std::function<void()> action) { action(); };
        x.manager = new ExpansionPackManager(std::move(environment));
        x.record = x.manager->GetRecordFilePath();
        return x;
    }();
    return f;
}

void Write(const std::string& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = TheFixture();
    Write(f.record, reinterpret_cast<const char*>(data), size);
    if (!f.manager->LoadRecord()) {
        if (f.manager->FormatRecord() != "<expansion_pack_record/>\n") __builtin_trap();
        return 0;
    }
    const std::string first = f.manager->FormatRecord();
    Write(f.record, first.data(), first.size());
    if (!f.manager->LoadRecord()) __builtin_trap();
    if (f.manager->FormatRecord() != first) __builtin_trap();
    return 0;
}
