/*
 * Finds the shared encoding for a code page number or name, and converts between UTF-8 strings and
 * bytes through UTF-16. A name is lowercased and mapped to a number, so both lookups end in the
 * same instance. Zero and the Unicode pages 1200, 1201 and 65001 have their own function-local
 * statics; other numbers go through iconv and a mutex-guarded cache. Callers get references to
 * objects the statics own, so they must not delete them.
 */
#include "system/Text/Encoding.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "system/Exception.h"
#include "system/Ref.h"
#include "system/Text/IconvEncoding.h"
#include "system/Text/UTF8Encoding.h"
#include "system/Text/UnicodeEncoding.h"
#include "system/Text/Utf.h"

namespace System::Text {
namespace {

// Code pages must stay unique here: MakeIconvEncoding scans the whole table and the last match
// would win.
struct CodePageName {
    int32_t codePage;
    const char* webName;
    const char* iconvName;
};

// The code pages with names of their own; any other code page is tried as iconv's "CP<n>".
constexpr std::array kCodePages{
    CodePageName{936, "gb2312", "CP936"},
    CodePageName{54936, "gb18030", "GB18030"},
    CodePageName{950, "big5", "CP950"},
    CodePageName{932, "shift_jis", "CP932"},
    CodePageName{949, "ks_c_5601-1987", "CP949"},
    CodePageName{51949, "euc-kr", "EUC-KR"},
    CodePageName{51932, "euc-jp", "EUC-JP"},
    CodePageName{20127, "us-ascii", "ASCII"},
    CodePageName{20866, "koi8-r", "KOI8-R"},
    CodePageName{12000, "utf-32", "UTF-32LE"},
    CodePageName{12001, "utf-32BE", "UTF-32BE"},
    CodePageName{28591, "iso-8859-1", "ISO-8859-1"},
    CodePageName{28592, "iso-8859-2", "ISO-8859-2"},
    CodePageName{28595, "iso-8859-5", "ISO-8859-5"},
    CodePageName{28597, "iso-8859-7", "ISO-8859-7"},
    CodePageName{28605, "iso-8859-15", "ISO-8859-15"},
    CodePageName{1250, "windows-1250", "CP1250"},
    CodePageName{1251, "windows-1251", "CP1251"},
    CodePageName{1252, "windows-1252", "CP1252"},
    CodePageName{1253, "windows-1253", "CP1253"},
    CodePageName{1254, "windows-1254", "CP1254"},
    CodePageName{1255, "windows-1255", "CP1255"},
    CodePageName{1256, "windows-1256", "CP1256"},
    CodePageName{1257, "windows-1257", "CP1257"},
    CodePageName{1258, "windows-1258", "CP1258"},
};

struct NameAlias {
    const char* name;
    int32_t codePage;
};

// Names accepted by GetEncoding(name) besides each code page's web name.
constexpr std::array kAliases{
    NameAlias{"utf-8", 65001},    NameAlias{"utf8", 65001},       NameAlias{"utf-16", 1200},
    NameAlias{"utf-16le", 1200},  NameAlias{"unicode", 1200},     NameAlias{"ucs-2", 1200},
    NameAlias{"utf-16be", 1201},  NameAlias{"unicodefffe", 1201}, NameAlias{"gbk", 936},
    NameAlias{"cp936", 936},      NameAlias{"windows-936", 936},  NameAlias{"sjis", 932},
    NameAlias{"cp932", 932},      NameAlias{"cp950", 950},        NameAlias{"cp949", 949},
    NameAlias{"ascii", 20127},    NameAlias{"latin1", 28591},     NameAlias{"utf-32le", 12000},
    NameAlias{"utf-32be", 12001},
};

// Changes ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97), and bytes above 127
// pass through.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

// Starts from the generic names and lets a table row replace both: 852 has no row and stays
// "cp852"/"CP852", while 936 becomes "gb2312"/"CP936".
Ref<Encoding> MakeIconvEncoding(int32_t codePage) {
    std::string webName = "cp" + std::to_string(codePage);
    std::string iconvName = "CP" + std::to_string(codePage);
    for (const auto& entry : kCodePages) {
        if (entry.codePage == codePage) {
            webName = entry.webName;
            iconvName = entry.iconvName;
        }
    }
    // Checked before construction, so an unsupported page throws here and never reaches the cache.
    if (!IconvEncoding::IsAvailable(iconvName)) {
        throw NotSupportedException("No data is available for encoding " + std::to_string(codePage) +
                                    ": iconv cannot convert " + iconvName);
    }
    return MakeRef<IconvEncoding>(codePage, std::move(webName), std::move(iconvName));
}

}  // namespace

// Each shared instance is held by a Ref for the whole run, so a caller's Ref to it never frees it.
Encoding& Encoding::UTF8() {
    static const Ref<Encoding> s_utf8 = MakeRef<UTF8Encoding>(true);
    return *s_utf8;
}

Encoding& Encoding::Default() {
    // A separate object from UTF8(), built with the opposite flag, so the two must not be merged.
    static const Ref<Encoding> s_default = MakeRef<UTF8Encoding>(false);
    return *s_default;
}

Encoding& Encoding::Unicode() {
    static const Ref<Encoding> s_unicode = MakeRef<UnicodeEncoding>(false, true);
    return *s_unicode;
}

Encoding& Encoding::BigEndianUnicode() {
    static const Ref<Encoding> s_bigEndian = MakeRef<UnicodeEncoding>(true, true);
    return *s_bigEndian;
}

Encoding& Encoding::GetEncoding(int32_t codePage) {
    if (codePage < 0 || codePage > 65535) {
        throw ArgumentOutOfRangeException("codepage " + std::to_string(codePage) +
                                          " is out of range: valid values are 0 to 65535");
    }
    // These pages return before the lock and are never put in the cache.
    switch (codePage) {
        case 0:
            return Default();
        case 65001:
            return UTF8();
        case 1200:
            return Unicode();
        case 1201:
            return BigEndianUnicode();
        default:
            break;
    }
    static std::mutex s_lock;
    static std::map<int32_t, Ref<Encoding>> s_made;
    // Held through lookup and creation, so two threads asking for a new page get the same
    // instance.
    std::lock_guard guard(s_lock);
    auto it = s_made.find(codePage);
    // If creation throws, nothing is inserted and the next call tries again. Entries are never
    // erased, which keeps returned references valid.
    if (it == s_made.end()) it = s_made.emplace(codePage, MakeIconvEncoding(codePage)).first;
    return *it->second;
}

// Case does not matter: "GBK" becomes "gbk", matches the alias for 936 and returns the same object
// as GetEncoding(936). iconv names are not searched, so "cp1252" throws although "windows-1252"
// works.
Encoding& Encoding::GetEncoding(std::string_view name) {
    const std::string lower = Lower(name);
    for (const auto& alias : kAliases) {
        if (lower == alias.name) return GetEncoding(alias.codePage);
    }
    for (const auto& entry : kCodePages) {
        // The web name is lowercased too because the table holds mixed case, as in "utf-32BE".
        if (lower == Lower(entry.webName)) return GetEncoding(entry.codePage);
    }
    throw ArgumentException("'" + std::string(name) + "' is not a supported encoding name");
}

// Goes through the UTF-16 overload, so a derived encoding implements only that conversion.
std::vector<uint8_t> Encoding::GetBytes(std::string_view text) const { return GetBytes(Utf::ToUtf16(text)); }

// The reverse path: GetChars decodes to UTF-16, which is then written as UTF-8.
std::string Encoding::GetString(std::span<const uint8_t> bytes) const { return Utf::ToUtf8(GetChars(bytes)); }

}  // namespace System::Text
