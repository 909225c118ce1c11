#pragma once
// ResourceUpdateStages: the seam between the update routine and the resource patcher's stages. The
// routine's last step runs UpdateCoroutine of the installed stages; the update panel asks whether
// the patcher wants a silent update. Until stages are installed, the stand-in patches nothing: it
// logs that the resources were not updated and reports false. Main thread.

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"

class UIPanelUpdate;

class ResourceUpdateStages {
public:
    virtual ~ResourceUpdateStages() = default;

    // Brings the resources up to date (with `bSkipResourceUpdate`, only the first stage); `result`
    // reads whether the last stage run ended well.
    virtual VornicEngine::Routine UpdateCoroutine(UIPanelUpdate* updatePanel, bool bSkipResourceUpdate,
                                                  Ref<VornicEngine::ReturnTuple<bool>> result) = 0;
    // The native patcher asked for an update without progress texts.
    virtual bool SilentUpdate() = 0;

    // The installed stages, else the stand-in.
    static ResourceUpdateStages& Current();
    // Installs `stages` (not owned; null restores the stand-in).
    static void Install(ResourceUpdateStages* stages);
};
