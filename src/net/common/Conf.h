#pragma once
// VASK::Common::Conf: a configuration file of sections and keys (INI layout) read into memory,
// answering look-ups by section and key. One instance per process. Names and keys compare exactly.
//
//     # comment            ; comment
//     [section]            key = value = with equals    (split at the first "=", both sides trimmed)
//
// Pairs before the first header belong to the first section; a file without headers yields none.
// A section given twice keeps its last occurrence. A header without "]" or a pair without "="
// ends the parse with an error printed to standard output; sections completed before it stay.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace VASK::Common {

class Conf {
public:
    // The instance, whether or not a file was read.
    static Conf& GetInstance();
    // Sets the reading encoding (when `charset` is not empty) and, when `filename` exists, makes it
    // the configuration file and reads it unless it is the same file, unchanged since it was read.
    static Conf& GetInstance(const std::string& filename, const std::string& charset);

    // A copy of the value, or "" when the section or the key is absent.
    std::string find(const std::string& section, const std::string& key) const;
    // Stores a value in memory (the file is never written), creating the section when absent.
    void put(const std::string& section, const std::string& key, const std::string& val);

    static void main(int argc, char** argv);

    std::optional<std::filesystem::path> conffile;
    std::filesystem::file_time_type mtime{};
    std::map<std::string, std::map<std::string, std::string>> confhash;
    std::string charset = "GBK";

private:
    Conf() = default;
    // Reads the file again while its last write time differs from `mtime` (a file changed during
    // the parse is parsed again). Errors are printed to standard output and end the reload.
    void reload();
    void parse(const std::string& text);

    static std::mutex conflock;
};

}  // namespace VASK::Common
