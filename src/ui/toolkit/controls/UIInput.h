#pragma once
// UIInput: the text input field, as far as the toolkit core and the scripts' submit handling
// need it: the selection (`selection`, `isSelected`, the "OnSelect" event), and submitting, which
// announces the named event "UIInputSubmit" through the input camera's global hook and runs the
// `onSubmit` list, and the `onChange` list with "UIInputChange". The field's text editing,
// label, caret and keyboard are not part of it yet.

#include "engine/MonoBehaviour.h"
#include "engine/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"

class UIInput : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIInput, VornicEngine::MonoBehaviour, "UIInput")
    COMPONENT_COPY(UIInput)
public:
    UIInput();

    // Callbacks serve the original: a copy starts with empty lists.
    VornicEngine::NotCopied<EventDelegate::List> onSubmit;
    VornicEngine::NotCopied<EventDelegate::List> onChange;

    // The field whose events are being delivered.
    static inline UIInput* current = nullptr;
    // The selected field.
    static inline UIInput* selection = nullptr;

    bool isSelected() const { return selection == this; }
    // True moves the selection to this field's object; false clears it when this field holds it.
    void SetisSelected(bool value);
    bool selected() const { return isSelected(); }
    void Setselected(bool value) { SetisSelected(value); }
    void RemoveFocus() { SetisSelected(false); }

    // Only for a field on an active object: announces and runs the submit list.
    void Submit();
    // Announces a change and runs the change list.
    void ExecuteOnChange();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnSelect(bool isSelected);

private:
    void OnSelectMessage(System::Object* arg);
    // Moves the input selection: the old object hears "OnSelect"(false), the new one (if any)
    // "OnSelect"(true).
    static void MoveSelection(VornicEngine::GameObject* to);
};
