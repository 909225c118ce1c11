#pragma once
// Links a test plants at a name the client writes, to show that the client never writes through one:
// a hard link (another name leads to the file) and a symbolic link, and a symbolic link to nothing.

#include <filesystem>

struct PlantedLink {
    const char* name;
    void (*plant)(const std::filesystem::path& target, const std::filesystem::path& at);
};

inline const PlantedLink kPlantedLinks[] = {
    {"hard link", [](const std::filesystem::path& target,
                     const std::filesystem::path& at) { std::filesystem::create_hard_link(target, at); }},
    {"symbolic link", [](const std::filesystem::path& target,
                         const std::filesystem::path& at) { std::filesystem::create_symlink(target, at); }},
};

// A symbolic link whose target is removed first.
inline const PlantedLink kDanglingLink = {"dangling link",
                                          [](const std::filesystem::path& target, const std::filesystem::path& at) {
                                              std::filesystem::remove(target);
                                              std::filesystem::create_symlink(target, at);
                                          }};
