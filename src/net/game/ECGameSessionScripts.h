#pragma once
// What the game session asks of the script VM. The start-up code implements it over the one Lua
// state; tests implement it with recording fakes. Every call runs on the main thread. A call never
// raises: errors are logged by the VM call itself.

#include <cstdint>
#include <optional>
#include <string>

#include "net/Octets.h"

class ECGameSessionScripts {
public:
    virtual ~ECGameSessionScripts() = default;

    // Whether the script VM exists.
    virtual bool HasScriptVM() const = 0;
    // The script global "OnDisConnect" with the event number (1 the link broke, 2 the connect failed).
    virtual void OnDisConnect(int32_t event) = 0;
    // The script global "OnPrtc_Challenge", no arguments.
    virtual void OnPrtc_Challenge() = 0;
    // The script global "OnChallengeCheckVersion"(version, res_version), called protected with one
    // result: the result as a boolean, or nothing when the call failed (then `error` holds the
    // error message).
    virtual std::optional<bool> OnChallengeCheckVersion(uint32_t version, const VASK::Common::Octets& res_version,
                                                        std::string& error) = 0;
    // The script global "OnPrtc_KeyExchange", no arguments.
    virtual void OnPrtc_KeyExchange() = 0;
};
