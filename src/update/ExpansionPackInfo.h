#pragma once
// One expansion pack as the platform configuration lists it: id, name, address and checksum. The
// expansion-pack manager reads the list when it is created.

#include <string>

struct ExpansionPackInfo {
    ExpansionPackInfo() = default;
    ExpansionPackInfo(std::string id_, std::string name_, std::string url_, std::string md5_)
        : id(std::move(id_)), name(std::move(name_)), url(std::move(url_)), md5(std::move(md5_)) {}

    std::string id;
    std::string name;
    std::string url;
    std::string md5;

    friend bool operator==(const ExpansionPackInfo&, const ExpansionPackInfo&) = default;
};
