#pragma once
// UIPopupList: the drop-down list, as far as the toolkit core needs it: which list is open
// (`current`, with its drop-down object `mChild`), whether one is open or still fading out
// (`isOpen`), and the object that opened it (`source`). Building and showing the rows, which
// needs labels and fonts, is not part of it yet.

#include "engine/GameObject.h"
#include "engine/NotCopied.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIPopupList : public UIWidgetContainer {
    SYSTEM_TYPE(UIPopupList, UIWidgetContainer, "UIPopupList")
    COMPONENT_COPY(UIPopupList)
public:
    // The object that opened the list.
    Ref<VornicEngine::GameObject> source;

    // The list that is open (and whose callbacks run), or none.
    static inline UIPopupList* current = nullptr;
    // The open drop-down object, or none.
    static inline Ref<VornicEngine::GameObject> mChild;
    // Unscaled time at which the last closed drop-down has faded out.
    static inline float mFadeOutComplete = 0.0f;

    // A list is open: its drop-down exists or is still fading out.
    static bool isOpen();
    // Closes the open list, if any.
    static void Close();
    // Destroys this list's drop-down when this list is the open one (it fades for 0.1 s).
    void CloseSelf();

protected:
    void OnDisable() override { CloseSelf(); }
    void OnDestroy() override;
};
