/*
 * Reads and writes the patcher's line-based texts and picks the patch steps that lead from one
 * version to the latest. The parsers walk a string_view line by line, cutting words off the front
 * with Word and converting them with ParseInt, and copy text only when a value is stored.
 * ParsePatchList checks a list as a whole before it reports success, and ChainSteps relies on one
 * of its rules, that each step goes up. ChainSteps returns pointers into the list it was given, so
 * that list must outlive the chain and stay unchanged.
 */
#include "native/patcher/PatchFormats.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace Velmora::Patcher {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Splits off the first blank-separated word of `rest`.
std::string_view Word(std::string_view& rest) {
    rest = Trim(rest);
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    // The npos case is split out because substr throws when its start lies past the end, and a
    // last word has nothing after it.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

// Accepts a number only if it fills the whole text: "+12" gives 12, while "12x", an empty text and
// a value out of range for Int fail. An unsigned Int also refuses a minus sign, so the counts on
// an end line cannot be negative.
template <typename Int>
bool ParseInt(std::string_view text, Int& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Only one letter case passes, so a digest has a single spelling and can be compared as plain
// text.
bool IsHex(std::string_view text, std::size_t length, bool upper) {
    if (text.size() != length) return false;
    return std::all_of(text.begin(), text.end(), [upper](char c) {
        return (c >= '0' && c <= '9') || (upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f'));
    });
}

// Why `path` cannot name a file, or empty: a control character (NUL, CR, LF, ESC, DEL, ...) could
// cut a path short or rewrite the lines and screens it is shown on.
std::string PathProblem(std::string_view path) {
    if (path.empty()) return "bad path: empty";
    for (const char c : path) {
        // Without the cast, a platform with signed char would see the bytes of a UTF-8 letter as
        // negative and refuse them as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "bad path: control character " + std::to_string(byte);
    }
    return {};
}

}  // namespace

// Blanks are dropped at the ends only: " 42 " gives 42, while "4 2" gives none.
std::optional<int32_t> ParseVersionNumber(std::string_view text) {
    text = Trim(text);
    int32_t value = 0;
    if (!ParseInt(text, value)) return std::nullopt;
    return value;
}

// Written in the form ParseLocalVersion accepts, header first; a change to a key or to the format
// number must be made in both.
std::string FormatLocalVersion(const LocalVersion& version) {
    return "velmora-resource-version 1\ncurrent " + std::to_string(version.current) + "\nbase " +
           std::to_string(version.base) + "\n";
}

// The header must be the first line that is not blank; current and base may follow in either
// order, and a repeated key keeps its last value. Unknown keys are refused, and a file lacking
// either number gives none instead of a default of 0.
std::optional<LocalVersion> ParseLocalVersion(std::string_view text) {
    LocalVersion version;
    bool header = false, current = false, base = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        const std::string_view key = Word(line);
        const std::string_view value = Trim(line);
        if (!header) {
            if (key != "velmora-resource-version" || value != "1") return std::nullopt;
            header = true;
        } else if (key == "current" && ParseInt(value, version.current)) {
            current = true;
        } else if (key == "base" && ParseInt(value, version.base)) {
            base = true;
        } else {
            return std::nullopt;
        }
    }
    if (!header || !current || !base) return std::nullopt;
    return version;
}

bool ParsePatchList(std::string_view text, PatchList& list, std::string& error) {
    // Cleared first, so nothing of an earlier list remains. After a failure the list may hold the
    // part read so far and must not be used.
    list = PatchList();
    bool header = false, latest = false, ended = false;
    int lineNumber = 0;
    std::size_t fileCount = 0;
    int64_t bytes = 0;
    auto fail = [&](const std::string& why) {
        error = "patch list line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || Trim(line).front() == '#') continue;
        std::string_view rest = line;
        const std::string_view key = Word(rest);
        // Checked ahead of the keys, so only blank lines and '#' comments may follow the end line.
        if (ended) return fail("a line after the end line");
        if (!header) {
            if (key != "velmora-patch-list" || Trim(rest) != "1") return fail("not a patch list of format 1");
            header = true;
        } else if (key == "latest") {
            // A second latest line is refused, even one with the same number, so the target
            // version is never ambiguous.
            if (latest || !ParseInt(Trim(rest), list.latest) || list.latest < 0) return fail("bad latest version");
            latest = true;
        } else if (key == "step") {
            PatchStep step;
            if (!ParseInt(Word(rest), step.from) || !ParseInt(Word(rest), step.to) || !Trim(rest).empty())
                return fail("a step is 'step <from> <to>'");
            // ChainSteps depends on this: every link raises the version, so its loop comes to an
            // end.
            if (step.to <= step.from) return fail("a step must go up");
            list.steps.push_back(std::move(step));
        } else if (key == "file" || key == "delete") {
            if (list.steps.empty()) return fail(std::string(key) + " before the first step");
            // Files and deletes belong to the step line last read, so their place in the list
            // carries meaning.
            PatchStep& step = list.steps.back();
            if (key == "delete") {
                const std::string_view path = Trim(rest);
                if (std::string why = PathProblem(path); !why.empty()) return fail(why);
                step.deletes.emplace_back(path);
                continue;
            }
            PatchFile file;
            if (!ParseInt(Word(rest), file.size) || file.size < 0) return fail("bad size");
            const std::string_view md5 = Word(rest);
            if (!IsHex(md5, 32, true)) return fail("the MD5 must be 32 upper-case hexadecimal digits");
            const std::string_view sha = Word(rest);
            if (!IsHex(sha, 64, false)) return fail("the SHA-256 must be 64 lower-case hexadecimal digits");
            // The path is the rest of the line and not one word, so it may contain spaces; blanks
            // at its ends are lost.
            const std::string_view path = Trim(rest);
            if (std::string why = PathProblem(path); !why.empty()) return fail(why);
            // The sum is checked as it grows, because a wrapped total could agree with the end
            // line by accident.
            if (__builtin_add_overflow(bytes, file.size, &bytes)) return fail("the sizes overflow 64 bits");
            ++fileCount;
            file.md5 = md5;
            file.sha256 = sha;
            file.path = path;
            step.files.push_back(std::move(file));
        } else if (key == "end") {
            // The list's own account of itself: a list cut on a line boundary lacks it or disagrees.
            std::size_t steps = 0, files = 0;
            int64_t total = 0;
            // Deletes are not counted: one step with files of 100 and 50 bytes and three deletes
            // ends with 'end 1 2 150'.
            if (!ParseInt(Word(rest), steps) || !ParseInt(Word(rest), files) || !ParseInt(Word(rest), total) ||
                !Trim(rest).empty())
                return fail("the end line is 'end <steps> <files> <bytes>'");
            if (steps != list.steps.size())
                return fail("the list declares " + std::to_string(steps) + " steps and holds " +
                            std::to_string(list.steps.size()));
            if (files != fileCount)
                return fail("the list declares " + std::to_string(files) + " files and holds " +
                            std::to_string(fileCount));
            if (total != bytes)
                return fail("the list declares " + std::to_string(total) + " bytes and its files hold " +
                            std::to_string(bytes));
            ended = true;
        } else {
            return fail("unknown line '" + std::string(key) + "'");
        }
    }
    if (!header) return fail("empty patch list");
    if (!latest) return fail("no latest version");
    if (!ended) return fail("the patch list is cut short: no end line");
    return true;
}

std::vector<const PatchStep*> ChainSteps(const PatchList& list, int32_t current, std::string& error) {
    // The longest step from each version, so a cumulative patch is preferred over many small ones;
    // the first listed wins a tie. One pass over the steps, then one lookup per link.
    std::unordered_map<int32_t, const PatchStep*> longest;
    longest.reserve(list.steps.size());
    for (const PatchStep& step : list.steps) {
        // A step past the latest version would overshoot the target, so it is not a candidate.
        if (step.to > list.latest) continue;
        // The lookup inserts a null pointer for a version seen for the first time, which the next
        // line takes as no candidate yet.
        const PatchStep*& best = longest[step.from];
        if (best == nullptr || step.to > best->to) best = &step;
    }
    std::vector<const PatchStep*> chain;
    int32_t at = current;
    // With latest 5 and the steps 1 to 2, 1 to 4 and 4 to 5, a start at 1 takes 1 to 4, then 4 to
    // 5. A current version at or above the latest gives an empty chain and leaves the error text
    // untouched, so an empty result alone does not mean failure.
    while (at < list.latest) {
        const auto found = longest.find(at);
        const PatchStep* next = found == longest.end() ? nullptr : found->second;
        if (next == nullptr) {
            error = "no patch leads from version " + std::to_string(at) + " to " + std::to_string(list.latest);
            return {};
        }
        chain.push_back(next);
        at = next->to;
    }
    return chain;
}

// Replaces the former table. Malformed lines are skipped without a report, and a key given twice
// keeps its last text.
void TextTable::Load(std::string_view content) {
    m_map.clear();
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        // The first '=' splits the line, so "a=b=c" maps "a" to "b=c"; a line without one, or with
        // nothing before it, is ignored. Blanks around the key and the text are kept.
        if (eq == std::string_view::npos || eq == 0) continue;
        m_map[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }
}

std::string TextTable::Get(const std::string& key) const {
    const auto it = m_map.find(key);
    // A key loaded with an empty text gives that empty text; only a key absent from the table
    // comes back as itself.
    return it == m_map.end() ? key : it->second;
}

}  // namespace Velmora::Patcher
