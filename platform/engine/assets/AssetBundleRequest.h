/*
 * Wraps a load function as the work of a FrameOperation and stores the list it returns. The
 * getters hold that list back until isDone(), so callers see all of the result or none of it.
 */
#pragma once
// VornicEngine::AssetBundleRequest: an asset load from a bundle that completes in a later frame.
#include <functional>
#include <vector>

#include "engine/core/FrameOperation.h"
#include "engine/core/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class AssetBundleRequest : public FrameOperation {
    SYSTEM_TYPE(AssetBundleRequest, FrameOperation, "VornicEngine.AssetBundleRequest")
public:
    explicit AssetBundleRequest(std::function<std::vector<Ref<VornicEngine::Object>>()> load) {
        SetWork([this, load = std::move(load)] { m_allAssets = load(); });
    }
    // Empty until done.
    const std::vector<Ref<VornicEngine::Object>>& allAssets() const {
        // The function returns a reference, so the empty answer must outlive the call.
        static const std::vector<Ref<VornicEngine::Object>> none;
        return isDone() ? m_allAssets : none;
    }
    Ref<VornicEngine::Object> asset() const {
        return allAssets().empty() ? Ref<VornicEngine::Object>() : allAssets().front();
    }

private:
    std::vector<Ref<VornicEngine::Object>> m_allAssets;
};

}  // namespace VornicEngine
