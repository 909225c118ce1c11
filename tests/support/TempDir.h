#pragma once
// A fresh directory under the system's temporary directory. `MakeTempDir` makes one that the caller
// removes; a `TempDir` is removed with its contents when it goes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A new, empty directory named `prefix` and a random part, so parallel tests never share one.
inline std::filesystem::path MakeTempDir(const std::string& prefix = "gc_test_") {
    std::random_device device;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(device()) + "_" + std::to_string(device()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes `bytes` to `path`, replacing what was there.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "gc_test_") : m_path(MakeTempDir(prefix)) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes `text` to the relative path, creating folders on the way.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};
