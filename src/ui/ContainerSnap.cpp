/*
 * Looks up the widget and UI root once, then measures the container for each fitting step, so a
 * snap gets either a widget with a usable rectangle or null.
 */
#include "ui/ContainerSnap.h"

#include "engine/core/InstantiateMap.h"
#include "ui/toolkit/core/FeskTools.h"

UIWidget* ContainerSnap::Prepare(SnapRect& rect) {
    // The flag is set even when the search finds nothing, so a widget added later is not picked
    // up.
    if (!mInitDone) {
        mInitDone = true;
        mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
        mSelfWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    }
    if (!VornicEngine::IsAlive(mSelfWidget)) return nullptr;
    rect = SnapContainer::Measure(container.Get(), mRoot.get().Get());
    // A rectangle with neither width nor height leaves the widget as it is.
    if (!rect.found || (!(rect.width() > 0.0f) && !(rect.height() > 0.0f))) return nullptr;
    return mSelfWidget.get().Get();
}

void ContainerSnap::RemapReferences(const VornicEngine::InstantiateMap& map) { container = map.Map(container); }
