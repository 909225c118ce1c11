#pragma once
// The cutscene kinds that also time themselves: a pause, a text above a head, an animation, an
// effect, a scale and a text on screen. Each counts down while running and finishes when its time is
// up (the scripts may finish it earlier). The animation and the screen text also call
// "DramaEvent_Release" when they finish, keeping their table for the drama's own release.
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/core/NotCopied.h"

class CGLuaEventContinue : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventContinue, CGLuaEvent)
public:
    int32_t action = 0;
    float continueTime = 0.0f;
    void OnStart() override;
    void OnUpdate() override;

private:
    VornicEngine::NotCopied<float> m_elapsed{0.0f};
};

class CGLuaEventHeadDisplay : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventHeadDisplay, CGLuaEvent)
public:
    enum class DISPLAY_TYPE : int32_t { SPEAK = 1, THINK = 2, SHOUT = 3, NAME = 4 };
    bool isHide = false;
    int32_t textID = 0;
    float duration = 0.0f;
    std::string targetID;
    DISPLAY_TYPE displayType = DISPLAY_TYPE::SPEAK;
    void OnStart() override;
    void OnUpdate() override;

private:
    VornicEngine::NotCopied<float> m_countdown{0.0f};
};

class CGLuaEventPlayAni : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventPlayAni, CGLuaEvent)
public:
    enum class ANIMATIONMODE : int32_t { ONCE = 1, LOOP = 2 };
    std::string id;
    bool extraAniClip = false;
    bool adjustByHostProfAndSex = false;
    int32_t resourceID = 0;
    std::string animationName;
    ANIMATIONMODE loop = ANIMATIONMODE::ONCE;
    float speed = 1.0f;
    float start = 0.0f;
    float end = 1.0f;

    // Script-facing: the countdown to the finish, in seconds (10 when the event starts).
    void SetEndTime(float seconds) { m_endTime = seconds; }
    void OnStart() override;
    void OnUpdate() override;
    void OnFinish() override;

private:
    VornicEngine::NotCopied<float> m_endTime{0.0f};
};

class CGLuaEventPlayFx : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventPlayFx, CGLuaEvent)
public:
    std::string id;
    int32_t resourceID = 0;
    // Seconds left; 0 or less never finishes by itself.
    float duration = -1.0f;
    void OnUpdate() override;
};

class CGLuaEventScale : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventScale, CGLuaEvent)
public:
    std::string id;
    float time = 1.0f;
    float scale = 1.0f;

    // Script-facing: the tween package scales the object to (scale, scale, scale) over `time` seconds.
    static void Scale(VornicEngine::GameObject* object, float scale, float time);
    // Without an id it raises "not set EventScale id," with its object's name, calls no script, and
    // still counts its time down.
    void OnStart() override;
    void OnUpdate() override;
};

class CGLuaEventShowText : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventShowText, CGLuaEvent)
public:
    float time = 3.0f;
    int32_t resourceID = 0;
    void OnUpdate() override;
    void OnFinish() override;
};
