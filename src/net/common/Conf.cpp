/*
 * Holds section, key and value settings read from a text file into one process-wide object. Naming
 * a file in GetInstance makes reload compare its time stamp, decode the bytes with the configured
 * charset and let parse rebuild the table. Lookups, puts and loads share conflock; reload and
 * parse take no lock themselves and rely on the caller holding it.
 */
#include "net/common/Conf.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "system/Exception.h"
#include "system/Text/Encoding.h"

namespace VASK::Common {

std::mutex Conf::conflock;

namespace {

// Trims what the file's readers count as white space: every character up to and including ' '.
std::string Trim(std::string_view s) {
    // The unsigned casts matter: where char is signed, bytes from 0x80 up would compare below a
    // space and be trimmed.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

Conf& Conf::GetInstance() {
    static Conf instance;
    return instance;
}

Conf& Conf::GetInstance(const std::string& filename, const std::string& charset) {
    Conf& conf = GetInstance();
    std::lock_guard<std::mutex> lock(conflock);
    if (!charset.empty()) conf.charset = charset;
    std::error_code ec;
    if (std::filesystem::is_regular_file(filename, ec)) {
        const std::filesystem::path path(filename);
        // Another file is read whatever its time stamp: two files may share one.
        if (!conf.conffile || *conf.conffile != path) conf.mtime = {};
        conf.conffile = path;
        conf.reload();
    }
    return conf;
}

// An absent section or key gives an empty string, the same result as a key stored with an empty
// value.
std::string Conf::find(const std::string& section, const std::string& key) const {
    std::lock_guard<std::mutex> lock(conflock);
    const auto s = confhash.find(section);
    if (s == confhash.end()) return {};
    const auto k = s->second.find(key);
    return k == s->second.end() ? std::string() : k->second;
}

void Conf::put(const std::string& section, const std::string& key, const std::string& val) {
    std::lock_guard<std::mutex> lock(conflock);
    confhash[section][key] = val;
}

void Conf::main(int, char**) {}

void Conf::reload() {
    try {
        auto stamp = std::filesystem::last_write_time(*conffile);
        // The stamp is taken again after parsing, so a file modified during the read is loaded
        // once more; an unchanged stamp skips the read.
        while (stamp != mtime) {
            mtime = stamp;
            std::ifstream in(*conffile, std::ios::binary);
            if (!in) throw System::IO::IOException("cannot open \"" + conffile->string() + "\"");
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            parse(System::Text::Encoding::GetEncoding(charset).GetString(bytes));
            stamp = std::filesystem::last_write_time(*conffile);
        }
    } catch (const System::Exception& e) {
        std::printf("%s\n", e.ToString().c_str());
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        std::fflush(stdout);
    }
}

void Conf::parse(const std::string& text) {
    confhash.clear();
    std::optional<std::string> section;
    std::map<std::string, std::string> current;
    size_t pos = 0;
    while (pos <= text.size()) {
        // Lines end at "\n", "\r" or "\r\n".
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(std::string_view(text).substr(pos, end - pos));
        // Steps over a two-character line end at once: in "a\r\nb" end is 1 and pos becomes 3. At
        // the last line pos becomes size + 1, which ends the loop.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);

        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close == std::string::npos) throw System::FormatException("section line without \"]\": " + line);
            // A section is stored only when the next header or the end of the text closes it, and
            // a repeated name replaces the earlier section's keys.
            if (section) {
                confhash[*section] = std::move(current);
                current.clear();
            }
            section = Trim(std::string_view(line).substr(1, close - 1));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) throw System::FormatException("key line without \"=\": " + line);
        // Only the first "=" splits the line, so "a = b=c" stores "b=c" under "a"; a repeated key
        // keeps its last value.
        current[Trim(std::string_view(line).substr(0, eq))] = Trim(std::string_view(line).substr(eq + 1));
    }
    // No header follows the last section, so it is stored here.
    if (section) confhash[*section] = std::move(current);
}

}  // namespace VASK::Common
