#include "update/ResourceUpdateStages.h"

#include <atomic>

#include "engine/core/Debug.h"

namespace {

class NoResourceStages final : public ResourceUpdateStages {
public:
    VornicEngine::Routine UpdateCoroutine(UIPanelUpdate* /*updatePanel*/, bool /*bSkipResourceUpdate*/,
                                          Ref<VornicEngine::ReturnTuple<bool>> result) override {
        VornicEngine::Debug::LogWarning(
            "resource update: no patcher stages are installed; the resources stay as they are");
        // A caller may pass no result, so it is tested before the failure is stored.
        if (result) result->Set(false);
        co_return;
    }
    bool SilentUpdate() override { return false; }
};

NoResourceStages s_none;
std::atomic<ResourceUpdateStages*> s_stages{nullptr};

}  // namespace

ResourceUpdateStages& ResourceUpdateStages::Current() {
    ResourceUpdateStages* stages = s_stages.load();
    return stages != nullptr ? *stages : s_none;
}

void ResourceUpdateStages::Install(ResourceUpdateStages* stages) { s_stages.store(stages); }
