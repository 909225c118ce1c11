#pragma once
// ShippedShaders: the shaders the game's build includes, registered with the engine's shader
// registry at start-up so `Shader::Find` answers them as the player would: the UI toolkit's
// colored, text, premultiplied and packed-font shaders with their clipped variants (one to three
// soft-clip regions, the texture mask).

#include <string>
#include <vector>

class ShippedShaders {
public:
    static const std::vector<std::string>& Names();
    // Adds every name the registry does not hold yet.
    static void Register();
};
