#pragma once
// GUITouch: the marker a panel message handler leaves on each widget object it wires: `msgHandler`
// names the handler whose relays the object's event listener calls (none once unwired, and none
// when that handler was destroyed). The marker outlives the unwiring.
//
// The toolkit's event listener holds one callback per event. The first wiring of an object puts a
// forwarder on each of the listener's events that a handler hears (keeping whatever callback was
// there, which runs first); a forwarder calls the handler the marker names at that moment. Wiring
// and unwiring then only change the marker, so an object is wired to at most one handler, once.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class GUIMsgHandler;
class UIEventListener;

class GUITouch : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GUITouch, VornicEngine::MonoBehaviour, "GUITouch")
    COMPONENT_COPY(GUITouch)
public:
    GUITouch();
    GUITouch(const GUITouch& other);
    ~GUITouch() override;

    // The handler wired to this object; null when none or destroyed.
    GUIMsgHandler* msgHandler() const;
    void SetmsgHandler(GUIMsgHandler* handler);
    // The handler that hears the hover events: the one wired while the input camera used the
    // mouse (hover is wired only then, and unwired only then).
    GUIMsgHandler* hoverHandler() const;
    void SethoverHandler(GUIMsgHandler* handler);

    // Puts the forwarders on the object's listener, once per listener.
    void Forward(UIEventListener* listener);

    // The live handler wired to an object, or null.
    static GUIMsgHandler* HandlerOf(VornicEngine::GameObject* go);
    static GUIMsgHandler* HoverHandlerOf(VornicEngine::GameObject* go);

private:
    // The handlers are held so that a destroyed one is still there to be asked whether it lives.
    VornicEngine::NotCopied<Ref<GUIMsgHandler>> m_msgHandler;
    VornicEngine::NotCopied<Ref<GUIMsgHandler>> m_hoverHandler;
    VornicEngine::NotCopied<Ref<UIEventListener>> m_forwarded;
};
