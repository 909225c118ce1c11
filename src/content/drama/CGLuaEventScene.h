/*
 * Holds the settings of the cutscene kinds as public fields with defaults; the classes add no
 * logic of their own. CUTSCENE_KIND gives each one a GetEventType that returns the class name as
 * text and declares its PushDataToLua, so renaming a class also changes the name the scripts
 * receive. The macro ends in a private section, which is why every class reopens public before its
 * fields.
 */
#pragma once
// The cutscene kinds that change the scene through the scripts: weapons and attachments, showing and
// hiding objects, NPCs, the scene and the UI, controlling in-game objects, custom data, leaving a
// mount, sounds and waiting for a load. Each only hands its settings on; the scripts finish them.
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"

class CGLuaAttachWeapon : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaAttachWeapon, CGLuaEvent)
public:
    // Number pushes an enumeration as its integer, so a hand pushed that way reaches the scripts
    // as 0 or 1; renumbering would change what they receive.
    enum class HANDPOS : int32_t { LEFTHAND = 0, RIGHTHAND = 1 };
    std::string resourceID;
    std::string hostid;
    HANDPOS handPos = HANDPOS::LEFTHAND;
};

class CGLuaEventAttachObj : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventAttachObj, CGLuaEvent)
public:
    std::string hostid;
    std::string attachmentid;
    std::string hp;
    std::string bonename;
    // True by default, so an event meant to detach must clear it.
    bool attach = true;
    VornicEngine::Vector3 offset;
    VornicEngine::Vector3 rotation;
};

class CGLuaEventControlInGameObj : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventControlInGameObj, CGLuaEvent)
public:
    enum class CONTROLACTION : int32_t { SHOW = 0, HIDE = 1 };
    enum class CONTROLOBJECT : int32_t { HOSTPLAYER = 0, OTHERPLAYER = 1, MASTER = 2, PUPIL = 3, NPC = 4 };
    CONTROLACTION action = CONTROLACTION::SHOW;
    CONTROLOBJECT controlObject = CONTROLOBJECT::HOSTPLAYER;
    int32_t npcId = 0;
};

class CGLuaEventCustomer : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventCustomer, CGLuaEvent)
public:
    int32_t type = 0;
    std::string data;
};

class CGLuaEventHideNPC : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventHideNPC, CGLuaEvent)
public:
    bool hide = true;
};

class CGLuaEventHideObj : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventHideObj, CGLuaEvent)
public:
    bool hide = true;
    std::string id;
};

class CGLuaEventHideScene : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventHideScene, CGLuaEvent)
public:
    // Two separate switches, both on by default: an event that should keep the UI visible must
    // clear hideUI, since clearing hideScene leaves it true.
    bool hideScene = true;
    bool hideUI = true;
};

class CGLuaEventHostPlayerChangeWeapon : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventHostPlayerChangeWeapon, CGLuaEvent)
public:
    bool inHand = false;
    std::string hostid;
};

class CGLuaEventRideDown : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventRideDown, CGLuaEvent)
public:
    std::string id;
};

class CGLuaEventSound : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventSound, CGLuaEvent)
public:
    enum class SoundType : int32_t { SOUND2D = 0, SOUND3D = 1, BGMUSIC = 2 };
    std::string sound;
    SoundType soundType = SoundType::SOUND2D;
    int32_t soundId = 0;
};

class CGLuaEventWaitLoading : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventWaitLoading, CGLuaEvent)
public:
    bool suspend = false;
};
