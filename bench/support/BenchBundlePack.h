#pragma once
// A temporary pack of bundle files for the asset-manager benchmarks: each added file is the
// application's bundle header followed by a bundle container. Mount() finishes the pack and mounts
// it as layer 0 with the task queue installed; the pack is unmounted and deleted when this goes.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/AssetTaskQueueLink.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "assets/ECAssetBundleHeader.h"
#include "engine/core/Application.h"
#include "engine/assets/BundleContainer.h"
#include "native/pack/PackWriter.h"
#include "system/IO/MemoryStream.h"

class BenchBundlePack {
public:
    // `tag` names the temporary folder; `packFile` and `mountName` are the pack's file name and
    // the folder it is mounted as.
    BenchBundlePack(const std::string& tag, std::string packFile, std::string mountName)
        : m_dir(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()))),
          m_packFile(std::move(packFile)),
          m_mountName(std::move(mountName)) {
        std::filesystem::create_directories(m_dir);
        m_writer.emplace((m_dir / m_packFile).string());
    }
    BenchBundlePack(const BenchBundlePack&) = delete;
    BenchBundlePack& operator=(const BenchBundlePack&) = delete;
    ~BenchBundlePack() {
        AFileWrapper::exp_af_Finalize();
        std::filesystem::remove_all(m_dir);
    }

    void Add(const std::string& name, const VornicEngine::BundleContainer& container) {
        ECAssetBundleHeader header;
        System::IO::MemoryStream bytes;
        header.Save(bytes);
        std::vector<uint8_t> file = bytes.ToArray();
        const auto body = container.Serialize();
        file.insert(file.end(), body.begin(), body.end());
        m_writer->Add(name, file, VelmoraPack::Method::Stored);
    }

    void Mount() {
        m_writer->Finish();
        m_writer.reset();
        ANativeRuntime::InitEncodingConvertor();
        AFileWrapper::exp_af_Finalize();
        AFileWrapper::af_InitPackageLayer(0, m_dir.string(), false);
        AFileWrapper::af_OpenFilePackage(0, m_packFile, m_mountName);
        AssetTaskQueueLink::Install();
        VornicEngine::Application::SetpersistentDataPath(m_dir.string());
    }

    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::string m_packFile;
    std::string m_mountName;
    std::optional<VelmoraPack::PackWriter> m_writer;
};
