/*
 * Builds the shader name list once, on the first call, and adds to the registry whichever names a
 * lookup does not find.
 */
#include "app/startup/ShippedShaders.h"

#include "engine/render/Shader.h"

const std::vector<std::string>& ShippedShaders::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* base :
             {"Unlit/Transparent Colored", "Unlit/Text", "Unlit/Premultiplied Colored", "Unlit/Transparent Packed"}) {
            all.emplace_back(base);
            // Four bases with four hidden variants each give 20 names; "Unlit/Text" yields
            // "Hidden/Unlit/Text 1" among others.
            for (const char* variant : {" 1", " 2", " 3", " (TextureClip)"}) {
                all.push_back(std::string("Hidden/") + base + variant);
            }
        }
        return all;
    }();
    return names;
}

void ShippedShaders::Register() {
    for (const std::string& name : Names()) {
        if (VornicEngine::Shader::Find(name) == nullptr) VornicEngine::Shader::Add(name);
    }
}
