/*
 * Turns UTF-8 text into the bytes of a named encoding and back. UTF-8 itself is recognised by its
 * name and its bytes are copied straight through, while other encodings go through Convert and
 * iconv, so a Charset has to hold just a name and a flag.
 */
#include "net/Charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "system/Exception.h"

namespace VASK::Common {
namespace {

bool NamesUTF8(std::string_view name) {
    std::string upper;
    for (char c : name) {
        // Drops the separators and uppercases ASCII letters without consulting the locale, so
        // utf-8, UTF_8 and Utf8 all come out as UTF8.
        if (c != '-' && c != '_') upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    }
    return upper == "UTF8";
}

// Runs one whole conversion; the converter descriptor lives only for this call.
std::string Convert(const std::string& from, const std::string& to, const char* data, size_t size) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw System::SystemException("no converter from " + from + " to " + to);
    }
    std::string out;
    // A first guess at the size: 3 input bytes get room for 28. The loop doubles it whenever iconv
    // reports E2BIG.
    out.resize(size * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    size_t done = 0;
    while (true) {
        // Recomputed on each pass because resize may move the storage. iconv has already advanced
        // in and inLeft, so the next pass carries on after the done bytes.
        char* outPtr = out.data() + done;
        size_t outLeft = out.size() - done;
        size_t r = iconv(cd, size == 0 ? nullptr : &in, &inLeft, &outPtr, &outLeft);
        done = out.size() - outLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // Saved first, since iconv_close may change errno.
        int err = errno;
        iconv_close(cd);
        throw System::SystemException(err == EILSEQ   ? "invalid byte sequence for " + from
                                      : err == EINVAL ? "incomplete byte sequence for " + from
                                                      : std::string(std::strerror(err)));
    }
    iconv_close(cd);
    out.resize(done);
    return out;
}

}  // namespace

Charset::Charset(std::string name) : m_name(std::move(name)), m_utf8(NamesUTF8(m_name)) {}

Charset Charset::ForName(std::string_view name) {
    std::string n(name);
    if (NamesUTF8(n)) return Charset(n);
    iconv_t cd = iconv_open("UTF-8", n.c_str());
    if (n.empty() || cd == reinterpret_cast<iconv_t>(-1)) {
        throw System::ArgumentException("unknown encoding name: " + n);
    }
    iconv_close(cd);
    return Charset(n);
}

std::vector<uint8_t> Charset::Encode(std::string_view text) const {
    if (m_utf8) return std::vector<uint8_t>(text.begin(), text.end());
    std::string bytes = Convert("UTF-8", m_name, text.data(), text.size());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string Charset::Decode(std::span<const uint8_t> bytes) const {
    if (m_utf8) return std::string(bytes.begin(), bytes.end());
    return Convert(m_name, "UTF-8", reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace VASK::Common
