#pragma once
// CGLuaDrama: the cutscene player. It tells the scripts when the cutscene begins,
// "Drama_Init"(drama, identity) when the component is enabled and has not started, and when it ends,
// "Drama_Finish"(identity, drama) in the first frame its events are all finished (or at Stop). It
// does not release its events: the scripts do, through ReleaseResource.
#include "content/drama/WDrama.h"
#include "engine/core/NotCopied.h"

class CGLuaDrama : public RQK::WDrama {
    SYSTEM_TYPE(CGLuaDrama, RQK::WDrama, "CGLuaDrama")
    COMPONENT_COPY(CGLuaDrama)
public:
    // "Drama_Init" called since the last finish.
    VornicEngine::NotCopied<bool> started{false};
    // Set and read by the scripts only.
    bool isQTEDrama = false;

    // Script-facing.
    bool GetisQTEDrama() const { return isQTEDrama; }
    void SetisQTEDrama(bool qte) { isQTEDrama = qte; }
    // Finishes the drama at once ("Drama_Finish"), unless it has finished already.
    void Stop();
    // Runs the drama again from its started events; "Drama_Init" is not called again.
    void Restart() { RestartDrama(); }

    void OnUpdate() override;

protected:
    void OnEnable() override;

private:
    void FinishDrama();
};
