/*
 * Picks one server address and words the log line for it. Choose passes a list that arrived to
 * FirstServer, which returns an address or writes its reason into `why`. That reason ends up in
 * the fallback's log line, beside the configured address used instead.
 */
#include "app/startup/GameServerChoice.h"

#include <pugixml.hpp>

#include <charconv>

namespace {

struct Listed {
    std::string ip;
    int32_t port = 0;
};

// The first usable entry of the list (a preview server only when there is no other), or why none is.
std::optional<Listed> FirstServer(const std::string& list, std::string& why) {
    pugi::xml_document document;
    if (!document.load_string(list.c_str())) {
        why = "the directory server's list cannot be read";
        return std::nullopt;
    }
    std::optional<Listed> preview;
    // Entries sit two levels down (root, group, entry), so an address placed directly under the
    // root is taken for a group and not for a server.
    for (const pugi::xml_node group : document.document_element().children()) {
        for (const pugi::xml_node entry : group.children()) {
            if (entry.type() != pugi::node_element) continue;
            const std::string address = entry.attribute("address").value();
            const std::string portText = entry.attribute("port").value();
            int32_t port = 0;
            const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
            // The whole text must be a number from 1 to 65535: "8080x" parses as 8080 but stops
            // before the x, so it is skipped, and so is "70000".
            if (address.empty() || error != std::errc() || end != portText.data() + portText.size() || port <= 0 ||
                port > 65535) {
                continue;
            }
            if (std::string(entry.attribute("preview").value()) != "true") return Listed{address, port};
            // The walk goes on after a preview entry, because an ordinary server further down
            // still wins.
            if (!preview) preview = Listed{address, port};
        }
    }
    if (!preview) why = "the directory server's list names no usable server";
    return preview;
}

}  // namespace

GameServerChoice GameServerChoice::Choose(const std::optional<std::string>& serverList, const std::string& configIP,
                                          int32_t configPort, const std::string& configSource) {
    std::string why = "no list from the directory server";
    if (serverList) {
        if (const std::optional<Listed> listed = FirstServer(*serverList, why)) {
            return {listed->ip, listed->port,
                    "# Game server address " + listed->ip + ":" + std::to_string(listed->port) +
                        " from the directory server's list"};
        }
    }
    // The port is returned even with an empty ip, so a caller tells "none configured" by the ip
    // alone.
    if (configIP.empty()) return {configIP, configPort, "# Game server address: none configured (" + why + ")"};
    return {configIP, configPort,
            "# Game server address " + configIP + ":" + std::to_string(configPort) + " from the demo configuration (" +
                configSource + "): " + why};
}
