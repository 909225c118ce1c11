/*
 * Connects the event lists of the controls on one object to relay events that others subscribe to.
 * Awake looks up each kind of control, puts a forwarding method on its list and keeps a reference;
 * when the control reports, that method raises the matching relay event. OnDestroy walks the kept
 * references to undo this, so an Add in Awake needs a Remove there with the same list and method.
 * The spring panel differs: it has one handler slot instead of a list, and its handler captures
 * nothing.
 */
#include "ui/GUIKeyInputDeliver.h"

SYSTEM_TYPE_CREATABLE(GUIKeyInputDeliver);

using Callback = EventDelegate::Callback;
using VornicEngine::IsAlive;

void GUIKeyInputDeliver::Awake() {
    VornicEngine::GameObject* go = gameObject();
    // The kinds are looked up independently of each other, so an object with an input and a tween
    // is registered on both. A kind that is absent leaves its reference empty, and OnDestroy then
    // skips it.
    if (auto* input = go->GetComponent<UIInput>()) {
        mInput = Ref<UIInput>(input);
        EventDelegate::Add(&input->onSubmit.get(), Callback::Of<&GUIKeyInputDeliver::OnSubmit>(this));
        EventDelegate::Add(&input->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnChange>(this));
    }
    if (auto* toggle = go->GetComponent<UIToggle>()) {
        m_toggle = Ref<UIToggle>(toggle);
        EventDelegate::Add(&toggle->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnToggle>(this));
    }
    if (auto* toggle = go->GetComponent<UIToggleEx>()) {
        m_toggleEx = Ref<UIToggleEx>(toggle);
        EventDelegate::Add(&toggle->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnToggleEx>(this));
    }
    if (auto* bar = go->GetComponent<UIProgressBar>()) {
        m_bar = Ref<UIProgressBar>(bar);
        EventDelegate::Add(&bar->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnProgressBar>(this));
    }
    if (auto* popup = go->GetComponent<UIPopupList>()) {
        m_popup = Ref<UIPopupList>(popup);
        EventDelegate::Add(&popup->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnPopupList>(this));
    }
    if (auto* spring = go->GetComponent<SpringPanel>()) {
        // The spring's one report handler is replaced. It finds the relay on the reporting spring's
        // object when it runs, so it never reaches a relay that is gone.
        m_spring = Ref<SpringPanel>(spring);
        spring->onFinishedEx = [](int32_t type, const VornicEngine::Vector3& pos) {
            SpringPanel* reporting = SpringPanel::current;
            // The report does not carry its panel, so SpringPanel::current has to be set while the
            // handler runs; without it the report is ignored.
            if (!IsAlive(reporting)) return;
            auto* relay = reporting->gameObject()->GetComponent<GUIKeyInputDeliver>();
            if (IsAlive(relay)) relay->OnSpringPanel(type, pos);
        };
    }
    // One object may carry several tweens, for example a fade and a move, so they are all
    // registered and kept in a list.
    for (UITweener* tween : go->GetComponents<UITweener>()) {
        m_tweens.get().emplace_back(tween);
        EventDelegate::Add(&tween->onFinished.get(), Callback::Of<&GUIKeyInputDeliver::OnTweenerFinish>(this));
    }
    if (auto* play = go->GetComponent<UIPlayTween>()) {
        m_playTween = Ref<UIPlayTween>(play);
        EventDelegate::Add(&play->onFinished.get(), Callback::Of<&GUIKeyInputDeliver::OnPlayTweenFinish>(this));
    }
}

void GUIKeyInputDeliver::OnDestroy() {
    // The controls' lists hold this relay by address: take the entries off those that still exist.
    if (UIInput* input = mInput.get().Get(); IsAlive(input)) {
        // The callback is built anew from the same method and object that Awake used; that pair is
        // what identifies the entry to take off.
        EventDelegate::Remove(&input->onSubmit.get(), Callback::Of<&GUIKeyInputDeliver::OnSubmit>(this));
        EventDelegate::Remove(&input->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnChange>(this));
    }
    if (UIToggle* toggle = m_toggle.get().Get(); IsAlive(toggle)) {
        EventDelegate::Remove(&toggle->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnToggle>(this));
    }
    if (UIToggleEx* toggle = m_toggleEx.get().Get(); IsAlive(toggle)) {
        EventDelegate::Remove(&toggle->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnToggleEx>(this));
    }
    if (UIProgressBar* bar = m_bar.get().Get(); IsAlive(bar)) {
        EventDelegate::Remove(&bar->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnProgressBar>(this));
    }
    if (UIPopupList* popup = m_popup.get().Get(); IsAlive(popup)) {
        EventDelegate::Remove(&popup->onChange.get(), Callback::Of<&GUIKeyInputDeliver::OnPopupList>(this));
    }
    for (const Ref<UITweener>& tween : m_tweens.get()) {
        // Tweens can be destroyed one by one, so each is tested on its own.
        if (IsAlive(tween)) {
            EventDelegate::Remove(&tween->onFinished.get(), Callback::Of<&GUIKeyInputDeliver::OnTweenerFinish>(this));
        }
    }
    if (UIPlayTween* play = m_playTween.get().Get(); IsAlive(play)) {
        EventDelegate::Remove(&play->onFinished.get(), Callback::Of<&GUIKeyInputDeliver::OnPlayTweenFinish>(this));
    }
}

// The kept input is passed, so the event names the right input even when this is called outside
// the input's own report.
void GUIKeyInputDeliver::OnSubmit() { OnSubmitHandle.get().Raise(mInput.get().Get()); }
void GUIKeyInputDeliver::OnChange() { OnChangeHandle.get().Raise(mInput.get().Get()); }
// UIToggle::current names the control while it reports. Called at another time, this passes on
// whatever is there, possibly null, which GUIMsgHandler then drops with a warning.
void GUIKeyInputDeliver::OnToggle() { OnToggleHandle.get().Raise(UIToggle::current); }
void GUIKeyInputDeliver::OnToggleEx() { OnToggleExHandle.get().Raise(UIToggleEx::current); }
// Outside the bar's own change (a script moved this entry into a button's click list) the entry
// reports the bar it was made for.
void GUIKeyInputDeliver::OnProgressBar() {
    OnProgressBarHandle.get().Raise(UIProgressBar::current != nullptr ? UIProgressBar::current : m_bar.get().Get());
}
void GUIKeyInputDeliver::OnPopupList() { OnPopupListHandle.get().Raise(UIPopupList::current); }
void GUIKeyInputDeliver::OnSpringPanel(int32_t type, const VornicEngine::Vector3& pos) {
    OnSpringPanelHandle.get().Raise(SpringPanel::current, type, pos);
}
// With several tweens on the object, UITweener::current is what tells the subscriber which one has
// finished.
void GUIKeyInputDeliver::OnTweenerFinish() { OnTweenerHandle.get().Raise(UITweener::current); }
void GUIKeyInputDeliver::OnPlayTweenFinish() { OnPlayTweenHandle.get().Raise(UIPlayTween::current); }
