/*
 * Turns each call into one line of text appended to the shared `calls` list, arguments separated
 * by spaces. The id setters and the PutKV group drop a call whose id, key or text value is absent
 * or empty, while MarkLoadlevel and PutArray record it with a placeholder for null. Besides that
 * list, the state is the context flag and the option variables, which ResetForTests restores
 * together.
 */
#include "android/LarkspinAgent.h"

#include "system/Format.h"

namespace {

// The test for absence comes first and ends the expression, so the callers may dereference the
// optional whenever this returns false.
bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Only an absent text becomes "<null>"; an empty one stays empty, so scene "" with quality 2 is
// recorded with two spaces between the operation and the 2.
std::string Text(const std::optional<std::string>& text) { return text ? *text : "<null>"; }

}  // namespace

void LarkspinAgent::SetUserId(const std::optional<std::string>& userId) {
    if (!Empty(userId)) calls.push_back("SetUserId " + *userId);
}

void LarkspinAgent::SetAppId(const std::optional<std::string>& appId) {
    if (!Empty(appId)) calls.push_back("SetAppId " + *appId);
}

int32_t LarkspinAgent::InitContext() {
    // Recorded before the flag is tested, so a repeated call that answers -1 shows up in `calls`
    // as well.
    calls.push_back("InitContext");
    if (s_contextReady) return -1;
    s_contextReady = true;
    return 0;
}

void LarkspinAgent::MarkLoadlevel(const std::optional<std::string>& sceneName, int32_t quality) {
    calls.push_back("MarkLoadlevel " + Text(sceneName) + " " + std::to_string(quality));
}

void LarkspinAgent::MarkLoadlevelCompleted() { calls.push_back("MarkLoadlevelCompleted"); }

void LarkspinAgent::MarkLevelFin() { calls.push_back("MarkLevelFin"); }

void LarkspinAgent::DisableOpts(int32_t opts) { calls.push_back("DisableOpts " + std::to_string(opts)); }

void LarkspinAgent::UpdateNetLatency(int32_t latency, int32_t serverAddress) {
    calls.push_back("UpdateNetLatency " + std::to_string(latency) + " " + std::to_string(serverAddress));
}

void LarkspinAgent::PutKVI(const std::optional<std::string>& key, int32_t value) {
    if (!Empty(key)) calls.push_back("PutKVI " + *key + " " + std::to_string(value));
}

void LarkspinAgent::PutKVS(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!Empty(key) && !Empty(value)) calls.push_back("PutKVS " + *key + " " + *value);
}

void LarkspinAgent::PutKVD(const std::optional<std::string>& key, double value) {
    if (!Empty(key)) calls.push_back("PutKVD " + *key + " " + System::Format::Double(value));
}

void LarkspinAgent::PutArray(const std::optional<std::string>& key,
                             const std::vector<std::optional<std::string>>& values) {
    std::string line = "PutArray " + Text(key);
    for (const auto& v : values) line += " " + Text(v);
    calls.push_back(line);
}

void LarkspinAgent::PutArray(const std::optional<std::string>& key, const std::vector<int32_t>& values) {
    std::string line = "PutArrayI " + Text(key);
    for (int32_t v : values) line += " " + std::to_string(v);
    calls.push_back(line);
}

void LarkspinAgent::PutArray(const std::optional<std::string>& key, const std::vector<double>& values) {
    std::string line = "PutArrayD " + Text(key);
    for (double v : values) line += " " + System::Format::Double(v);
    calls.push_back(line);
}

void LarkspinAgent::EnableDebugMode() { calls.push_back("EnableDebugMode"); }

void LarkspinAgent::ResetForTests() {
    calls.clear();
    s_contextReady = false;
    // These values repeat the initialisers in the header, because the variables can be changed at
    // run time; a new default has to be set in both places.
    GPU_OPT = 1;
    CPU_OPT = 2;
    FPS_OPT = 4;
    PSS_OPT = 8;
    DC_OPT = 16;
    TRI_OPT = 32;
    TEX_OPT = 64;
    MONO_OPT = 128;
    NET_OPT = 256;
    LOW_QUALITY = 2;
    MEDIUM_QUALITY = 4;
    HIGH_QUALITY = 8;
}
