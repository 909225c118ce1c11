/*
 * Turns a block of bytes into lines, table records or a key-value map by moving one offset forward
 * through it. ReadLine is the only method that advances the offset after construction; ReadCSV
 * joins as many lines as a quoted cell needs, and ReadDictionary splits each line at its first
 * equals sign. The reader goes forward only, so records and lines come out once, in file order. It
 * holds a view and not a copy, so the bytes must outlive it.
 */
#include "ui/toolkit/localization/ByteReader.h"

namespace {

// Built anew in one pass: replacing in place would move the rest of the text at every match.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    // Text without a match is left untouched and costs no allocation. `from` must not be empty, as
    // the loop below would then never move on.
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(ws);
    // Text of nothing but white space gives an empty string. Past this check a last character is
    // sure to exist: "  a b " has first 2 and last 4, so 3 characters are kept.
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(ws) - first + 1));
}

// Takes the cell without its outer quotes and turns each doubled quote into a single one.
std::string Unquote(std::string_view field) {
    std::string s(field);
    ReplaceAll(s, "\"\"", "\"");
    return s;
}

}  // namespace

ByteReader::ByteReader(std::string_view bytes) : m_bytes(bytes) {
    // A byte-order mark is no part of the first field or key.
    if (m_bytes.substr(0, 3) == "\xEF\xBB\xBF") m_offset = 3;
}

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    const size_t max = m_bytes.size();
    // The cast matters: where char is signed, the bytes of non-ASCII UTF-8 text are negative and
    // would be skipped as control bytes. ReadCSV passes false inside a quoted cell, so that its
    // blank lines and leading tabs are kept.
    if (skipEmptyLines) {
        while (m_offset < max && static_cast<unsigned char>(m_bytes[m_offset]) < 32) ++m_offset;
    }
    if (m_offset >= max) {
        m_offset = max;
        return std::nullopt;
    }
    size_t end = m_offset;
    while (end < max && m_bytes[end] != '\n' && m_bytes[end] != '\r') ++end;
    std::string line(m_bytes.substr(m_offset, end - m_offset));
    // Steps onto the line feed of a pair, so the pair counts as one end. Otherwise a read that
    // keeps empty lines would return an extra one.
    if (end < max && m_bytes[end] == '\r' && end + 1 < max && m_bytes[end + 1] == '\n') ++end;
    m_offset = end < max ? end + 1 : max;
    return line;
}

std::optional<std::vector<std::string>> ByteReader::ReadCSV() {
    std::vector<std::string> fields;
    std::string line;
    bool insideQuotes = false;
    size_t wordStart = 0;
    // Where the scan goes on: a quoted cell over many lines is read once, not again with each line.
    size_t scanFrom = 0;
    while (canRead()) {
        if (insideQuotes) {
            std::optional<std::string> more = ReadLine(false);
            if (!more) return std::nullopt;
            ReplaceAll(*more, "\\n", "\n");
            // Taken before the new text is added, so the scan resumes at the joining line feed.
            // wordStart stays valid because the line only grows at its end.
            scanFrom = line.size();
            line += '\n';
            line += *more;
        } else {
            std::optional<std::string> next = ReadLine(true);
            if (!next) return std::nullopt;
            line = std::move(*next);
            ReplaceAll(line, "\\n", "\n");
            wordStart = 0;
            scanFrom = 0;
        }
        bool done = false;
        for (size_t i = scanFrom, imax = line.size(); i < imax; ++i) {
            const char ch = line[i];
            if (ch == ',') {
                if (!insideQuotes) {
                    fields.push_back(line.substr(wordStart, i - wordStart));
                    wordStart = i + 1;
                }
            } else if (ch == '"') {
                if (!insideQuotes) {
                    wordStart = i + 1;
                    insideQuotes = true;
                } else if (i + 1 >= imax) {
                    // The closing quote ends the record.
                    fields.push_back(Unquote(std::string_view(line).substr(wordStart, i - wordStart)));
                    // Leaving through done skips the remainder step below, which would add the
                    // same cell again because wordStart still points at it.
                    done = true;
                    break;
                } else if (line[i + 1] != '"') {
                    fields.push_back(Unquote(std::string_view(line).substr(wordStart, i - wordStart)));
                    insideQuotes = false;
                    if (line[i + 1] == ',') {
                        // The comma after a closing quote is stepped over, or the next turn would
                        // add an empty field for it. In "a",b the closing quote is at 2, the comma
                        // at 3, and the next field starts at 4.
                        ++i;
                        wordStart = i + 1;
                    } else {
                        wordStart = i + 1;
                    }
                } else {
                    ++i;  // a doubled quote inside the field
                }
            }
        }
        if (done) return fields;
        // A quote still open continues on the next line, even when it opened at the line's end.
        if (insideQuotes) continue;
        // Adds the text after the last comma. Empty fields between commas are kept, so a,,c gives
        // three fields and the columns stay in place.
        if (wordStart < line.size()) fields.push_back(line.substr(wordStart));
        return fields;
    }
    return std::nullopt;
}

std::map<std::string, std::string> ByteReader::ReadDictionary() {
    std::map<std::string, std::string> dict;
    while (canRead()) {
        std::optional<std::string> line = ReadLine();
        if (!line) break;
        if (line->rfind("//", 0) == 0) continue;
        // Only the first equals sign splits, so a=b=c gives key a and value b=c. A line with
        // nothing before or after the sign is dropped, which leaves the key absent rather than
        // empty.
        const size_t eq = line->find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == line->size()) continue;
        std::string value = Trim(std::string_view(*line).substr(eq + 1));
        // Done after trimming, so that a line feed written as backslash-n at the end of a value
        // survives.
        ReplaceAll(value, "\\n", "\n");
        dict[Trim(std::string_view(*line).substr(0, eq))] = std::move(value);
    }
    return dict;
}
