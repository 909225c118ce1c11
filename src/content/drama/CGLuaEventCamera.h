#pragma once
// The cutscene kinds that steer the camera through the scripts: attaching it, its bloom and depth of
// field transitions, a filter, and switching to the cutscene camera. Each only hands its settings on.
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"

class CGLuaEventCameraAttach : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCameraAttach, CGLuaEvent)
public:
    std::string id;
};

class CGLuaEventCameraBloom : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCameraBloom, CGLuaEvent)
public:
    float transitionTime = 0.0f;
    float duration = 0.0f;
    float speed = 0.1f;
    float sunIntensityStart = 0.0f;
    float sunIntensityEnd = 0.0f;
    float bloomIntensityStart = 0.0f;
    float bloomIntensityEnd = 0.0f;
    float bloomThresholdLinearStart = 0.0f;
    float bloomThresholdLinearEnd = 0.0f;
    float bloomSoftKneeStart = 0.0f;
    float bloomSoftKneeEnd = 0.0f;
    float edgeFadeWidthStart = 0.0f;
    float edgeFadeWidthEnd = 0.0f;
};

class CGLuaEventCameraDOF : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCameraDOF, CGLuaEvent)
public:
    float transitionTime = 0.0f;
    float duration = 0.0f;
    float speed = 0.1f;
    float focalPointStart = 0.0f;
    float focalPointEnd = 0.0f;
    float smoothnessStart = 0.0f;
    float smoothnessEnd = 0.0f;
    float foregroundBlurExtrudeStart = 0.0f;
    float foregroundBlurExtrudeEnd = 0.0f;
};

class CGLuaEventCameraFilter : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCameraFilter, CGLuaEvent)
public:
    int32_t typeId = 0;
};

class CGLuaEventChangeCamera : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventChangeCamera, CGLuaEvent)
public:
    bool useCGCamera = true;
};
