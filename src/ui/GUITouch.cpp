/*
 * Carries the events of a widget's listener to the panel handler named on the widget. Forward
 * wraps the listener's callbacks, and each wrapper looks the handler up again when its event
 * fires, so changing the handler through the setters takes effect at the next event. Hover uses
 * its own handler field and lookup, the other events the main one. A link click arrives as the
 * message "onLinkClicked" and goes through the main lookup as well. While
 * GUIMsgHandler::useGlobalNotify is set both lookups return null and nothing is delivered from
 * here.
 */
#include "ui/GUITouch.h"

#include <utility>

#include "ui/GUIMsgHandler.h"
#include "ui/toolkit/events/UIEventListener.h"

SYSTEM_TYPE_CREATABLE(GUITouch);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::KeyCode;
using VornicEngine::Vector2;

GUITouch::GUITouch() { RegisterMessage<&GUITouch::OnLinkClicked>("onLinkClicked"); }
GUITouch::GUITouch(const GUITouch& other) = default;
GUITouch::~GUITouch() = default;

GUIMsgHandler* GUITouch::msgHandler() const {
    GUIMsgHandler* h = m_msgHandler.get().Get();
    return IsAlive(h) ? h : nullptr;
}
void GUITouch::SetmsgHandler(GUIMsgHandler* handler) { m_msgHandler = Ref<GUIMsgHandler>(handler); }

GUIMsgHandler* GUITouch::hoverHandler() const {
    GUIMsgHandler* h = m_hoverHandler.get().Get();
    return IsAlive(h) ? h : nullptr;
}
void GUITouch::SethoverHandler(GUIMsgHandler* handler) { m_hoverHandler = Ref<GUIMsgHandler>(handler); }

GUIMsgHandler* GUITouch::HandlerOf(GameObject* go) {
    if (GUIMsgHandler::useGlobalNotify || !IsAlive(go)) return nullptr;
    auto* marker = go->GetComponent<GUITouch>();
    return IsAlive(marker) ? marker->msgHandler() : nullptr;
}

GUIMsgHandler* GUITouch::HoverHandlerOf(GameObject* go) {
    if (GUIMsgHandler::useGlobalNotify || !IsAlive(go)) return nullptr;
    auto* marker = go->GetComponent<GUITouch>();
    return IsAlive(marker) ? marker->hoverHandler() : nullptr;
}

void GUITouch::OnLinkClicked(System::Object* clicked) {
    GUIMsgHandler* handler = HandlerOf(gameObject());
    auto* link = System::As<GameObject>(clicked);
    // A message argument that is not a live GameObject is dropped, as is a click on an object with
    // no handler.
    if (handler == nullptr || !IsAlive(link)) return;
    const Ref<GUIMsgHandler> keep(handler);
    handler->OnClickHandle(link);
}

namespace {

// Replaces the listener's callback by one that runs the earlier callback, then the delivery
// operation of the handler wired to the object at that moment. The handler is held while it runs
// (a script may destroy it).
template <auto Handle, auto Lookup = &GUITouch::HandlerOf, typename Delegate, typename... Args>
void Chain(Delegate& slot, void (*)(Args...)) {
    // The earlier callback moves into the new closure, so chaining one slot twice would nest two
    // forwarders and deliver each event twice; the test at the top of Forward guards against that.
    auto before = slot.get();
    slot = [before = std::move(before)](GameObject* go, Args... args) {
        if (before) before(go, args...);
        // The lookup comes after the earlier callback, so if that callback rewired the object or
        // destroyed the handler, the new state counts.
        if (GUIMsgHandler* handler = Lookup(go)) {
            const Ref<GUIMsgHandler> keep(handler);
            (handler->*Handle)(go, args...);
        }
    };
}

}  // namespace

void GUITouch::Forward(UIEventListener* listener) {
    if (listener == nullptr || m_forwarded.get().Get() == listener) return;
    m_forwarded = Ref<UIEventListener>(listener);
    using H = GUIMsgHandler;
    // The null function pointers are not called; their type only tells Chain which arguments the
    // event passes besides the object.
    Chain<&H::OnClickHandle>(listener->onClick, static_cast<void (*)()>(nullptr));
    Chain<&H::OnDoubleClickHandle>(listener->onDoubleClick, static_cast<void (*)()>(nullptr));
    Chain<&H::OnPressHandle>(listener->onPress, static_cast<void (*)(bool)>(nullptr));
    Chain<&H::OnKeyHandle>(listener->onKey, static_cast<void (*)(KeyCode)>(nullptr));
    Chain<&H::OnDragStartHandle>(listener->onDragStart, static_cast<void (*)()>(nullptr));
    Chain<&H::OnDragHandle>(listener->onDrag, static_cast<void (*)(const Vector2&)>(nullptr));
    Chain<&H::OnDragOverHandle>(listener->onDragOver, static_cast<void (*)(GameObject*)>(nullptr));
    Chain<&H::OnDragOutHandle>(listener->onDragOut, static_cast<void (*)(GameObject*)>(nullptr));
    Chain<&H::OnDragEndHandle>(listener->onDragEnd, static_cast<void (*)()>(nullptr));
    Chain<&H::OnLongPressHandle>(listener->onLongPress, static_cast<void (*)(bool)>(nullptr));
    Chain<&H::ScrollViewOnDragStartedHandle>(listener->OnScrollViewOnDragStarted, static_cast<void (*)(bool)>(nullptr));
    Chain<&H::ScrollViewOnDragFinishedHandle>(listener->OnScrollViewOnDragFinished,
                                              static_cast<void (*)(bool)>(nullptr));
    Chain<&H::OnHoverHandle, &GUITouch::HoverHandlerOf>(listener->onHover, static_cast<void (*)(bool)>(nullptr));
}
