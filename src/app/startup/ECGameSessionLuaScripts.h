#pragma once
// ECGameSessionLuaScripts: the game session's script calls over the process's one script VM
// (wLua). A global the scripts do not define is skipped; an error inside one is logged by the VM
// call and never reaches the session.
#include "net/game/ECGameSessionScripts.h"

class ECGameSessionLuaScripts final : public ECGameSessionScripts {
public:
    bool HasScriptVM() const override;
    void OnDisConnect(int32_t event) override;
    void OnPrtc_Challenge() override;
    std::optional<bool> OnChallengeCheckVersion(uint32_t version, const VASK::Common::Octets& res_version,
                                                std::string& error) override;
    void OnPrtc_KeyExchange() override;
};
