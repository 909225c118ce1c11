// mkpack: builds a pack from a folder, lists a pack, verifies a pack.
//
//   mkpack build <folder> <pack> [--store GLOB | --compress GLOB]... [--level 0-9]
//   mkpack list <pack>
//   mkpack verify <pack>
//
// Each file's storage is decided by the first rule that matches its path relative to the folder
// ('*' matches across '/'); a file no rule matches is stored. Files are added in sorted path order,
// so the same folder always gives the same pack. A symbolic link that leads out of the folder fails
// the build; one that stays inside is packed as the file it leads to.
#include <fnmatch.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "native/pack/PackFile.h"
#include "native/pack/PackWriter.h"
#include "system/IO/SafePath.h"

namespace {

using VelmoraPack::Method;

struct Rule {
    Method method;
    std::string glob;
};

int Usage() {
    std::cerr << "usage: mkpack build <folder> <pack> [--store GLOB | --compress GLOB]... [--level 0-9]\n"
                 "       mkpack list <pack>\n"
                 "       mkpack verify <pack>\n";
    return 2;
}

Method Choose(const std::vector<Rule>& rules, const std::string& path) {
    for (const Rule& rule : rules) {
        if (fnmatch(rule.glob.c_str(), path.c_str(), 0) == 0) return rule.method;
    }
    return Method::Stored;
}

std::vector<uint8_t> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VelmoraPack::PackError("cannot read '" + file.string() + "'");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Build(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::filesystem::path folder = argv[2];
    const std::string packPath = argv[3];
    std::vector<Rule> rules;
    int level = 9;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (option == "--store") {
            rules.push_back({Method::Stored, value});
        } else if (option == "--compress") {
            rules.push_back({Method::Compressed, value});
        } else if (option == "--level" && value.size() == 1 && value[0] >= '0' && value[0] <= '9') {
            level = value[0] - '0';
        } else {
            return Usage();
        }
    }
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "mkpack: '" << folder.string() << "' is not a folder\n";
        return 1;
    }
    std::vector<std::string> paths;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = item.path().lexically_relative(folder).generic_string();
        // Joined under the folder like every outside path: a link that leads out of it is refused,
        // so a pack never carries a file from elsewhere.
        std::filesystem::path joined;
        if (const std::string refused = System::IO::SafePath::TryJoin(folder, path, joined); !refused.empty()) {
            std::cerr << "mkpack: " << refused << "\n";
            return 1;
        }
        if (std::filesystem::is_regular_file(joined)) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    // Written first into a fresh private folder beside the target (mkdtemp: made anew, mode 0700, so
    // nothing can be planted in it), then renamed over the real name: a failed build never leaves a half
    // pack there, and a link planted at the real name or at a fixed temporary name is never written through.
    const std::filesystem::path target(packPath);
    const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (parent / ".mkpack-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "mkpack: cannot make a work folder beside " << packPath << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    const std::filesystem::path work(pattern);
    const std::string temporary = (work / "pack").string();
    std::size_t entries = 0;
    try {
        VelmoraPack::PackWriter writer(temporary);
        for (const std::string& path : paths) {
            const std::vector<uint8_t> bytes = ReadWhole(folder / path);
            writer.Add(path, bytes, Choose(rules, path), level);
        }
        writer.Finish();
        entries = writer.Entries().size();
        std::filesystem::rename(temporary, target);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
        throw;
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::cout << "mkpack: wrote " << packPath << " with " << entries << " files\n";
    return 0;
}

int List(const std::string& packPath) {
    const auto pack = VelmoraPack::PackFile::Open(packPath);
    for (const auto& e : pack->Index().Entries()) {
        std::printf("%-10s %10llu %10llu %08x %s\n", e.method == Method::Stored ? "stored" : "compressed",
                    static_cast<unsigned long long>(e.size), static_cast<unsigned long long>(e.storedSize), e.crc,
                    e.path.c_str());
    }
    return 0;
}

int Verify(const std::string& packPath) {
    const auto pack = VelmoraPack::PackFile::Open(packPath);
    std::vector<uint8_t> buffer;
    int bad = 0;
    for (const auto& e : pack->Index().Entries()) {
        buffer.resize(static_cast<size_t>(e.size));
        try {
            pack->Read(e, buffer.data());
        } catch (const VelmoraPack::PackError& error) {
            std::cerr << "mkpack: " << error.what() << "\n";
            ++bad;
        }
    }
    if (bad != 0) {
        std::cerr << "mkpack: " << packPath << ": " << bad << " damaged entries\n";
        return 1;
    }
    std::cout << "mkpack: " << packPath << ": " << pack->Index().Entries().size() << " entries ok\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "build") return Build(argc, argv);
        if (command == "list" && argc == 3) return List(argv[2]);
        if (command == "verify" && argc == 3) return Verify(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "mkpack: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
