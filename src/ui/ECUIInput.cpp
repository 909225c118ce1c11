/*
 * Wraps a text input for callers that use UTF-8 while the input itself holds UTF-16, and switches
 * a background object with the input's selected state. Input and background are checked at each
 * use, so either may be missing or destroyed.
 */
#include "ui/ECUIInput.h"

#include "engine/core/InstantiateMap.h"
#include "system/Text/Utf.h"

SYSTEM_TYPE_CREATABLE(ECUIInput);

using VornicEngine::IsAlive;

void ECUIInput::Awake() {
    UIInput* input = gameObject()->GetComponent<UIInput>();
    if (input == nullptr) input = gameObject()->AddComponent<UIInput>();
    current = Ref<UIInput>(input);
}

std::string ECUIInput::value() const {
    UIInput* input = current.get().Get();
    return IsAlive(input) ? System::Text::Utf::ToUtf8(input->value()) : std::string();
}

void ECUIInput::Setvalue(const std::string& text) {
    UIInput* input = current.get().Get();
    if (IsAlive(input)) input->Setvalue(System::Text::Utf::ToUtf16(text));
}

void ECUIInput::ShowBackground(bool show) {
    if (IsAlive(BackGroundTarget)) BackGroundTarget->SetActive(show);
}

void ECUIInput::Start() { ShowBackground(false); }

void ECUIInput::Update() {
    UIInput* input = current.get().Get();
    // A missing or destroyed input counts as not selected, so the background is hidden instead of
    // staying as it was.
    ShowBackground(IsAlive(input) && input->isSelected());
}

void ECUIInput::OnDisable() { ShowBackground(false); }

void ECUIInput::RemapReferences(const VornicEngine::InstantiateMap& map) {
    BackGroundTarget = map.Map(BackGroundTarget);
}
