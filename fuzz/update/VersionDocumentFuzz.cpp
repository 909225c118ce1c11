// Any bytes as the directory server's version document: it reads into the update settings or is
// refused with a VersionFormatException (what was read before stays set); a log level is taken only
// within 0..5, and the same bytes read the same way again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateEnvironment.h"

namespace {

// The updater's environment for the reader alone: a channel, and what the document sets kept.
class Environment : public UpdateEnvironment {
public:
    // Stays -1 while a document sets no level. The object is shared by all inputs, so Read puts
    // this back to -1 before each pass.
    int32_t logLevel = -1;
    bool NoProgramUpdate() override { return false; }
    bool NoResourceUpdate() override { return false; }
    bool IsNoResourceUpdate() override { return false; }
    std::string AssetsPath() override { return "/nonexistent"; }
    std::string GetChannelID() override { return "demo"; }
    bool IsEvaluation() override { return false; }
    // The one override that keeps something: the level the reader passes arrives here unfiltered,
    // so the range check in the entry point sees exactly what the reader let through.
    void SetWriteLogLevel(int32_t level) override { logLevel = level; }
    void SetisiOSOfficial(bool) override {}
    void ExitGame() override {}
    void StartCoroutine(VornicEngine::Routine) override {}
    bool IsJustResumed() override { return false; }
    VornicEngine::GameObject* GetUpdateBGDialog() override { return nullptr; }
    pugi::xml_node GetConfig(const std::string&) override { return {}; }
    std::string ReadFileText(const std::string&) override { return {}; }
    bool checkDiskFreeSpace(const std::string&, uint64_t) override { return true; }
    void UploadLog(const std::string&) override {}
    void UploadLog(const std::string&, const std::string&, const std::string&) override {}
    int32_t addSleepController() override { return 0; }
    void setSleepController(int32_t, int32_t, int32_t) override {}
    void removeSleepController(int32_t) override {}
    int64_t RequestDirInfo(const std::string&, int32_t) override { return 0; }
    void AbortDirRequest(int64_t) override {}
    bool HasGotDirInfo() override { return false; }
    std::optional<std::string> GetDirVersion() override { return std::nullopt; }
};

// What one pass left behind, so that two passes over the same text can be compared.
struct Outcome {
    bool refused = false;
    // Filled in place by the reader, so after a refusal it still holds whatever was read before
    // the exception.
    ProgramUpdate::VersionParam param;
    int32_t logLevel = -1;
};

// Runs the reader once over the text with a fixed program version, so the text is the only thing
// that differs between inputs.
Outcome Read(const std::string& text, Environment& env) {
    Outcome outcome;
    env.logLevel = -1;
    ProgramUpdate::MaintenanceInfo maintenance;
    try {
        // Only VersionFormatException counts as a refusal. Another exception type passes through
        // uncaught and ends the process, which the fuzzer reports as a failure.
        ProgramUpdate::ReadVersionDocument(text, ProgramVersionInfo{100, "1.0.0", ""}, outcome.param, maintenance);
    } catch (const ProgramUpdate::VersionFormatException&) {
        outcome.refused = true;
    }
    outcome.logLevel = env.logLevel;
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Environment env;
    // The initialiser of a static runs once per process, at the first input. The environment is
    // static too, so the installed pointer stays valid for the inputs that follow.
    static const bool installed = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        UpdateEnvironment::Install(&env);
        return true;
    }();
    (void)installed;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome first = Read(text, env);
    // -1 is let through because it means no level was set; 0 and 5 pass, while 6 or -2 aborts.
    if (first.logLevel < -1 || first.logLevel > 5) std::abort();
    const Outcome second = Read(text, env);
    // Refused passes are compared as well, so the values read before the refusal must also match.
    if (first.refused != second.refused || first.logLevel != second.logLevel ||
        first.param.newestVersion != second.param.newestVersion ||
        first.param.updateMethod != second.param.updateMethod) {
        std::abort();
    }
    return 0;
}
