#pragma once
// LocalizationHost: what the localization tables use of the user interface above them: the
// "OnLocalize" broadcast to every UI root and the input camera's current control scheme (for the
// " Mobile" and " Controller" key variants). The toolkit implements it; the start-up installs it
// (Localization::SetHost). Without a host nothing is broadcast and the scheme reads as the mouse.

#include <cstdint>

class LocalizationHost {
public:
    enum class Scheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };

    virtual ~LocalizationHost() = default;
    virtual void Broadcast(const char* message) const = 0;
    virtual Scheme currentScheme() const = 0;
};
