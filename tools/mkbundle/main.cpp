// mkbundle: writes one bundle file, the application's bundle header followed by the engine's bundle
// container (platform/engine/README.md, "Asset-bundle container").
//
//   mkbundle OUT [options] [entries]
//   options:  --type N            header special type (0 none, 1 material, 2 texture, 3 custom holder)
//             --option N          header option flags
//             --dep NAME PATH     a header dependency (NAME may be "" ); PATH is written unified
//                                 (lower case, '/'), the form the asset manager looks it up by
//             --streamed-scene    mark the container as a streamed-scene bundle
//   entries:  --text NAME FILE    --texture NAME FILE.png|FILE.jpg
//             --material NAME SHADER SLOT[,SLOT...]   --clip NAME FREQUENCY CHANNELS SAMPLES
//             --object NAME TYPE[,TYPE...]           --mixer NAME GROUP[,GROUP...]
//             --terrain NAME FILE.terrain
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ECAssetBundleHeader.h"
#include "assets/ResourcePath.h"
#include "engine/assets/BundleContainer.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/MemoryStream.h"

using VornicEngine::BundleContainer;

namespace {

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int Usage() {
    std::fprintf(stderr,
                 "usage: mkbundle OUT [--type N] [--option N] [--dep NAME PATH]... [--streamed-scene] entries...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    try {
        ECAssetBundleHeader header;
        BundleContainer container;
        std::vector<std::string> args(argv + 2, argv + argc);
        auto need = [&](size_t i, size_t n) {
            if (i + n >= args.size() + 1)
                throw std::runtime_error(args[i - 1] + " needs " + std::to_string(n) + " values");
        };
        for (size_t i = 0; i < args.size();) {
            const std::string opt = args[i++];
            auto add = [&](BundleContainer::Kind kind, std::vector<uint8_t> data) {
                container.entries.push_back({kind, args[i], std::move(data)});
            };
            if (opt == "--type") {
                need(i, 1);
                header.specialType = static_cast<ECAssetBundleHeader::BundleSpecialType>(std::stoi(args[i++]));
            } else if (opt == "--option") {
                need(i, 1);
                header.option = static_cast<ECAssetBundleHeader::BundleOption>(std::stoi(args[i++]));
            } else if (opt == "--dep") {
                need(i, 2);
                header.deps.push_back({args[i], AssetUtility::ResourcePath::Unify(args[i + 1])});
                i += 2;
            } else if (opt == "--streamed-scene") {
                container.flags |= BundleContainer::kFlagStreamedScene;
            } else if (opt == "--text" || opt == "--texture" || opt == "--terrain") {
                need(i, 2);
                add(opt == "--text"      ? BundleContainer::Kind::Text
                    : opt == "--texture" ? BundleContainer::Kind::Texture
                                         : BundleContainer::Kind::TerrainData,
                    ReadFile(args[i + 1]));
                i += 2;
            } else if (opt == "--material") {
                need(i, 3);
                std::vector<std::string> texts{args[i + 1]};
                for (auto& slot : SplitList(args[i + 2])) texts.push_back(slot);
                add(BundleContainer::Kind::Material, BundleContainer::PackTexts(texts));
                i += 3;
            } else if (opt == "--clip") {
                need(i, 4);
                add(BundleContainer::Kind::AudioClip,
                    BundleContainer::PackNumbers({static_cast<uint32_t>(std::stoul(args[i + 1])),
                                                  static_cast<uint32_t>(std::stoul(args[i + 2])),
                                                  static_cast<uint32_t>(std::stoul(args[i + 3]))}));
                i += 4;
            } else if (opt == "--object" || opt == "--mixer") {
                need(i, 2);
                add(opt == "--object" ? BundleContainer::Kind::GameObject : BundleContainer::Kind::AudioMixer,
                    BundleContainer::PackTexts(SplitList(args[i + 1])));
                i += 2;
            } else {
                std::fprintf(stderr, "mkbundle: unknown option %s\n", opt.c_str());
                return Usage();
            }
        }
        System::IO::MemoryStream headerBytes;
        header.Save(headerBytes);
        // Through the atomic writer: a failed build never leaves a half bundle under the real name, and a
        // link planted at the name is replaced, never written through.
        const auto& h = headerBytes.ToArray();
        const auto body = container.Serialize();
        std::string bytes(reinterpret_cast<const char*>(h.data()), h.size());
        bytes.append(reinterpret_cast<const char*>(body.data()), body.size());
        std::string error;
        if (!System::IO::AtomicFile::TryWrite(argv[1], bytes, error, System::IO::AtomicFile::Flush::No)) {
            throw std::runtime_error(std::string("cannot write ") + argv[1] + ": " + error);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkbundle: %s\n", e.what());
        return 1;
    }
    return 0;
}
