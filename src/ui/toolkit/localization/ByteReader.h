#pragma once
// ByteReader: reads the two localization text formats from UTF-8 bytes. Lines end at a line feed
// or a carriage return (a carriage return and line feed pair is one end); control bytes before a
// line are skipped, so empty lines are ignored. ReadCSV returns the fields of the next record of a
// comma-separated table: a field that starts with a double quote runs to the next lone quote
// (commas and line breaks inside belong to it, a doubled quote stands for one), backslash-n in
// every line becomes a line feed, and a comma that ends the record adds no empty field.
// ReadDictionary reads key=value lines ("//" comments, trimmed key and value, backslash-n in the
// value, later lines win).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes);

    bool canRead() const { return m_offset < m_bytes.size(); }
    // The next line without its end; none at the end of the bytes.
    std::optional<std::string> ReadLine(bool skipEmptyLines = true);
    // The fields of the next record; none at the end of the bytes (also inside an unclosed quote).
    std::optional<std::vector<std::string>> ReadCSV();
    std::map<std::string, std::string> ReadDictionary();

private:
    std::string_view m_bytes;
    size_t m_offset = 0;
};
