/*
 * Maps the settings of the remaining scene events to script keys: weapons, attachments, hiding,
 * sound, dismounting and waiting for loading. No kind does any work of its own here; PushDataToLua
 * copies the members into the table that CGLuaEvent::OnStart has put on top of the stack, and the
 * scripts act on it. Since the scripts also receive the type name, several kinds can share a key
 * such as "hide" or "hostid".
 */
#include "content/drama/CGLuaEventScene.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaAttachWeapon);
SYSTEM_TYPE_CREATABLE(CGLuaEventAttachObj);
SYSTEM_TYPE_CREATABLE(CGLuaEventControlInGameObj);
SYSTEM_TYPE_CREATABLE(CGLuaEventCustomer);
SYSTEM_TYPE_CREATABLE(CGLuaEventHideNPC);
SYSTEM_TYPE_CREATABLE(CGLuaEventHideObj);
SYSTEM_TYPE_CREATABLE(CGLuaEventHideScene);
SYSTEM_TYPE_CREATABLE(CGLuaEventHostPlayerChangeWeapon);
SYSTEM_TYPE_CREATABLE(CGLuaEventRideDown);
SYSTEM_TYPE_CREATABLE(CGLuaEventSound);
SYSTEM_TYPE_CREATABLE(CGLuaEventWaitLoading);

namespace {

using Weapon = CGLuaAttachWeapon;
// The key "hand" reads `handPos`. `resourceID` goes over as a string here, whereas
// CGLuaEventCreatePlayer sends a number under the same key, so a script cannot treat the two
// alike.
constexpr Key<Weapon> kWeaponKeys[] = {
    {"resourceID", &String<&Weapon::resourceID>},
    {"hostid", &String<&Weapon::hostid>},
    {"hand", &Number<&Weapon::handPos>},
};

using SceneAttach = CGLuaEventAttachObj;
// One kind covers both directions: `attach` goes to the scripts as a plain boolean beside the
// names, and the offset and rotation are sent whatever its value.
constexpr Key<SceneAttach> kSceneAttachKeys[] = {
    {"hostid", &String<&SceneAttach::hostid>},
    {"attachmentid", &String<&SceneAttach::attachmentid>},
    {"hp", &String<&SceneAttach::hp>},
    {"bonename", &String<&SceneAttach::bonename>},
    {"attach", &Boolean<&SceneAttach::attach>},
    {"offset", &Vector<&SceneAttach::offset>},
    {"rotation", &Vector<&SceneAttach::rotation>},
};

using Control = CGLuaEventControlInGameObj;
// The key "object" reads `controlObject`. All three rows are always listed, so `npcId` is sent
// whichever action and object are chosen.
constexpr Key<Control> kControlKeys[] = {
    {"action", &Number<&Control::action>},
    {"object", &Number<&Control::controlObject>},
    {"npcId", &Number<&Control::npcId>},
};

using Customer = CGLuaEventCustomer;
// A number and a free string: `data` is handed on unparsed, so its format is a matter between the
// drama's settings and the scripts.
constexpr Key<Customer> kCustomerKeys[] = {{"type", &Number<&Customer::type>}, {"data", &String<&Customer::data>}};

using HideNpc = CGLuaEventHideNPC;
constexpr Key<HideNpc> kHideNpcKeys[] = {{"hide", &Boolean<&HideNpc::hide>}};

using HideObj = CGLuaEventHideObj;
// Unlike the NPC kind above, this one also names its target through "id".
constexpr Key<HideObj> kHideObjKeys[] = {{"hide", &Boolean<&HideObj::hide>}, {"id", &String<&HideObj::id>}};

using HideScene = CGLuaEventHideScene;
// Two separate switches, so the scene and the UI can be hidden independently of each other.
constexpr Key<HideScene> kHideSceneKeys[] = {
    {"hideScene", &Boolean<&HideScene::hideScene>},
    {"hideUI", &Boolean<&HideScene::hideUI>},
};

using ChangeWeapon = CGLuaEventHostPlayerChangeWeapon;
constexpr Key<ChangeWeapon> kChangeWeaponKeys[] = {
    {"inHand", &Boolean<&ChangeWeapon::inHand>},
    {"hostid", &String<&ChangeWeapon::hostid>},
};

using RideDown = CGLuaEventRideDown;
constexpr Key<RideDown> kRideDownKeys[] = {{"id", &String<&RideDown::id>}};

using Sound = CGLuaEventSound;
// Both the string `sound` and the number `soundId` are sent, with no choice made between them on
// this side.
constexpr Key<Sound> kSoundKeys[] = {
    {"sound", &String<&Sound::sound>},
    {"soundType", &Number<&Sound::soundType>},
    {"soundId", &Number<&Sound::soundId>},
};

using Wait = CGLuaEventWaitLoading;
constexpr Key<Wait> kWaitKeys[] = {{"suspend", &Boolean<&Wait::suspend>}};

}  // namespace

// Each override must pass the table of its own class: the rows are typed by class, so a table of
// an unrelated kind does not compile.
void CGLuaAttachWeapon::PushDataToLua(lua_State* L) { PushKeys(L, *this, kWeaponKeys); }
void CGLuaEventAttachObj::PushDataToLua(lua_State* L) { PushKeys(L, *this, kSceneAttachKeys); }
void CGLuaEventControlInGameObj::PushDataToLua(lua_State* L) { PushKeys(L, *this, kControlKeys); }
void CGLuaEventCustomer::PushDataToLua(lua_State* L) { PushKeys(L, *this, kCustomerKeys); }
void CGLuaEventHideNPC::PushDataToLua(lua_State* L) { PushKeys(L, *this, kHideNpcKeys); }
void CGLuaEventHideObj::PushDataToLua(lua_State* L) { PushKeys(L, *this, kHideObjKeys); }
void CGLuaEventHideScene::PushDataToLua(lua_State* L) { PushKeys(L, *this, kHideSceneKeys); }
void CGLuaEventHostPlayerChangeWeapon::PushDataToLua(lua_State* L) { PushKeys(L, *this, kChangeWeaponKeys); }
void CGLuaEventRideDown::PushDataToLua(lua_State* L) { PushKeys(L, *this, kRideDownKeys); }
void CGLuaEventSound::PushDataToLua(lua_State* L) { PushKeys(L, *this, kSoundKeys); }
void CGLuaEventWaitLoading::PushDataToLua(lua_State* L) { PushKeys(L, *this, kWaitKeys); }
