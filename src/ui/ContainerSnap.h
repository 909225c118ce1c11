#pragma once
// ContainerSnap: what the two snaps share: the container, and the own widget and UI root found at
// the first fitting step.

#include "engine/core/GameObject.h"
#include "ui/ScreenFitBehaviour.h"
#include "ui/SnapContainer.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

class ContainerSnap : public ScreenFitBehaviour {
public:
    Ref<VornicEngine::GameObject> container;

    // The fitting step; scripts may call it directly.
    virtual void Reposition() = 0;
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Step() override { Reposition(); }
    // The own widget (found the first time), or null; with it, the container rectangle.
    UIWidget* Prepare(SnapRect& rect);

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mSelfWidget;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    VornicEngine::NotCopied<bool> mInitDone = false;
};
