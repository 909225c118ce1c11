#pragma once
// ECTextItemComponent: sits on a clickable object of chat rich text and hands a click to the chat
// scripts' OnClickHTML with the object and its parameter text.

#include "ui/toolkit/richtext/FeskHtmlComponent.h"

class ECTextItemComponent final : public Kestrane::Fesk::FeskHtmlComponent {
    SYSTEM_TYPE(ECTextItemComponent, Kestrane::Fesk::FeskHtmlComponent, "ECTextItemComponent")
    COMPONENT_COPY(ECTextItemComponent)
public:
    ECTextItemComponent();
    void OnClick();
};

// Marks the click handler (an attribute without members).
struct ECTextItemComponentOnClickAttribute {};
