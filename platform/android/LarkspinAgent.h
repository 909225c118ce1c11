#pragma once
// LarkspinAgent: the facade of the publisher's application-performance-monitoring agent, a plug-in
// with an Android layer that the client only calls. This machine has no agent, so the facade
// records each call in `calls` (one line: the operation and its arguments) for the tests to read,
// and keeps the few rules the callers rely on: empty ids and keys are ignored, the context is set up
// once. Nothing is sent anywhere. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LarkspinAgent {
public:
    // Option bits of DisableOpts and quality levels of MarkLoadlevel; plain variables the scripts may change.
    static inline int32_t GPU_OPT = 1;
    static inline int32_t CPU_OPT = 2;
    static inline int32_t FPS_OPT = 4;
    static inline int32_t PSS_OPT = 8;
    static inline int32_t DC_OPT = 16;
    static inline int32_t TRI_OPT = 32;
    static inline int32_t TEX_OPT = 64;
    static inline int32_t MONO_OPT = 128;
    static inline int32_t NET_OPT = 256;
    static inline int32_t LOW_QUALITY = 2;
    static inline int32_t MEDIUM_QUALITY = 4;
    static inline int32_t HIGH_QUALITY = 8;

    static void SetUserId(const std::optional<std::string>& userId);
    static void SetAppId(const std::optional<std::string>& appId);
    // 0 on the first call, -1 on every later one.
    static int32_t InitContext();
    static void MarkLoadlevel(const std::optional<std::string>& sceneName, int32_t quality);
    static void MarkLoadlevelCompleted();
    static void MarkLevelFin();
    static void DisableOpts(int32_t opts);
    static void UpdateNetLatency(int32_t latency, int32_t serverAddress);
    static void PutKVI(const std::optional<std::string>& key, int32_t value);
    static void PutKVS(const std::optional<std::string>& key, const std::optional<std::string>& value);
    static void PutKVD(const std::optional<std::string>& key, double value);
    static void PutArray(const std::optional<std::string>& key, const std::vector<std::optional<std::string>>& values);
    static void PutArray(const std::optional<std::string>& key, const std::vector<int32_t>& values);
    static void PutArray(const std::optional<std::string>& key, const std::vector<double>& values);
    static void EnableDebugMode();

    // What the agent was told, in order; and a fresh agent (tests).
    static inline std::vector<std::string> calls;
    static void ResetForTests();

private:
    static inline bool s_contextReady = false;
};
