/*
 * Runs the clocks of six cutscene kinds and lists the keys each passes to the scripts. Every
 * OnUpdate calls the base update first, then moves its own clock by the frame time and calls
 * OnFinish when it runs out. The pause, the head display and the animation keep the clock in a
 * private field that OnStart sets, so their settings stay untouched; the effect, the scale and the
 * screen text count down the setting itself, which therefore shrinks while they run.
 */
#include "content/drama/CGLuaEventTimed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/animation/TweenPackage.h"
#include "system/Exception.h"

using namespace CutsceneData;
using LuaInterface::LuaDLL;
using VornicEngine::Time;

SYSTEM_TYPE_CREATABLE(CGLuaEventContinue);
SYSTEM_TYPE_CREATABLE(CGLuaEventHeadDisplay);
SYSTEM_TYPE_CREATABLE(CGLuaEventPlayAni);
SYSTEM_TYPE_CREATABLE(CGLuaEventPlayFx);
SYSTEM_TYPE_CREATABLE(CGLuaEventScale);
SYSTEM_TYPE_CREATABLE(CGLuaEventShowText);

namespace {

using Continue = CGLuaEventContinue;
constexpr Key<Continue> kContinueKeys[] = {
    {"action", &Number<&Continue::action>},
    {"continueTime", &Number<&Continue::continueTime>},
};

using Head = CGLuaEventHeadDisplay;
// The scripts receive a word and not the number. SPEAK and any value outside the enumeration both
// fall to the default, "speak".
bool PushHeadDisplayType(lua_State* L, const Head& head) {
    switch (head.displayType) {
        case Head::DISPLAY_TYPE::THINK:
            LuaDLL::lua_pushstring(L, "think");
            break;
        case Head::DISPLAY_TYPE::SHOUT:
            LuaDLL::lua_pushstring(L, "shout");
            break;
        case Head::DISPLAY_TYPE::NAME:
            LuaDLL::lua_pushstring(L, "name");
            break;
        default:
            LuaDLL::lua_pushstring(L, "speak");
            break;
    }
    return true;
}
constexpr Key<Head> kHeadKeys[] = {
    {"isHide", &Boolean<&Head::isHide>},    {"textID", &Number<&Head::textID>},
    {"duration", &Number<&Head::duration>}, {"targetID", &String<&Head::targetID>},
    {"displayType", &PushHeadDisplayType},
};

using Ani = CGLuaEventPlayAni;
// Key names and field names differ here: "animation" reads animationName, "starttime" reads start
// and "endtime" reads end. The scripts see only the key, so renaming a field leaves them
// unaffected but renaming a key does not.
constexpr Key<Ani> kAniKeys[] = {
    {"id", &String<&Ani::id>},
    {"extraAni", &Boolean<&Ani::extraAniClip>},
    {"adjustByHostProfAndSex", &Boolean<&Ani::adjustByHostProfAndSex>},
    {"resourceID", &Number<&Ani::resourceID>},
    {"animation", &String<&Ani::animationName>},
    {"loop", &Number<&Ani::loop>},
    {"speed", &Number<&Ani::speed>},
    {"starttime", &Number<&Ani::start>},
    {"endtime", &Number<&Ani::end>},
};

using Fx = CGLuaEventPlayFx;
constexpr Key<Fx> kFxKeys[] = {
    {"id", &String<&Fx::id>},
    {"resourceID", &Number<&Fx::resourceID>},
    {"time", &Number<&Fx::duration>},
};

using ScaleKind = CGLuaEventScale;
constexpr Key<ScaleKind> kScaleKeys[] = {
    {"id", &String<&ScaleKind::id>},
    {"time", &Number<&ScaleKind::time>},
    {"scale", &Number<&ScaleKind::scale>},
};

using Text = CGLuaEventShowText;
constexpr Key<Text> kTextKeys[] = {{"time", &Number<&Text::time>}, {"resourceID", &Number<&Text::resourceID>}};

// The countdown the head display, the animation and the scale share: lowered while above 0; true
// once it is at most 0 (at once for a countdown that starts at 0).
bool CountDown(float& left) {
    if (left > 0.0f) left -= Time::deltaTime();
    return left <= 0.0f;
}

}  // namespace

void CGLuaEventContinue::PushDataToLua(lua_State* L) { PushKeys(L, *this, kContinueKeys); }
void CGLuaEventHeadDisplay::PushDataToLua(lua_State* L) { PushKeys(L, *this, kHeadKeys); }
void CGLuaEventPlayAni::PushDataToLua(lua_State* L) { PushKeys(L, *this, kAniKeys); }
void CGLuaEventPlayFx::PushDataToLua(lua_State* L) { PushKeys(L, *this, kFxKeys); }
void CGLuaEventScale::PushDataToLua(lua_State* L) { PushKeys(L, *this, kScaleKeys); }
void CGLuaEventShowText::PushDataToLua(lua_State* L) { PushKeys(L, *this, kTextKeys); }

void CGLuaEventContinue::OnStart() {
    // Cleared before the base start, so that a second start counts from zero.
    m_elapsed = 0.0f;
    CGLuaEvent::OnStart();
}

void CGLuaEventContinue::OnUpdate() {
    CGLuaEvent::OnUpdate();
    m_elapsed += Time::deltaTime();
    if (continueTime <= m_elapsed) OnFinish();
}

void CGLuaEventHeadDisplay::OnStart() {
    m_countdown = duration;
    CGLuaEvent::OnStart();
}

void CGLuaEventHeadDisplay::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (CountDown(m_countdown)) OnFinish();
}

void CGLuaEventPlayAni::OnStart() {
    // Set before the base start, so a SetEndTime call made by the scripts during that start
    // replaces the 10 seconds instead of being overwritten.
    m_endTime = 10.0f;
    CGLuaEvent::OnStart();
}

void CGLuaEventPlayAni::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (CountDown(m_endTime)) OnFinish();
}

// On every finish, even a repeated one, while the table is held (it stays held).
void CGLuaEventPlayAni::OnFinish() {
    CGLuaEvent::OnFinish();
    CallWithDataTable("DramaEvent_Release");
}

void CGLuaEventPlayFx::OnUpdate() {
    CGLuaEvent::OnUpdate();
    // Only the update that crosses 0 calls OnFinish; later ones find the duration at or below 0
    // and skip. From 0.03 with frames of 0.02 it goes to 0.01, then to -0.01 and finishes.
    if (duration > 0.0f) {
        duration -= Time::deltaTime();
        if (duration <= 0.0f) OnFinish();
    }
}

void CGLuaEventScale::Scale(VornicEngine::GameObject* object, float scale, float time) {
    VornicEngine::TweenPackage::ScaleTo(object, {scale, scale, scale}, time);
}

void CGLuaEventScale::OnStart() {
    if (id.empty()) {
        // Calls WEvent's start directly and so passes over CGLuaEvent's, which is the one that
        // reaches the scripts. It has to come before the throw, which leaves the method.
        WEvent::OnStart();
        throw System::InvalidOperationException("not set EventScale id," + gameObject()->name());
    }
    CGLuaEvent::OnStart();
}

void CGLuaEventScale::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (CountDown(time)) OnFinish();
}

void CGLuaEventShowText::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (time > 0.0f) {
        time -= Time::deltaTime();
        if (time <= 0.0f) OnFinish();
    }
}

// On the first finish only, while the table is held (it stays held).
void CGLuaEventShowText::OnFinish() {
    // Read before the base finish, which may change it; reading it afterwards could hide the first
    // finish and drop the release call.
    const bool already = IsFinish();
    CGLuaEvent::OnFinish();
    if (!already) CallWithDataTable("DramaEvent_Release");
}
