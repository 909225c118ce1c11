/*
 * Gives each test its own directory and a reset pack system. SetUp must run before any helper,
 * since the helpers resolve their relative paths against the directory it makes and read the log
 * capture it starts; a derived fixture that overrides it has to call it first. A test typically
 * builds a pack with MakePack, hands the returned path to the code under test, then checks the log
 * and the buffer counters.
 */
#pragma once
// A fresh temp directory, the native pack system reset, the engine log captured, and helpers that
// build packs with the same writer mkpack uses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "system/NativeLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "native/pack/PackWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

struct PackedFile {
    std::string path;
    std::string text;
    // The default lets a test list just path and text: {"a.txt", "hi"} is added as Stored.
    VelmoraPack::Method method = VelmoraPack::Method::Stored;
};

struct BufferCounts {
    int64_t handedOut = 0;
    int64_t released = 0;
    int64_t nullReleases = 0;
};

class PackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        m_root = MakeTempDir("assets-test-");
        ANativeRuntime::InitEncodingConvertor();
        AFileWrapper::exp_af_Finalize();
        AFileWrapper::exp_af_SetAlgorithmID(161);
        // Capture starts last, so lines logged by the steps above are not counted by LogCount.
        m_log.emplace();
    }
    void TearDown() override {
        m_log.reset();
        // Finalized before the directory goes, so the pack system shuts down while its files still
        // exist.
        AFileWrapper::exp_af_Finalize();
        std::filesystem::remove_all(m_root);
    }

    std::filesystem::path Root() const { return m_root; }

    void WriteFile(const std::filesystem::path& relative, const std::string& text) const {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file can be read on
        // return.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string MakePack(const std::string& relative, const std::vector<PackedFile>& files) const {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        VelmoraPack::PackWriter writer(path.string());
        for (const PackedFile& f : files) {
            // The span views the caller's text, which outlives the writer.
            writer.Add(f.path, std::span(reinterpret_cast<const uint8_t*>(f.text.data()), f.text.size()), f.method);
        }
        writer.Finish();
        return path.string();
    }

    static BufferCounts Counts() {
        static const NativeEntry<void (*)(int64_t*, int64_t*, int64_t*)> s_counters{"exp_af_GetBufferCounters"};
        BufferCounts c;
        s_counters(&c.handedOut, &c.released, &c.nullReleases);
        return c;
    }

    // The number of log lines of `type` that contain `text`.
    int LogCount(VornicEngine::LogType type, const std::string& text) { return m_log->CountContaining(type, text); }
    std::string LogText() { return m_log->Joined(); }
    void ClearLog() { m_log->Clear(); }

private:
    std::filesystem::path m_root;
    // Holds a value only between SetUp and TearDown; the log helpers dereference it unchecked.
    std::optional<EngineLogCapture> m_log;
};
