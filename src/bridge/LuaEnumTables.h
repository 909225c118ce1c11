/*
 * Holds, as compile-time constants, the names and numbers that LuaEnum::Register copies into Lua
 * globals. Data flows one way: GC_ENUM joins a member array with its name and row count in
 * kEnumerations, LuaEnum::Enumerations hands that list out, and Register walks it. The strings are
 * the very keys scripts use, so renaming a row or a list entry changes what scripts can look up. A
 * name must stand once per table, since ValueOf reads the first match while Register would leave
 * the last. The unnamed namespace gives each source file that includes this header its own copy.
 */
#pragma once
// The data of the engine-enum tables: one member array per enumeration (member names and numbers as
// the engine declares them), then the list in registration order. Only the enumerations the scripts
// are given names for stand here: codes that cross as bare integers (the operating-system family,
// the shadow quality and resolution, the trigger-interaction mode, ...) have no table. Where the engine stand-in declares
// the enumeration itself, static_asserts keep the two in step.

#include "bridge/LuaEnum.h"
#include "engine/core/Application.h"
#include "engine/core/KeyCode.h"
#include "engine/render/LightmapsMode.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"
#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Space.h"
#include "engine/input/Touch.h"

namespace LuaInterface {
namespace {

using M = LuaEnum::Member;

// Printable keys use their ASCII codes, letters the lower-case ones (A is 97), and rows are not in
// number order: Alpha0 (48) comes after F15 (296). Some runs can be computed: keypad digit d is
// 256 + d, function key n is 281 + n, and joystick j, button b is 330 + 20 * j + b, so
// Joystick2Button5 is 330 + 40 + 5 = 375. The JoystickButton rows without a joystick number are
// the case j = 0. LeftApple repeats LeftCommand (310) and RightApple repeats RightCommand (309),
// so a number cannot always be turned back into one name.
constexpr M kKeyCode[] = {{"None", 0},
                          {"Backspace", 8},
                          {"Delete", 127},
                          {"Tab", 9},
                          {"Clear", 12},
                          {"Return", 13},
                          {"Pause", 19},
                          {"Escape", 27},
                          {"Space", 32},
                          {"Keypad0", 256},
                          {"Keypad1", 257},
                          {"Keypad2", 258},
                          {"Keypad3", 259},
                          {"Keypad4", 260},
                          {"Keypad5", 261},
                          {"Keypad6", 262},
                          {"Keypad7", 263},
                          {"Keypad8", 264},
                          {"Keypad9", 265},
                          {"KeypadPeriod", 266},
                          {"KeypadDivide", 267},
                          {"KeypadMultiply", 268},
                          {"KeypadMinus", 269},
                          {"KeypadPlus", 270},
                          {"KeypadEnter", 271},
                          {"KeypadEquals", 272},
                          {"UpArrow", 273},
                          {"DownArrow", 274},
                          {"RightArrow", 275},
                          {"LeftArrow", 276},
                          {"Insert", 277},
                          {"Home", 278},
                          {"End", 279},
                          {"PageUp", 280},
                          {"PageDown", 281},
                          {"F1", 282},
                          {"F2", 283},
                          {"F3", 284},
                          {"F4", 285},
                          {"F5", 286},
                          {"F6", 287},
                          {"F7", 288},
                          {"F8", 289},
                          {"F9", 290},
                          {"F10", 291},
                          {"F11", 292},
                          {"F12", 293},
                          {"F13", 294},
                          {"F14", 295},
                          {"F15", 296},
                          {"Alpha0", 48},
                          {"Alpha1", 49},
                          {"Alpha2", 50},
                          {"Alpha3", 51},
                          {"Alpha4", 52},
                          {"Alpha5", 53},
                          {"Alpha6", 54},
                          {"Alpha7", 55},
                          {"Alpha8", 56},
                          {"Alpha9", 57},
                          {"Exclaim", 33},
                          {"DoubleQuote", 34},
                          {"Hash", 35},
                          {"Dollar", 36},
                          {"Ampersand", 38},
                          {"Quote", 39},
                          {"LeftParen", 40},
                          {"RightParen", 41},
                          {"Asterisk", 42},
                          {"Plus", 43},
                          {"Comma", 44},
                          {"Minus", 45},
                          {"Period", 46},
                          {"Slash", 47},
                          {"Colon", 58},
                          {"Semicolon", 59},
                          {"Less", 60},
                          {"Equals", 61},
                          {"Greater", 62},
                          {"Question", 63},
                          {"At", 64},
                          {"LeftBracket", 91},
                          {"Backslash", 92},
                          {"RightBracket", 93},
                          {"Caret", 94},
                          {"Underscore", 95},
                          {"BackQuote", 96},
                          {"A", 97},
                          {"B", 98},
                          {"C", 99},
                          {"D", 100},
                          {"E", 101},
                          {"F", 102},
                          {"G", 103},
                          {"H", 104},
                          {"I", 105},
                          {"J", 106},
                          {"K", 107},
                          {"L", 108},
                          {"M", 109},
                          {"N", 110},
                          {"O", 111},
                          {"P", 112},
                          {"Q", 113},
                          {"R", 114},
                          {"S", 115},
                          {"T", 116},
                          {"U", 117},
                          {"V", 118},
                          {"W", 119},
                          {"X", 120},
                          {"Y", 121},
                          {"Z", 122},
                          {"Numlock", 300},
                          {"CapsLock", 301},
                          {"ScrollLock", 302},
                          {"RightShift", 303},
                          {"LeftShift", 304},
                          {"RightControl", 305},
                          {"LeftControl", 306},
                          {"RightAlt", 307},
                          {"LeftAlt", 308},
                          {"LeftCommand", 310},
                          {"LeftApple", 310},
                          {"LeftWindows", 311},
                          {"RightCommand", 309},
                          {"RightApple", 309},
                          {"RightWindows", 312},
                          {"AltGr", 313},
                          {"Help", 315},
                          {"Print", 316},
                          {"SysReq", 317},
                          {"Break", 318},
                          {"Menu", 319},
                          {"Mouse0", 323},
                          {"Mouse1", 324},
                          {"Mouse2", 325},
                          {"Mouse3", 326},
                          {"Mouse4", 327},
                          {"Mouse5", 328},
                          {"Mouse6", 329},
                          {"JoystickButton0", 330},
                          {"JoystickButton1", 331},
                          {"JoystickButton2", 332},
                          {"JoystickButton3", 333},
                          {"JoystickButton4", 334},
                          {"JoystickButton5", 335},
                          {"JoystickButton6", 336},
                          {"JoystickButton7", 337},
                          {"JoystickButton8", 338},
                          {"JoystickButton9", 339},
                          {"JoystickButton10", 340},
                          {"JoystickButton11", 341},
                          {"JoystickButton12", 342},
                          {"JoystickButton13", 343},
                          {"JoystickButton14", 344},
                          {"JoystickButton15", 345},
                          {"JoystickButton16", 346},
                          {"JoystickButton17", 347},
                          {"JoystickButton18", 348},
                          {"JoystickButton19", 349},
                          {"Joystick1Button0", 350},
                          {"Joystick1Button1", 351},
                          {"Joystick1Button2", 352},
                          {"Joystick1Button3", 353},
                          {"Joystick1Button4", 354},
                          {"Joystick1Button5", 355},
                          {"Joystick1Button6", 356},
                          {"Joystick1Button7", 357},
                          {"Joystick1Button8", 358},
                          {"Joystick1Button9", 359},
                          {"Joystick1Button10", 360},
                          {"Joystick1Button11", 361},
                          {"Joystick1Button12", 362},
                          {"Joystick1Button13", 363},
                          {"Joystick1Button14", 364},
                          {"Joystick1Button15", 365},
                          {"Joystick1Button16", 366},
                          {"Joystick1Button17", 367},
                          {"Joystick1Button18", 368},
                          {"Joystick1Button19", 369},
                          {"Joystick2Button0", 370},
                          {"Joystick2Button1", 371},
                          {"Joystick2Button2", 372},
                          {"Joystick2Button3", 373},
                          {"Joystick2Button4", 374},
                          {"Joystick2Button5", 375},
                          {"Joystick2Button6", 376},
                          {"Joystick2Button7", 377},
                          {"Joystick2Button8", 378},
                          {"Joystick2Button9", 379},
                          {"Joystick2Button10", 380},
                          {"Joystick2Button11", 381},
                          {"Joystick2Button12", 382},
                          {"Joystick2Button13", 383},
                          {"Joystick2Button14", 384},
                          {"Joystick2Button15", 385},
                          {"Joystick2Button16", 386},
                          {"Joystick2Button17", 387},
                          {"Joystick2Button18", 388},
                          {"Joystick2Button19", 389},
                          {"Joystick3Button0", 390},
                          {"Joystick3Button1", 391},
                          {"Joystick3Button2", 392},
                          {"Joystick3Button3", 393},
                          {"Joystick3Button4", 394},
                          {"Joystick3Button5", 395},
                          {"Joystick3Button6", 396},
                          {"Joystick3Button7", 397},
                          {"Joystick3Button8", 398},
                          {"Joystick3Button9", 399},
                          {"Joystick3Button10", 400},
                          {"Joystick3Button11", 401},
                          {"Joystick3Button12", 402},
                          {"Joystick3Button13", 403},
                          {"Joystick3Button14", 404},
                          {"Joystick3Button15", 405},
                          {"Joystick3Button16", 406},
                          {"Joystick3Button17", 407},
                          {"Joystick3Button18", 408},
                          {"Joystick3Button19", 409},
                          {"Joystick4Button0", 410},
                          {"Joystick4Button1", 411},
                          {"Joystick4Button2", 412},
                          {"Joystick4Button3", 413},
                          {"Joystick4Button4", 414},
                          {"Joystick4Button5", 415},
                          {"Joystick4Button6", 416},
                          {"Joystick4Button7", 417},
                          {"Joystick4Button8", 418},
                          {"Joystick4Button9", 419},
                          {"Joystick4Button10", 420},
                          {"Joystick4Button11", 421},
                          {"Joystick4Button12", 422},
                          {"Joystick4Button13", 423},
                          {"Joystick4Button14", 424},
                          {"Joystick4Button15", 425},
                          {"Joystick4Button16", 426},
                          {"Joystick4Button17", 427},
                          {"Joystick4Button18", 428},
                          {"Joystick4Button19", 429},
                          {"Joystick5Button0", 430},
                          {"Joystick5Button1", 431},
                          {"Joystick5Button2", 432},
                          {"Joystick5Button3", 433},
                          {"Joystick5Button4", 434},
                          {"Joystick5Button5", 435},
                          {"Joystick5Button6", 436},
                          {"Joystick5Button7", 437},
                          {"Joystick5Button8", 438},
                          {"Joystick5Button9", 439},
                          {"Joystick5Button10", 440},
                          {"Joystick5Button11", 441},
                          {"Joystick5Button12", 442},
                          {"Joystick5Button13", 443},
                          {"Joystick5Button14", 444},
                          {"Joystick5Button15", 445},
                          {"Joystick5Button16", 446},
                          {"Joystick5Button17", 447},
                          {"Joystick5Button18", 448},
                          {"Joystick5Button19", 449},
                          {"Joystick6Button0", 450},
                          {"Joystick6Button1", 451},
                          {"Joystick6Button2", 452},
                          {"Joystick6Button3", 453},
                          {"Joystick6Button4", 454},
                          {"Joystick6Button5", 455},
                          {"Joystick6Button6", 456},
                          {"Joystick6Button7", 457},
                          {"Joystick6Button8", 458},
                          {"Joystick6Button9", 459},
                          {"Joystick6Button10", 460},
                          {"Joystick6Button11", 461},
                          {"Joystick6Button12", 462},
                          {"Joystick6Button13", 463},
                          {"Joystick6Button14", 464},
                          {"Joystick6Button15", 465},
                          {"Joystick6Button16", 466},
                          {"Joystick6Button17", 467},
                          {"Joystick6Button18", 468},
                          {"Joystick6Button19", 469},
                          {"Joystick7Button0", 470},
                          {"Joystick7Button1", 471},
                          {"Joystick7Button2", 472},
                          {"Joystick7Button3", 473},
                          {"Joystick7Button4", 474},
                          {"Joystick7Button5", 475},
                          {"Joystick7Button6", 476},
                          {"Joystick7Button7", 477},
                          {"Joystick7Button8", 478},
                          {"Joystick7Button9", 479},
                          {"Joystick7Button10", 480},
                          {"Joystick7Button11", 481},
                          {"Joystick7Button12", 482},
                          {"Joystick7Button13", 483},
                          {"Joystick7Button14", 484},
                          {"Joystick7Button15", 485},
                          {"Joystick7Button16", 486},
                          {"Joystick7Button17", 487},
                          {"Joystick7Button18", 488},
                          {"Joystick7Button19", 489},
                          {"Joystick8Button0", 490},
                          {"Joystick8Button1", 491},
                          {"Joystick8Button2", 492},
                          {"Joystick8Button3", 493},
                          {"Joystick8Button4", 494},
                          {"Joystick8Button5", 495},
                          {"Joystick8Button6", 496},
                          {"Joystick8Button7", 497},
                          {"Joystick8Button8", 498},
                          {"Joystick8Button9", 499},
                          {"Joystick8Button10", 500},
                          {"Joystick8Button11", 501},
                          {"Joystick8Button12", 502},
                          {"Joystick8Button13", 503},
                          {"Joystick8Button14", 504},
                          {"Joystick8Button15", 505},
                          {"Joystick8Button16", 506},
                          {"Joystick8Button17", 507},
                          {"Joystick8Button18", 508},
                          {"Joystick8Button19", 509}};
// Each of the five rows has a GC_SAME check further down, so a number changed here alone stops the
// build.
constexpr M kTouchPhase[] = {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}};
constexpr M kTouchType[] = {{"Direct", 0}, {"Indirect", 1}, {"Stylus", 2}};
// Numbers 0 to 4 agree with kScreenOrientation, but from 5 on the two part ways: 5 is FaceUp here
// and AutoRotation there, and 6 has no screen counterpart. A device value therefore needs a range
// check before it is used as a screen orientation.
constexpr M kDeviceOrientation[] = {{"Unknown", 0},       {"Portrait", 1},       {"PortraitUpsideDown", 2},
                                    {"LandscapeLeft", 3}, {"LandscapeRight", 4}, {"FaceUp", 5},
                                    {"FaceDown", 6}};
// Landscape is a second name for LandscapeLeft, both 3. The compile-time checks cover
// LandscapeLeft but not the alias, so the two rows have to be changed together.
constexpr M kScreenOrientation[] = {{"Unknown", 0},       {"Portrait", 1},       {"PortraitUpsideDown", 2},
                                    {"LandscapeLeft", 3}, {"LandscapeRight", 4}, {"AutoRotation", 5},
                                    {"Landscape", 3}};
// The numbers run from 0 to 10 without a gap, in row order, which makes a new row's number easy to
// check against its neighbour.
constexpr M kTouchScreenKeyboardType[] = {{"Default", 0},      {"ASCIICapable", 1}, {"NumbersAndPunctuation", 2},
                                          {"URL", 3},          {"NumberPad", 4},    {"PhonePad", 5},
                                          {"NamePhonePad", 6}, {"EmailAddress", 7}, {"NintendoNetworkAccount", 8},
                                          {"Social", 9},       {"Search", 10}};
constexpr M kDeviceType[] = {{"Unknown", 0}, {"Handheld", 1}, {"Console", 2}, {"Desktop", 3}};
// The numbers are states, not a scale of progress: Failed (3) lies above Running (2), so a script
// testing for "at least Running" would also accept a failure. Compare for equality.
constexpr M kLocationServiceStatus[] = {{"Stopped", 0}, {"Initializing", 1}, {"Running", 2}, {"Failed", 3}};
constexpr M kCursorMode[] = {{"Auto", 0}, {"ForceSoftware", 1}};
// None is 0, and in Lua 0 counts as true in a condition. A script has to write a comparison with
// CursorLockMode.None; testing the bare number would succeed for each of the three rows.
constexpr M kCursorLockMode[] = {{"None", 0}, {"Locked", 1}, {"Confined", 2}};
// Off is 2 and On is 1, with Auto at 0, so the number cannot be read as a switch where zero means
// off.
constexpr M kIMECompositionMode[] = {{"Auto", 0}, {"On", 1}, {"Off", 2}};
// Numbers 0 to 3 are shared with kFullScreenMovieScalingMode but mean other things there: 0 is
// Full here and None there. Once in Lua both are plain numbers, so nothing stops a script from
// passing one where the other belongs.
constexpr M kFullScreenMovieControlMode[] = {{"Full", 0}, {"Minimal", 1}, {"CancelOnInput", 2}, {"Hidden", 3}};
constexpr M kFullScreenMovieScalingMode[] = {{"None", 0}, {"AspectFit", 1}, {"AspectFill", 2}, {"Fill", 3}};
// Each unit is one bit, from 2 (bit 1) to 2048 (bit 11), so units can be joined into one mask:
// Year, Month and Day give 4 + 8 + 16 = 28. Joining by addition works only while each unit is
// added once; Day twice gives 32, which is Hour. A new unit needs a free bit, not the next
// integer.
constexpr M kCalendarUnit[] = {
    {"Era", 2},       {"Year", 4},     {"Month", 8},  {"Day", 16},      {"Hour", 32},
    {"Minute", 64},   {"Second", 128}, {"Week", 256}, {"Weekday", 512}, {"WeekdayOrdinal", 1024},
    {"Quarter", 2048}};
// These are counted values, unlike the bits of kCalendarUnit, and must not be added:
// ChineseCalendar (2) plus IslamicCalendar (4) gives 6, which is JapaneseCalendar.
constexpr M kCalendarIdentifier[] = {
    {"GregorianCalendar", 0}, {"BuddhistCalendar", 1},     {"ChineseCalendar", 2},  {"HebrewCalendar", 3},
    {"IslamicCalendar", 4},   {"IslamicCivilCalendar", 5}, {"JapaneseCalendar", 6}, {"RepublicOfChinaCalendar", 7},
    {"PersianCalendar", 8},   {"IndianCalendar", 9},       {"ISO8601Calendar", 10}};
// Badge, Sound and Alert are the bits 1, 2 and 4, and None is the empty mask. Badge with Alert
// gives 1 + 4 = 5, and the three together give 7; neither sum has a row, so a combined value has
// to be tested bit by bit and not looked up by name.
constexpr M kRemoteNotificationType[] = {{"None", 0}, {"Badge", 1}, {"Sound", 2}, {"Alert", 4}};
// Zero is the one row that stands for no reachability, so a comparison with NotReachable covers
// both other rows at once.
constexpr M kNetworkReachability[] = {
    {"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}};
// Numbers 0 to 45 follow the row order and mix phones, tablets and players, so a range does not
// pick out one family: "at least iPhoneX" (39) also takes in iPadPro11Inch (43) and iPad6Gen (45).
// The three family fallbacks sit far above at 10001 to 10003 and pass such a test too. They are
// distinct from Unknown, which is 0, so a check for an unrecognised device has four numbers to
// consider.
constexpr M kDeviceGeneration[] = {{"Unknown", 0},
                                   {"iPhone", 1},
                                   {"iPhone3G", 2},
                                   {"iPhone3GS", 3},
                                   {"iPodTouch1Gen", 4},
                                   {"iPodTouch2Gen", 5},
                                   {"iPodTouch3Gen", 6},
                                   {"iPad1Gen", 7},
                                   {"iPhone4", 8},
                                   {"iPodTouch4Gen", 9},
                                   {"iPad2Gen", 10},
                                   {"iPhone4S", 11},
                                   {"iPad3Gen", 12},
                                   {"iPhone5", 13},
                                   {"iPodTouch5Gen", 14},
                                   {"iPadMini1Gen", 15},
                                   {"iPad4Gen", 16},
                                   {"iPhone5C", 17},
                                   {"iPhone5S", 18},
                                   {"iPadAir1", 19},
                                   {"iPadMini2Gen", 20},
                                   {"iPhone6", 21},
                                   {"iPhone6Plus", 22},
                                   {"iPadMini3Gen", 23},
                                   {"iPadAir2", 24},
                                   {"iPhone6S", 25},
                                   {"iPhone6SPlus", 26},
                                   {"iPadPro1Gen", 27},
                                   {"iPadMini4Gen", 28},
                                   {"iPhoneSE1Gen", 29},
                                   {"iPadPro10Inch1Gen", 30},
                                   {"iPhone7", 31},
                                   {"iPhone7Plus", 32},
                                   {"iPodTouch6Gen", 33},
                                   {"iPad5Gen", 34},
                                   {"iPadPro2Gen", 35},
                                   {"iPadPro10Inch2Gen", 36},
                                   {"iPhone8", 37},
                                   {"iPhone8Plus", 38},
                                   {"iPhoneX", 39},
                                   {"iPhoneXS", 40},
                                   {"iPhoneXSMax", 41},
                                   {"iPhoneXR", 42},
                                   {"iPadPro11Inch", 43},
                                   {"iPadPro3Gen", 44},
                                   {"iPad6Gen", 45},
                                   {"iPhoneUnknown", 10001},
                                   {"iPadUnknown", 10002},
                                   {"iPodTouchUnknown", 10003}};
// Full (4) is separate from Charging (1) and NotCharging (3), so a script that wants to know
// whether the battery is being filled or is already full has to compare with two numbers.
constexpr M kBatteryStatus[] = {{"Unknown", 0}, {"Charging", 1}, {"Discharging", 2}, {"NotCharging", 3}, {"Full", 4}};
// Despite the word Flags these values are counted, not bits: Skybox (1) plus SolidColor (2) gives
// 3, which is Depth. Color and SolidColor are two names for 2. Numbering starts at 1, so 0 matches
// no row.
constexpr M kCameraClearFlags[] = {{"Skybox", 1}, {"Color", 2}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}};
// One bit per row, from 1 to 16, with no row for an empty mask. Game and SceneView together give
// 3, and the five rows together give 31.
constexpr M kCameraType[] = {{"Game", 1}, {"SceneView", 2}, {"Preview", 4}, {"VR", 8}, {"Reflection", 16}};
// Depth, DepthNormals and MotionVectors are separate bits, so several can be asked for at once:
// Depth with MotionVectors is 1 + 4 = 5. An equality test against Depth fails for that 5; the bit
// itself has to be tested.
constexpr M kDepthTextureMode[] = {{"None", 0}, {"Depth", 1}, {"DepthNormals", 2}, {"MotionVectors", 4}};
// UsePlayerSettings is -1, which is why the value field has to be signed. Zero is a real path,
// VertexLit, and so cannot serve as "not set".
constexpr M kRenderingPath[] = {
    {"UsePlayerSettings", -1}, {"VertexLit", 0}, {"Forward", 1}, {"DeferredLighting", 2}, {"DeferredShading", 3}};
constexpr M kOpaqueSortMode[] = {{"Default", 0}, {"FrontToBack", 1}, {"NoDistanceSort", 2}};
// Zero is Spot, a real light type, so a number left at zero reads as a spot light and not as a
// missing value.
constexpr M kLightType[] = {{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}};
constexpr M kLightRenderMode[] = {{"Auto", 0}, {"ForcePixel", 1}, {"ForceVertex", 2}};
// The three rows rise from None through Hard to Soft, so "greater than None" is true for both
// kinds of shadow. A bare truth test is not enough, because Lua treats the 0 of None as true.
constexpr M kLightShadows[] = {{"None", 0}, {"Hard", 1}, {"Soft", 2}};
// Rows run from the highest number to the lowest, and the values are the bits 4, 2 and 1. There is
// no zero row and no row for 3, so these numbers cannot be used as positions in a list.
constexpr M kLightmapBakeType[] = {{"Realtime", 4}, {"Baked", 2}, {"Mixed", 1}};
// Six names share three numbers: Single repeats NonDirectional (0), Dual repeats
// CombinedDirectional (1) and Directional repeats SeparateDirectional (2). The compile-time checks
// cover the first three names, so a changed number there has to be copied by hand to its alias.
constexpr M kLightmapsMode[] = {
    {"NonDirectional", 0}, {"CombinedDirectional", 1}, {"SeparateDirectional", 2}, {"Single", 0},
    {"Dual", 1},           {"Directional", 2}};
// Numbering starts at 1, so 0 matches no fog mode. The three rows are each checked against the
// engine declaration below.
constexpr M kFogMode[] = {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};
constexpr M kShadowProjection[] = {{"CloseFit", 0}, {"StableFit", 1}};
// The order of the arrays is free. This one stands before kShadowCastingMode yet is registered
// after it, because the kEnumerations list alone decides the registration order.
constexpr M kNPOTSupport[] = {{"None", 0}, {"Restricted", 1}, {"Full", 2}};
// ShadowsOnly (3) is the highest number, so a test for "more than Off" covers On, TwoSided and
// ShadowsOnly alike; a script that cares whether the object itself is drawn has to single out 3.
constexpr M kShadowCastingMode[] = {{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}};
constexpr M kAnisotropicFiltering[] = {{"Disable", 0}, {"Enable", 1}, {"ForceEnable", 2}};
// Each number equals the bone count in its name, which is why 3 is skipped. kSkinQuality uses the
// same 1, 2 and 4 but adds Auto as 0, a number that has no row here.
constexpr M kBlendWeights[] = {{"OneBone", 1}, {"TwoBones", 2}, {"FourBones", 4}};
constexpr M kFilterMode[] = {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}};
// Repeat and Clamp are checked against the engine declaration below; Mirror and MirrorOnce rest on
// this table alone. Clamp also appears in kWrapMode, where it is 1 as well, but the two tables are
// otherwise unrelated: 2 is Mirror here and Loop there.
constexpr M kTextureWrapMode[] = {{"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2}, {"MirrorOnce", 3}};
// Rows are not strictly in number order: BC4 and BC5 (26, 27) stand before BC6H and BC7 (24, 25).
// The numbers 6, 8, 11, 23 and 37 to 40 have no row, so looping over a range meets values without
// a name. The four PVRTC_2BPP and PVRTC_4BPP names share -127 and cannot be told apart by number;
// they are not aliases of PVRTC_RGB2 to PVRTC_RGBA4, which are 30 to 33. At -127 they are also the
// lowest values in these tables, still far above the "not found" result of ValueOf.
constexpr M kTextureFormat[] = {{"Alpha8", 1},
                                {"ARGB4444", 2},
                                {"RGB24", 3},
                                {"RGBA32", 4},
                                {"ARGB32", 5},
                                {"RGB565", 7},
                                {"R16", 9},
                                {"DXT1", 10},
                                {"DXT5", 12},
                                {"RGBA4444", 13},
                                {"BGRA32", 14},
                                {"RHalf", 15},
                                {"RGHalf", 16},
                                {"RGBAHalf", 17},
                                {"RFloat", 18},
                                {"RGFloat", 19},
                                {"RGBAFloat", 20},
                                {"YUY2", 21},
                                {"RGB9e5Float", 22},
                                {"BC4", 26},
                                {"BC5", 27},
                                {"BC6H", 24},
                                {"BC7", 25},
                                {"DXT1Crunched", 28},
                                {"DXT5Crunched", 29},
                                {"PVRTC_RGB2", 30},
                                {"PVRTC_RGBA2", 31},
                                {"PVRTC_RGB4", 32},
                                {"PVRTC_RGBA4", 33},
                                {"ETC_RGB4", 34},
                                {"ATC_RGB4", 35},
                                {"ATC_RGBA8", 36},
                                {"EAC_R", 41},
                                {"EAC_R_SIGNED", 42},
                                {"EAC_RG", 43},
                                {"EAC_RG_SIGNED", 44},
                                {"ETC2_RGB", 45},
                                {"ETC2_RGBA1", 46},
                                {"ETC2_RGBA8", 47},
                                {"ASTC_RGB_4x4", 48},
                                {"ASTC_RGB_5x5", 49},
                                {"ASTC_RGB_6x6", 50},
                                {"ASTC_RGB_8x8", 51},
                                {"ASTC_RGB_10x10", 52},
                                {"ASTC_RGB_12x12", 53},
                                {"ASTC_RGBA_4x4", 54},
                                {"ASTC_RGBA_5x5", 55},
                                {"ASTC_RGBA_6x6", 56},
                                {"ASTC_RGBA_8x8", 57},
                                {"ASTC_RGBA_10x10", 58},
                                {"ASTC_RGBA_12x12", 59},
                                {"ETC_RGB4_3DS", 60},
                                {"ETC_RGBA8_3DS", 61},
                                {"RG16", 62},
                                {"R8", 63},
                                {"ETC_RGB4Crunched", 64},
                                {"ETC2_RGBA8Crunched", 65},
                                {"PVRTC_2BPP_RGB", -127},
                                {"PVRTC_2BPP_RGBA", -127},
                                {"PVRTC_4BPP_RGB", -127},
                                {"PVRTC_4BPP_RGBA", -127}};
// Many names recur from kTextureFormat with other numbers: ARGB32 is 0 here and 5 there, RGB565 is
// 4 against 7, R8 is 16 against 63. RHalf happens to be 15 in both, so a mix-up can go unnoticed
// with one format and fail with the next. Number 21 has no row.
constexpr M kRenderTextureFormat[] = {{"ARGB32", 0},        {"Depth", 1},
                                      {"ARGBHalf", 2},      {"Shadowmap", 3},
                                      {"RGB565", 4},        {"ARGB4444", 5},
                                      {"ARGB1555", 6},      {"Default", 7},
                                      {"ARGB2101010", 8},   {"DefaultHDR", 9},
                                      {"ARGB64", 10},       {"ARGBFloat", 11},
                                      {"RGFloat", 12},      {"RGHalf", 13},
                                      {"RFloat", 14},       {"RHalf", 15},
                                      {"R8", 16},           {"ARGBInt", 17},
                                      {"RGInt", 18},        {"RInt", 19},
                                      {"BGRA32", 20},       {"RGB111110Float", 22},
                                      {"RG32", 23},         {"RGBAUShort", 24},
                                      {"RG16", 25},         {"BGRA10101010_XR", 26},
                                      {"BGR101010_XR", 27}, {"R16", 28}};
// Lua keys are case-sensitive, so scripts must write sRGB with its small s. Linear is 1 here and
// in kColorSpace too, but 0 is Default here and Gamma there.
constexpr M kRenderTextureReadWrite[] = {{"Default", 0}, {"Linear", 1}, {"sRGB", 2}};
// Uninitialized is -1, which leaves 0 for Gamma; a zero is therefore a real colour space and not a
// missing one.
constexpr M kColorSpace[] = {{"Uninitialized", -1}, {"Gamma", 0}, {"Linear", 1}};
// For the six faces the number is twice the axis (X 0, Y 1, Z 2) plus 1 for the negative side:
// NegativeY is 2 * 1 + 1 = 3. Unknown stays outside that scheme at -1, so a loop over the faces
// runs from 0 to 5.
constexpr M kCubemapFace[] = {{"Unknown", -1},  {"PositiveX", 0}, {"NegativeX", 1}, {"PositiveY", 2},
                              {"NegativeY", 3}, {"PositiveZ", 4}, {"NegativeZ", 5}};
// Not interchangeable with kParticleRenderMode, although the names overlap: Stretch is 1 here and
// 3 there, HorizontalBillboard 2 against 4, VerticalBillboard 3 against 5. Billboard is 0 in both.
// None is the last number here, 5, not 0.
constexpr M kParticleSystemRenderMode[] = {{"Billboard", 0},         {"Stretch", 1}, {"HorizontalBillboard", 2},
                                           {"VerticalBillboard", 3}, {"Mesh", 4},    {"None", 5}};
constexpr M kParticleSystemSimulationSpace[] = {{"Local", 0}, {"World", 1}, {"Custom", 2}};
// Tight is 1 here but 0 in kSpritePackingMode, so the number of one table picks the opposite
// choice when used with the other.
constexpr M kSpriteMeshType[] = {{"FullRect", 0}, {"Tight", 1}};
// Center comes first as 0; the other places then run left to right from the top row down, skipping
// the middle: 1 to 3 on top, 4 and 5 at the sides, 6 to 8 at the bottom. Custom is 9. kTextAnchor
// counts the same nine places differently, with the middle at 4, so the two need a mapping and not
// a copy.
constexpr M kSpriteAlignment[] = {{"Center", 0},      {"TopLeft", 1},     {"TopCenter", 2},  {"TopRight", 3},
                                  {"LeftCenter", 4},  {"RightCenter", 5}, {"BottomLeft", 6}, {"BottomCenter", 7},
                                  {"BottomRight", 8}, {"Custom", 9}};
constexpr M kSpritePackingMode[] = {{"Tight", 0}, {"Rectangle", 1}};
// The keys are lower case and scripts have to spell them so. The first three are bits, and all is
// their union, 1 + 2 + 4 = 7; a further bit added here would have to go into all as well.
constexpr M kTerrainRenderFlags[] = {{"heightmap", 1}, {"trees", 2}, {"details", 4}, {"all", 7}};
constexpr M kReflectionProbeMode[] = {{"Baked", 0}, {"Realtime", 1}, {"Custom", 2}};
// The numbers rise from Fastest (0) to Fantastic (5) without a gap, so greater-than and less-than
// comparisons between levels follow the row order.
constexpr M kQualityLevel[] = {{"Fastest", 0}, {"Fast", 1},      {"Simple", 2},
                               {"Good", 3},    {"Beautiful", 4}, {"Fantastic", 5}};
// Stretch (3) stands before SortedBillboard (2), and number 1 has no row, so neither the row
// position nor a count from 0 gives the right value.
constexpr M kParticleRenderMode[] = {
    {"Billboard", 0}, {"Stretch", 3}, {"SortedBillboard", 2}, {"HorizontalBillboard", 4}, {"VerticalBillboard", 5}};
constexpr M kParticleSystemScalingMode[] = {{"Hierarchy", 0}, {"Local", 1}, {"Shape", 2}};
// BlendProbes is 1 here and in kLightProbeUsage, as Off is 0 in both, but 2 is
// BlendProbesAndSkybox here and UseProxyVolume there. Values above 1 must not be carried over.
constexpr M kReflectionProbeUsage[] = {{"Off", 0}, {"BlendProbes", 1}, {"BlendProbesAndSkybox", 2}, {"Simple", 3}};
// The numbering jumps from 2 to 4, so CustomProvided is not the next integer after UseProxyVolume
// and 3 matches no row.
constexpr M kLightProbeUsage[] = {{"Off", 0}, {"BlendProbes", 1}, {"UseProxyVolume", 2}, {"CustomProvided", 4}};
// VertexLit is 1 here and 0 in kRenderingPath; the shared name does not mean a shared number.
constexpr M kDetailRenderMode[] = {{"GrassBillboard", 0}, {"VertexLit", 1}, {"Grass", 2}};
// Number 1 has no row: Triangles is 0 and the next topology, Quads, is 2. Code that steps through
// the values has to skip it.
constexpr M kMeshTopology[] = {{"Triangles", 0}, {"Quads", 2}, {"Lines", 3}, {"LineStrip", 4}, {"Points", 5}};
// The numbers are not a severity scale. Exception (4) lies above Log (3), while Error is 0, so a
// filter such as "up to Warning" (2) lets through Error, Assert and Warning but drops exceptions.
// Each row is checked against the engine declaration below.
constexpr M kLogType[] = {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
// Three pairs share numbers: the MetroPlayer and WSAPlayer names for X86, X64 and ARM are 18, 19
// and 20. Rows are not in number order (XBOX360 is 10 and precedes PS3, 9), and 6, 14 and 29 have
// no row. Platforms of one kind are scattered too: the editors are 0, 7 and 16, so "is an editor"
// takes three comparisons.
constexpr M kRuntimePlatform[] = {{"OSXEditor", 0},
                                  {"OSXPlayer", 1},
                                  {"WindowsPlayer", 2},
                                  {"OSXWebPlayer", 3},
                                  {"OSXDashboardPlayer", 4},
                                  {"WindowsWebPlayer", 5},
                                  {"WindowsEditor", 7},
                                  {"IPhonePlayer", 8},
                                  {"XBOX360", 10},
                                  {"PS3", 9},
                                  {"Android", 11},
                                  {"NaCl", 12},
                                  {"FlashPlayer", 15},
                                  {"LinuxPlayer", 13},
                                  {"LinuxEditor", 16},
                                  {"WebGLPlayer", 17},
                                  {"MetroPlayerX86", 18},
                                  {"WSAPlayerX86", 18},
                                  {"MetroPlayerX64", 19},
                                  {"WSAPlayerX64", 19},
                                  {"MetroPlayerARM", 20},
                                  {"WSAPlayerARM", 20},
                                  {"WP8Player", 21},
                                  {"BlackBerryPlayer", 22},
                                  {"TizenPlayer", 23},
                                  {"PSP2", 24},
                                  {"PS4", 25},
                                  {"PSM", 26},
                                  {"XboxOne", 27},
                                  {"SamsungTVPlayer", 28},
                                  {"WiiU", 30},
                                  {"tvOS", 31},
                                  {"Switch", 32},
                                  {"Lumin", 33}};
// Unknown is 42, not 0; zero is Afrikaans, so an unset number reads as a language. Hungarian (18)
// stands last but fills the gap between Hebrew (17) and Icelandic (19), so the values 0 to 42 are
// complete. Chinese (6), ChineseSimplified (40) and ChineseTraditional (41) are separate numbers,
// and a script that means any of them has to compare with all three.
constexpr M kSystemLanguage[] = {{"Afrikaans", 0},
                                 {"Arabic", 1},
                                 {"Basque", 2},
                                 {"Belarusian", 3},
                                 {"Bulgarian", 4},
                                 {"Catalan", 5},
                                 {"Chinese", 6},
                                 {"Czech", 7},
                                 {"Danish", 8},
                                 {"Dutch", 9},
                                 {"English", 10},
                                 {"Estonian", 11},
                                 {"Faroese", 12},
                                 {"Finnish", 13},
                                 {"French", 14},
                                 {"German", 15},
                                 {"Greek", 16},
                                 {"Hebrew", 17},
                                 {"Icelandic", 19},
                                 {"Indonesian", 20},
                                 {"Italian", 21},
                                 {"Japanese", 22},
                                 {"Korean", 23},
                                 {"Latvian", 24},
                                 {"Lithuanian", 25},
                                 {"Norwegian", 26},
                                 {"Polish", 27},
                                 {"Portuguese", 28},
                                 {"Romanian", 29},
                                 {"Russian", 30},
                                 {"SerboCroatian", 31},
                                 {"Slovak", 32},
                                 {"Slovenian", 33},
                                 {"Spanish", 34},
                                 {"Swedish", 35},
                                 {"Thai", 36},
                                 {"Turkish", 37},
                                 {"Ukrainian", 38},
                                 {"Vietnamese", 39},
                                 {"ChineseSimplified", 40},
                                 {"ChineseTraditional", 41},
                                 {"Unknown", 42},
                                 {"Hungarian", 18}};
// The rows from 1 to 32 are single bits, and the last two are unions of them. DontSave is
// DontSaveInEditor, DontSaveInBuild and DontUnloadUnusedAsset: 4 + 16 + 32 = 52. HideAndDontSave
// adds HideInHierarchy and NotEditable: 52 + 1 + 8 = 61; it leaves out HideInInspector (2).
// Changing one bit means working out both unions again.
constexpr M kHideFlags[] = {{"None", 0},
                            {"HideInHierarchy", 1},
                            {"HideInInspector", 2},
                            {"DontSaveInEditor", 4},
                            {"NotEditable", 8},
                            {"DontSaveInBuild", 16},
                            {"DontUnloadUnusedAsset", 32},
                            {"DontSave", 52},
                            {"HideAndDontSave", 61}};
// World is 0 and Self is 1; both are checked against the engine declaration. This table becomes
// the global Space, which is separate from the Space key inside KeyCode (32).
constexpr M kSpace[] = {{"World", 0}, {"Self", 1}};
// Number 3 is skipped, so High is 4. The order still rises with the priority, which keeps
// comparisons meaningful, but adding 1 to Normal gives a value without a row.
constexpr M kThreadPriority[] = {{"Low", 0}, {"BelowNormal", 1}, {"Normal", 2}, {"High", 4}};
constexpr M kPrimitiveType[] = {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}};
constexpr M kLoadSceneMode[] = {{"Single", 0}, {"Additive", 1}};
// RequireReceiver is the zero value, so a zero passed as the option asks for a receiver; not
// needing one has to be stated as 1.
constexpr M kSendMessageOptions[] = {{"RequireReceiver", 0}, {"DontRequireReceiver", 1}};
constexpr M kAnimationBlendMode[] = {{"Blend", 0}, {"Additive", 1}};
// AlwaysAnimate (0) and BasedOnRenderers (1) have the same numbers in kAnimatorCullingMode, but 2
// is BasedOnClipBounds here and CullCompletely there, and 3 exists only here.
constexpr M kAnimationCullingType[] = {
    {"AlwaysAnimate", 0}, {"BasedOnRenderers", 1}, {"BasedOnClipBounds", 2}, {"BasedOnUserBounds", 3}};
// BasedOnRenderers, the last row, is a second name for CullUpdateTransforms; both are 1. Four
// names thus cover the numbers 0 to 2.
constexpr M kAnimatorCullingMode[] = {
    {"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1}, {"CullCompletely", 2}, {"BasedOnRenderers", 1}};
constexpr M kAnimatorUpdateMode[] = {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}};
// The limbs come in the same order as in kAvatarIKGoal but start two later, after Root and Body: a
// goal plus 2 gives the target, so RightHand is 3 there and 5 here. Passing a goal unchanged would
// turn LeftFoot (0) into Root.
constexpr M kAvatarTarget[] = {{"Root", 0},      {"Body", 1},     {"LeftFoot", 2},
                               {"RightFoot", 3}, {"LeftHand", 4}, {"RightHand", 5}};
constexpr M kAvatarIKGoal[] = {{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}};
// Only 0 and 4 are used, so StopAll is not the integer after StopSameLayer.
constexpr M kPlayMode[] = {{"StopSameLayer", 0}, {"StopAll", 4}};
// Only 0 and 2 are used; PlayNow is 2, and 1 matches no row.
constexpr M kQueueMode[] = {{"CompleteOthers", 0}, {"PlayNow", 2}};
// Once and Clamp are two names for 1. The later values double (2, 4, 8), so 3 and 5 to 7 match no
// row and counting upwards from Default does not visit the modes.
constexpr M kWrapMode[] = {{"Default", 0}, {"Once", 1},     {"Clamp", 1},
                           {"Loop", 2},    {"PingPong", 4}, {"ClampForever", 8}};
// The non-zero rows equal the bone count in their names. Auto is 0, so a comparison such as "fewer
// than two bones" would wrongly take in Auto unless it is handled first.
constexpr M kSkinQuality[] = {{"Auto", 0}, {"Bone1", 1}, {"Bone2", 2}, {"Bone4", 4}};
// Among the limbs and the eyes the right side is the left side plus 1 (LeftHand 17, RightHand 18).
// Fingers come in blocks of fifteen, left from 24 and right from 39: block start + 3 * finger +
// joint, so LeftRingDistal is 24 + 3 * 3 + 2 = 35 and its right twin 35 + 15 = 50. UpperChest is
// 54, far from Chest (8). LastBone (55) is no bone but the count of those before it; a Lua loop,
// which includes its end value, has to stop at LastBone - 1.
constexpr M kHumanBodyBones[] = {{"Hips", 0},
                                 {"LeftUpperLeg", 1},
                                 {"RightUpperLeg", 2},
                                 {"LeftLowerLeg", 3},
                                 {"RightLowerLeg", 4},
                                 {"LeftFoot", 5},
                                 {"RightFoot", 6},
                                 {"Spine", 7},
                                 {"Chest", 8},
                                 {"Neck", 9},
                                 {"Head", 10},
                                 {"LeftShoulder", 11},
                                 {"RightShoulder", 12},
                                 {"LeftUpperArm", 13},
                                 {"RightUpperArm", 14},
                                 {"LeftLowerArm", 15},
                                 {"RightLowerArm", 16},
                                 {"LeftHand", 17},
                                 {"RightHand", 18},
                                 {"LeftToes", 19},
                                 {"RightToes", 20},
                                 {"LeftEye", 21},
                                 {"RightEye", 22},
                                 {"Jaw", 23},
                                 {"LeftThumbProximal", 24},
                                 {"LeftThumbIntermediate", 25},
                                 {"LeftThumbDistal", 26},
                                 {"LeftIndexProximal", 27},
                                 {"LeftIndexIntermediate", 28},
                                 {"LeftIndexDistal", 29},
                                 {"LeftMiddleProximal", 30},
                                 {"LeftMiddleIntermediate", 31},
                                 {"LeftMiddleDistal", 32},
                                 {"LeftRingProximal", 33},
                                 {"LeftRingIntermediate", 34},
                                 {"LeftRingDistal", 35},
                                 {"LeftLittleProximal", 36},
                                 {"LeftLittleIntermediate", 37},
                                 {"LeftLittleDistal", 38},
                                 {"RightThumbProximal", 39},
                                 {"RightThumbIntermediate", 40},
                                 {"RightThumbDistal", 41},
                                 {"RightIndexProximal", 42},
                                 {"RightIndexIntermediate", 43},
                                 {"RightIndexDistal", 44},
                                 {"RightMiddleProximal", 45},
                                 {"RightMiddleIntermediate", 46},
                                 {"RightMiddleDistal", 47},
                                 {"RightRingProximal", 48},
                                 {"RightRingIntermediate", 49},
                                 {"RightRingDistal", 50},
                                 {"RightLittleProximal", 51},
                                 {"RightLittleIntermediate", 52},
                                 {"RightLittleDistal", 53},
                                 {"UpperChest", 54},
                                 {"LastBone", 55}};
// The numbers run from 0 to 27 in row order. Spellings such as CarpettedHallway and Livingroom are
// the Lua keys themselves; respelling one would make scripts that use the present form read nil.
constexpr M kAudioReverbPreset[] = {{"Off", 0},
                                    {"Generic", 1},
                                    {"PaddedCell", 2},
                                    {"Room", 3},
                                    {"Bathroom", 4},
                                    {"Livingroom", 5},
                                    {"Stoneroom", 6},
                                    {"Auditorium", 7},
                                    {"Concerthall", 8},
                                    {"Cave", 9},
                                    {"Arena", 10},
                                    {"Hangar", 11},
                                    {"CarpettedHallway", 12},
                                    {"Hallway", 13},
                                    {"StoneCorridor", 14},
                                    {"Alley", 15},
                                    {"Forest", 16},
                                    {"City", 17},
                                    {"Mountains", 18},
                                    {"Quarry", 19},
                                    {"Plain", 20},
                                    {"ParkingLot", 21},
                                    {"SewerPipe", 22},
                                    {"Underwater", 23},
                                    {"Drugged", 24},
                                    {"Dizzy", 25},
                                    {"Psychotic", 26},
                                    {"User", 27}};
constexpr M kAudioRolloffMode[] = {{"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2}};
// The numbers are positions, not channel counts. Mono (1) and Stereo (2) happen to agree with
// their counts, but Quad is 3 and Mode7point1 is 6.
constexpr M kAudioSpeakerMode[] = {{"Raw", 0},      {"Mono", 1},        {"Stereo", 2},      {"Quad", 3},
                                   {"Surround", 4}, {"Mode5point1", 5}, {"Mode7point1", 6}, {"Prologic", 7}};
// The numbers have wide gaps: after AIFF (2) comes IT (10), and 11, 15, 16, 18 and 19 have no row
// either. The first key is UNKNOWN in capitals, unlike the Unknown of other tables, and Lua tells
// the two apart.
constexpr M kAudioType[] = {{"UNKNOWN", 0}, {"ACC", 1},        {"AIFF", 2},       {"IT", 10},  {"MOD", 12},
                            {"MPEG", 13},   {"OGGVORBIS", 14}, {"S3M", 17},       {"WAV", 20}, {"XM", 21},
                            {"XMA", 22},    {"VAG", 23},       {"AUDIOQUEUE", 24}};
constexpr M kFFTWindow[] = {{"Rectangular", 0}, {"Triangle", 1}, {"Hamming", 2},
                            {"Hanning", 3},     {"Blackman", 4}, {"BlackmanHarris", 5}};
constexpr M kAudioVelocityUpdateMode[] = {{"Auto", 0}, {"Fixed", 1}, {"Dynamic", 2}};
// Failed (3) is above Loaded (2), so waiting for "at least Loaded" would also end on a failure. A
// script has to compare with both numbers separately.
constexpr M kAudioDataLoadState[] = {{"Unloaded", 0}, {"Loading", 1}, {"Loaded", 2}, {"Failed", 3}};
constexpr M kCollisionDetectionMode[] = {
    {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
// Seven names cover four numbers: Sides, Above and Below are the bits 1, 2 and 4, and each has a
// Collided alias. Touching a wall and the ground at once gives 1 + 4 = 5, so a test for Below has
// to look at its bit and not at equality. Joining a name with its own alias by addition goes
// wrong: Sides + CollidedSides is 2, which is Above.
constexpr M kCollisionFlags[] = {{"None", 0},          {"Sides", 1}, {"CollidedSides", 1}, {"Above", 2},
                                 {"CollidedAbove", 2}, {"Below", 4}, {"CollidedBelow", 4}};
// The numbers jump from 2 to 5, so 3 and 4 match no row and Acceleration is not the fourth
// integer.
constexpr M kForceMode[] = {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}};
// Position axes are the bits 2, 4 and 8; rotation axes are the same bits times 8, so 16, 32 and
// 64. The lowest bit, 1, has no name. The unions are FreezePosition 2 + 4 + 8 = 14, FreezeRotation
// 16 + 32 + 64 = 112 and FreezeAll 14 + 112 = 126. Adding a bit that a union already holds spills
// over: FreezePosition + FreezePositionX is 16, which is FreezeRotationX.
constexpr M kRigidbodyConstraints[] = {{"None", 0},
                                       {"FreezePositionX", 2},
                                       {"FreezePositionY", 4},
                                       {"FreezePositionZ", 8},
                                       {"FreezeRotationX", 16},
                                       {"FreezeRotationY", 32},
                                       {"FreezeRotationZ", 64},
                                       {"FreezePosition", 14},
                                       {"FreezeRotation", 112},
                                       {"FreezeAll", 126}};
constexpr M kRigidbodyInterpolation[] = {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}};
// PositionAndVelocity is the union of the two bits before it, 1 + 2 = 3. The similar-looking
// kJointProjectionMode is plain counting.
constexpr M kJointDriveMode[] = {{"None", 0}, {"Position", 1}, {"Velocity", 2}, {"PositionAndVelocity", 3}};
// PositionAndRotation is 1 and PositionOnly is 2, so the higher number projects less, and the
// values cannot be joined as bits.
constexpr M kJointProjectionMode[] = {{"None", 0}, {"PositionAndRotation", 1}, {"PositionOnly", 2}};
constexpr M kConfigurableJointMotion[] = {{"Locked", 0}, {"Limited", 1}, {"Free", 2}};
constexpr M kRotationDriveMode[] = {{"XYAndZ", 0}, {"Slerp", 1}};
// Multiply (1) stands after Minimum (2), so the position of a row is not its number.
constexpr M kPhysicMaterialCombine[] = {{"Average", 0}, {"Minimum", 2}, {"Multiply", 1}, {"Maximum", 3}};
// Error and Undetermined are negative, and 0 is already a definite result,
// PrivateIPNoNATPunchthrough. A script can therefore ask for "0 or more" to know that the test has
// an answer. Mind the letter case: the last two keys write NATpunchthrough with a small p, the
// earlier ones NATPunchthrough.
constexpr M kConnectionTesterStatus[] = {{"Error", -2},
                                         {"Undetermined", -1},
                                         {"PrivateIPNoNATPunchthrough", 0},
                                         {"PrivateIPHasNATPunchthrough", 1},
                                         {"PublicIPIsConnectable", 2},
                                         {"PublicIPPortBlocked", 3},
                                         {"PublicIPNoServerStarted", 4},
                                         {"LimitedNATPunchthroughPortRestricted", 5},
                                         {"LimitedNATPunchthroughSymmetric", 6},
                                         {"NATpunchthroughFullCone", 7},
                                         {"NATpunchthroughAddressRestrictedCone", 8}};
// Failures lie on both sides of zero: InvalidPassword is 23, IncorrectParameters is -3. The test
// for an error is therefore "not equal to NoError"; a greater-than or less-than test would miss
// one group. Rows are not in number order.
constexpr M kNetworkConnectionError[] = {{"NoError", 0},
                                         {"RSAPublicKeyMismatch", 21},
                                         {"InvalidPassword", 23},
                                         {"ConnectionFailed", 15},
                                         {"TooManyConnectedPlayers", 18},
                                         {"ConnectionBanned", 22},
                                         {"AlreadyConnectedToServer", 16},
                                         {"AlreadyConnectedToAnotherServer", -1},
                                         {"CreateSocketOrThreadFailure", -2},
                                         {"IncorrectParameters", -3},
                                         {"EmptyConnectTarget", -4},
                                         {"InternalDirectConnectFailed", -5},
                                         {"NATTargetNotConnected", 69},
                                         {"NATTargetConnectionLost", 71},
                                         {"NATPunchthroughFailed", 73}};
// Disconnected is 19 here but 0 in kNetworkPeerType: one is a reason for losing the connection,
// the other a state. There is no zero row.
constexpr M kNetworkDisconnection[] = {{"LostConnection", 20}, {"Disconnected", 19}};
constexpr M kNetworkPeerType[] = {{"Disconnected", 0}, {"Server", 1}, {"Client", 2}, {"Connecting", 3}};
// The buffered forms are the plain ones plus 4: OthersBuffered is 1 + 4 = 5 and AllBuffered is 2 +
// 4 = 6. Server has no buffered row, so 4 matches nothing, and neither does 3.
constexpr M kRPCMode[] = {{"Server", 0}, {"Others", 1}, {"OthersBuffered", 5}, {"All", 2}, {"AllBuffered", 6}};
constexpr M kNetworkStateSynchronization[] = {{"Off", 0}, {"ReliableDeltaCompressed", 1}, {"Unreliable", 2}};
// The numbers do not measure size throughout: None is 4, above NoLimit (3), and 0 is Tiny.
// Greater-than comparisons have to leave None out.
constexpr M kProceduralCacheSize[] = {{"Tiny", 0}, {"Medium", 1}, {"Heavy", 2}, {"NoLimit", 3}, {"None", 4}};
// These are counted values even though two names join others: DoNothingAndCache is 5, while
// DoNothing plus Cache would give 0 + 4 = 4, which is Cache alone.
constexpr M kProceduralLoadingBehavior[] = {{"DoNothing", 0},      {"Generate", 1}, {"BakeAndKeep", 2},
                                            {"BakeAndDiscard", 3}, {"Cache", 4},    {"DoNothingAndCache", 5}};
// For Float and the three vectors the number equals the count of components, 1 to 4. The rule ends
// there: Color3 is 5 and Color4 is 6, so a component count must not be read from the number in
// general.
constexpr M kProceduralPropertyType[] = {{"Boolean", 0}, {"Float", 1},  {"Vector2", 2}, {"Vector3", 3}, {"Vector4", 4},
                                         {"Color3", 5},  {"Color4", 6}, {"Enum", 7},    {"Texture", 8}, {"String", 9}};
constexpr M kProceduralOutputType[] = {{"Unknown", 0},          {"Diffuse", 1},    {"Normal", 2},    {"Height", 3},
                                       {"Emissive", 4},         {"Specular", 5},   {"Opacity", 6},   {"Smoothness", 7},
                                       {"AmbientOcclusion", 8}, {"DetailMask", 9}, {"Metallic", 10}, {"Roughness", 11}};
// The numbers do not grow with the share of processors: One is 1, Half is 2, and All is 3, but 0
// is Unsupported, not "none in use".
constexpr M kProceduralProcessorUsage[] = {{"Unsupported", 0}, {"One", 1}, {"Half", 2}, {"All", 3}};
// Bold and Italic act as the bits 1 and 2, and BoldAndItalic is their sum, 3.
constexpr M kFontStyle[] = {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};
// The number is 3 * row + column, with rows from the top and columns from the left: MiddleRight is
// 3 * 1 + 2 = 5. In reverse, dividing by 3 gives the row and the remainder the column.
// kSpriteAlignment does not follow this rule.
constexpr M kTextAnchor[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                             {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                             {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
constexpr M kTextClipping[] = {{"Overflow", 0}, {"Clip", 1}};
constexpr M kImagePosition[] = {{"ImageLeft", 0}, {"ImageAbove", 1}, {"ImageOnly", 2}, {"TextOnly", 3}};
constexpr M kScaleMode[] = {{"StretchToFill", 0}, {"ScaleAndCrop", 1}, {"ScaleToFit", 2}};
// Overflow is 1 here but 0 in kTextClipping, so the same word needs the number from its own table.
constexpr M kHorizontalWrapMode[] = {{"Wrap", 0}, {"Overflow", 1}};
// The member names repeat the enumeration's name, so a script has to write both, as in
// ARTrackingStateReason.ARTrackingStateReasonNone.
constexpr M kARTrackingStateReason[] = {{"ARTrackingStateReasonNone", 0},
                                        {"ARTrackingStateReasonInitializing", 1},
                                        {"ARTrackingStateReasonExcessiveMotion", 2},
                                        {"ARTrackingStateReasonInsufficientFeatures", 3},
                                        {"ARTrackingStateReasonRelocalizing", 4}};
// One bit per kind of hit, so several kinds can be asked for in one mask: feature points with
// ExistingPlaneUsingExtent give 1 + 16 = 17. VerticalPlane and EstimatedVerticalPlane share bit 4;
// adding both gives 8, which is ExistingPlane, so only one of them may go into a sum.
constexpr M kARHitTestResultType[] = {{"ARHitTestResultTypeFeaturePoint", 1},
                                      {"ARHitTestResultTypeHorizontalPlane", 2},
                                      {"ARHitTestResultTypeVerticalPlane", 4},
                                      {"ARHitTestResultTypeEstimatedVerticalPlane", 4},
                                      {"ARHitTestResultTypeExistingPlane", 8},
                                      {"ARHitTestResultTypeExistingPlaneUsingExtent", 16},
                                      {"ARHitTestResultTypeExistingPlaneUsingGeometry", 32}};
constexpr M kUnityARAlignment[] = {
    {"UnityARAlignmentGravity", 0}, {"UnityARAlignmentGravityAndHeading", 1}, {"UnityARAlignmentCamera", 2}};

// One argument yields the three fields of an entry: GC_ENUM(TouchPhase) becomes {"TouchPhase",
// kTouchPhase, 5}. The global's name and the array's name are thereby tied, so a global is renamed
// by renaming both. The row count has to be taken here, where the array type is still known;
// through the members pointer, sizeof would measure a pointer. Rows can be added to an array
// without touching a count.
#define GC_ENUM(name) \
    { #name, k##name, static_cast < int32_t>(sizeof(k##name) / sizeof(k##name[0])) }
// An array reaches Lua only through an entry here, so a new enumeration needs two edits: its array
// above and its GC_ENUM line. Forgetting the second still compiles, but scripts find nil instead
// of a table. Each name may stand once, as a second entry would set the same global again. The
// array is constant data with static storage, so the pointer that LuaEnum::Enumerations returns
// stays valid for the whole run, and the length is worked out there with sizeof.
constexpr LuaEnum::Enumeration kEnumerations[] = {
    GC_ENUM(KeyCode),
    GC_ENUM(TouchPhase),
    GC_ENUM(TouchType),
    GC_ENUM(DeviceOrientation),
    GC_ENUM(ScreenOrientation),
    GC_ENUM(TouchScreenKeyboardType),
    GC_ENUM(DeviceType),
    GC_ENUM(LocationServiceStatus),
    GC_ENUM(CursorMode),
    GC_ENUM(CursorLockMode),
    GC_ENUM(IMECompositionMode),
    GC_ENUM(FullScreenMovieControlMode),
    GC_ENUM(FullScreenMovieScalingMode),
    GC_ENUM(CalendarUnit),
    GC_ENUM(CalendarIdentifier),
    GC_ENUM(RemoteNotificationType),
    GC_ENUM(NetworkReachability),
    GC_ENUM(DeviceGeneration),
    GC_ENUM(BatteryStatus),
    GC_ENUM(CameraClearFlags),
    GC_ENUM(CameraType),
    GC_ENUM(DepthTextureMode),
    GC_ENUM(RenderingPath),
    GC_ENUM(OpaqueSortMode),
    GC_ENUM(LightType),
    GC_ENUM(LightRenderMode),
    GC_ENUM(LightShadows),
    GC_ENUM(LightmapBakeType),
    GC_ENUM(LightmapsMode),
    GC_ENUM(FogMode),
    GC_ENUM(ShadowProjection),
    GC_ENUM(ShadowCastingMode),
    GC_ENUM(NPOTSupport),
    GC_ENUM(AnisotropicFiltering),
    GC_ENUM(BlendWeights),
    GC_ENUM(FilterMode),
    GC_ENUM(TextureWrapMode),
    GC_ENUM(TextureFormat),
    GC_ENUM(RenderTextureFormat),
    GC_ENUM(RenderTextureReadWrite),
    GC_ENUM(ColorSpace),
    GC_ENUM(CubemapFace),
    GC_ENUM(ParticleSystemRenderMode),
    GC_ENUM(ParticleSystemSimulationSpace),
    GC_ENUM(SpriteMeshType),
    GC_ENUM(SpriteAlignment),
    GC_ENUM(SpritePackingMode),
    GC_ENUM(TerrainRenderFlags),
    GC_ENUM(ReflectionProbeMode),
    GC_ENUM(QualityLevel),
    GC_ENUM(ParticleRenderMode),
    GC_ENUM(ParticleSystemScalingMode),
    GC_ENUM(ReflectionProbeUsage),
    GC_ENUM(LightProbeUsage),
    GC_ENUM(DetailRenderMode),
    GC_ENUM(MeshTopology),
    GC_ENUM(LogType),
    GC_ENUM(RuntimePlatform),
    GC_ENUM(SystemLanguage),
    GC_ENUM(HideFlags),
    GC_ENUM(Space),
    GC_ENUM(ThreadPriority),
    GC_ENUM(PrimitiveType),
    GC_ENUM(LoadSceneMode),
    GC_ENUM(SendMessageOptions),
    GC_ENUM(AnimationBlendMode),
    GC_ENUM(AnimationCullingType),
    GC_ENUM(AnimatorCullingMode),
    GC_ENUM(AnimatorUpdateMode),
    GC_ENUM(AvatarTarget),
    GC_ENUM(AvatarIKGoal),
    GC_ENUM(PlayMode),
    GC_ENUM(QueueMode),
    GC_ENUM(WrapMode),
    GC_ENUM(SkinQuality),
    GC_ENUM(HumanBodyBones),
    GC_ENUM(AudioReverbPreset),
    GC_ENUM(AudioRolloffMode),
    GC_ENUM(AudioSpeakerMode),
    GC_ENUM(AudioType),
    GC_ENUM(FFTWindow),
    GC_ENUM(AudioVelocityUpdateMode),
    GC_ENUM(AudioDataLoadState),
    GC_ENUM(CollisionDetectionMode),
    GC_ENUM(CollisionFlags),
    GC_ENUM(ForceMode),
    GC_ENUM(RigidbodyConstraints),
    GC_ENUM(RigidbodyInterpolation),
    GC_ENUM(JointDriveMode),
    GC_ENUM(JointProjectionMode),
    GC_ENUM(ConfigurableJointMotion),
    GC_ENUM(RotationDriveMode),
    GC_ENUM(PhysicMaterialCombine),
    GC_ENUM(ConnectionTesterStatus),
    GC_ENUM(NetworkConnectionError),
    GC_ENUM(NetworkDisconnection),
    GC_ENUM(NetworkPeerType),
    GC_ENUM(RPCMode),
    GC_ENUM(NetworkStateSynchronization),
    GC_ENUM(ProceduralCacheSize),
    GC_ENUM(ProceduralLoadingBehavior),
    GC_ENUM(ProceduralPropertyType),
    GC_ENUM(ProceduralOutputType),
    GC_ENUM(ProceduralProcessorUsage),
    GC_ENUM(FontStyle),
    GC_ENUM(TextAnchor),
    GC_ENUM(TextClipping),
    GC_ENUM(ImagePosition),
    GC_ENUM(ScaleMode),
    GC_ENUM(HorizontalWrapMode),
    GC_ENUM(ARTrackingStateReason),
    GC_ENUM(ARHitTestResultType),
    GC_ENUM(UnityARAlignment),
};
#undef GC_ENUM

// Members the engine stand-in declares carry the same numbers here.
constexpr int32_t ValueOf(const M* members, int32_t count, const char* name) {
    // A linear search that stops at the first row with the name, at compile time when a
    // static_assert asks for it. With a count of zero the loop is skipped and the result is the
    // "not found" number.
    for (int32_t i = 0; i < count; ++i) {
        // Both pointers start afresh for each row, because the comparison below moves them.
        // Characters are compared by hand since the standard strcmp is not constexpr and could not
        // be relied on inside a static_assert.
        const char* a = members[i].name;
        const char* b = name;
        while (*a != 0 && *a == *b) ++a, ++b;
        // Both strings must have ended, or a mere prefix would count as a match. Looking for "A"
        // passes the row "Alpha0": after the shared A, the row still has an l while the name is
        // finished. Looking for "F10" passes "F1" the other way round, with the row finished
        // first.
        if (*a == 0 && *b == 0) return members[i].value;
    }
    // Stands for "no such row". It has to differ from each number in the tables, whose lowest is
    // -127, so that a missing or misspelled row makes GC_SAME fail instead of agreeing by chance.
    return -1000000;
}
// Looks the member up by its spelling and compares the number with the enumerator of that name in
// VornicEngine, so the name has to exist on both sides: a missing enumerator is a compile error, a
// missing row fails the assert. The message names the culprit, as in "KeyCode.Tab". A macro called
// like a member would be replaced in the enumerator but not in the quoted text; X11 headers, for
// instance, define None, so such headers must not come before this one.
#define GC_SAME(en, member)                                                                                          \
    static_assert(                                                                                                   \
        ValueOf(k##en, sizeof(k##en) / sizeof(k##en[0]), #member) == static_cast<int32_t>(VornicEngine::en::member), \
        #en "." #member)
// The KeyCode checks cover the table except LeftApple, RightApple and the joystick rows. Each
// failing line is reported by itself, so a wrong number points straight to its key.
GC_SAME(KeyCode, None);
GC_SAME(KeyCode, Backspace);
GC_SAME(KeyCode, Tab);
GC_SAME(KeyCode, Clear);
GC_SAME(KeyCode, Return);
GC_SAME(KeyCode, Pause);
GC_SAME(KeyCode, Escape);
GC_SAME(KeyCode, Space);
GC_SAME(KeyCode, Exclaim);
GC_SAME(KeyCode, DoubleQuote);
GC_SAME(KeyCode, Hash);
GC_SAME(KeyCode, Dollar);
GC_SAME(KeyCode, Ampersand);
GC_SAME(KeyCode, Quote);
GC_SAME(KeyCode, LeftParen);
GC_SAME(KeyCode, RightParen);
GC_SAME(KeyCode, Asterisk);
GC_SAME(KeyCode, Plus);
GC_SAME(KeyCode, Comma);
GC_SAME(KeyCode, Minus);
GC_SAME(KeyCode, Period);
GC_SAME(KeyCode, Slash);
GC_SAME(KeyCode, Alpha0);
GC_SAME(KeyCode, Alpha1);
GC_SAME(KeyCode, Alpha2);
GC_SAME(KeyCode, Alpha3);
GC_SAME(KeyCode, Alpha4);
GC_SAME(KeyCode, Alpha5);
GC_SAME(KeyCode, Alpha6);
GC_SAME(KeyCode, Alpha7);
GC_SAME(KeyCode, Alpha8);
GC_SAME(KeyCode, Alpha9);
GC_SAME(KeyCode, Colon);
GC_SAME(KeyCode, Semicolon);
GC_SAME(KeyCode, Less);
GC_SAME(KeyCode, Equals);
GC_SAME(KeyCode, Greater);
GC_SAME(KeyCode, Question);
GC_SAME(KeyCode, At);
GC_SAME(KeyCode, LeftBracket);
GC_SAME(KeyCode, Backslash);
GC_SAME(KeyCode, RightBracket);
GC_SAME(KeyCode, Caret);
GC_SAME(KeyCode, Underscore);
GC_SAME(KeyCode, BackQuote);
// One-letter names work because ValueOf needs a whole match; otherwise A would stop at the earlier
// row Alpha0 and yield 48 instead of 97.
GC_SAME(KeyCode, A);
GC_SAME(KeyCode, B);
GC_SAME(KeyCode, C);
GC_SAME(KeyCode, D);
GC_SAME(KeyCode, E);
GC_SAME(KeyCode, F);
GC_SAME(KeyCode, G);
GC_SAME(KeyCode, H);
GC_SAME(KeyCode, I);
GC_SAME(KeyCode, J);
GC_SAME(KeyCode, K);
GC_SAME(KeyCode, L);
GC_SAME(KeyCode, M);
GC_SAME(KeyCode, N);
GC_SAME(KeyCode, O);
GC_SAME(KeyCode, P);
GC_SAME(KeyCode, Q);
GC_SAME(KeyCode, R);
GC_SAME(KeyCode, S);
GC_SAME(KeyCode, T);
GC_SAME(KeyCode, U);
GC_SAME(KeyCode, V);
GC_SAME(KeyCode, W);
GC_SAME(KeyCode, X);
GC_SAME(KeyCode, Y);
GC_SAME(KeyCode, Z);
GC_SAME(KeyCode, Delete);
GC_SAME(KeyCode, Keypad0);
GC_SAME(KeyCode, Keypad1);
GC_SAME(KeyCode, Keypad2);
GC_SAME(KeyCode, Keypad3);
GC_SAME(KeyCode, Keypad4);
GC_SAME(KeyCode, Keypad5);
GC_SAME(KeyCode, Keypad6);
GC_SAME(KeyCode, Keypad7);
GC_SAME(KeyCode, Keypad8);
GC_SAME(KeyCode, Keypad9);
GC_SAME(KeyCode, KeypadPeriod);
GC_SAME(KeyCode, KeypadDivide);
GC_SAME(KeyCode, KeypadMultiply);
GC_SAME(KeyCode, KeypadMinus);
GC_SAME(KeyCode, KeypadPlus);
GC_SAME(KeyCode, KeypadEnter);
GC_SAME(KeyCode, KeypadEquals);
GC_SAME(KeyCode, UpArrow);
GC_SAME(KeyCode, DownArrow);
GC_SAME(KeyCode, RightArrow);
GC_SAME(KeyCode, LeftArrow);
GC_SAME(KeyCode, Insert);
GC_SAME(KeyCode, Home);
GC_SAME(KeyCode, End);
GC_SAME(KeyCode, PageUp);
GC_SAME(KeyCode, PageDown);
// F1 and F10 to F15 share their first two characters, which the end-of-string test in ValueOf
// keeps apart: F1 gives 282 and F10 gives 291.
GC_SAME(KeyCode, F1);
GC_SAME(KeyCode, F2);
GC_SAME(KeyCode, F3);
GC_SAME(KeyCode, F4);
GC_SAME(KeyCode, F5);
GC_SAME(KeyCode, F6);
GC_SAME(KeyCode, F7);
GC_SAME(KeyCode, F8);
GC_SAME(KeyCode, F9);
GC_SAME(KeyCode, F10);
GC_SAME(KeyCode, F11);
GC_SAME(KeyCode, F12);
GC_SAME(KeyCode, F13);
GC_SAME(KeyCode, F14);
GC_SAME(KeyCode, F15);
GC_SAME(KeyCode, Numlock);
GC_SAME(KeyCode, CapsLock);
GC_SAME(KeyCode, ScrollLock);
GC_SAME(KeyCode, RightShift);
GC_SAME(KeyCode, LeftShift);
GC_SAME(KeyCode, RightControl);
GC_SAME(KeyCode, LeftControl);
GC_SAME(KeyCode, RightAlt);
GC_SAME(KeyCode, LeftAlt);
// The Apple names have no check of their own. Should the engine's number for LeftCommand or
// RightCommand change, this assert fails, and the matching Apple row has to be changed in the same
// step.
GC_SAME(KeyCode, LeftCommand);
GC_SAME(KeyCode, LeftWindows);
GC_SAME(KeyCode, RightCommand);
GC_SAME(KeyCode, RightWindows);
GC_SAME(KeyCode, AltGr);
GC_SAME(KeyCode, Help);
GC_SAME(KeyCode, Print);
GC_SAME(KeyCode, SysReq);
GC_SAME(KeyCode, Break);
GC_SAME(KeyCode, Menu);
GC_SAME(KeyCode, Mouse0);
GC_SAME(KeyCode, Mouse1);
GC_SAME(KeyCode, Mouse2);
GC_SAME(KeyCode, Mouse3);
GC_SAME(KeyCode, Mouse4);
GC_SAME(KeyCode, Mouse5);
GC_SAME(KeyCode, Mouse6);
// Order matters to scripts that compare log types, so the checks pin each of the five numbers and
// not just the first and last.
GC_SAME(LogType, Error);
GC_SAME(LogType, Assert);
GC_SAME(LogType, Warning);
GC_SAME(LogType, Log);
GC_SAME(LogType, Exception);
GC_SAME(LoadSceneMode, Single);
GC_SAME(LoadSceneMode, Additive);
// Six of the seven rows are checked; the remaining one, Landscape, has to follow LandscapeLeft by
// hand.
GC_SAME(ScreenOrientation, Unknown);
GC_SAME(ScreenOrientation, Portrait);
GC_SAME(ScreenOrientation, PortraitUpsideDown);
GC_SAME(ScreenOrientation, LandscapeLeft);
GC_SAME(ScreenOrientation, LandscapeRight);
GC_SAME(ScreenOrientation, AutoRotation);
GC_SAME(SendMessageOptions, RequireReceiver);
GC_SAME(SendMessageOptions, DontRequireReceiver);
// Here the first argument names both the enumeration in VornicEngine and the array kSpace, so the
// key KeyCode.Space does not get in the way.
GC_SAME(Space, World);
GC_SAME(Space, Self);
GC_SAME(TouchPhase, Began);
GC_SAME(TouchPhase, Moved);
GC_SAME(TouchPhase, Stationary);
GC_SAME(TouchPhase, Ended);
GC_SAME(TouchPhase, Canceled);
// Eight platforms are checked. The other rows, the MetroPlayer and WSAPlayer pairs among them,
// have no second source in this header, so their numbers need care when edited.
GC_SAME(RuntimePlatform, OSXEditor);
GC_SAME(RuntimePlatform, OSXPlayer);
GC_SAME(RuntimePlatform, WindowsPlayer);
GC_SAME(RuntimePlatform, WindowsEditor);
GC_SAME(RuntimePlatform, IPhonePlayer);
GC_SAME(RuntimePlatform, Android);
GC_SAME(RuntimePlatform, LinuxPlayer);
GC_SAME(RuntimePlatform, LinuxEditor);
GC_SAME(FogMode, Linear);
GC_SAME(FogMode, Exponential);
GC_SAME(FogMode, ExponentialSquared);
// The three main names are checked; their aliases Single, Dual and Directional are not and must be
// kept at 0, 1 and 2 along with them.
GC_SAME(LightmapsMode, NonDirectional);
GC_SAME(LightmapsMode, CombinedDirectional);
GC_SAME(LightmapsMode, SeparateDirectional);
// The cast to int32_t keeps the sign, so the -1 of Uninitialized is compared as -1.
GC_SAME(ColorSpace, Uninitialized);
GC_SAME(ColorSpace, Gamma);
GC_SAME(ColorSpace, Linear);
GC_SAME(FilterMode, Point);
GC_SAME(FilterMode, Bilinear);
GC_SAME(FilterMode, Trilinear);
GC_SAME(TextureWrapMode, Repeat);
GC_SAME(TextureWrapMode, Clamp);
// These are the first five rows, 1 to 5. The remaining formats, including the names that share
// -127, are not compared here.
GC_SAME(TextureFormat, Alpha8);
GC_SAME(TextureFormat, ARGB4444);
GC_SAME(TextureFormat, RGB24);
GC_SAME(TextureFormat, RGBA32);
GC_SAME(TextureFormat, ARGB32);
// The same member name can be checked in two enumerations because the array is chosen by the first
// argument: ARGB32 must be 0 here, while the check above wants 5 from kTextureFormat.
GC_SAME(RenderTextureFormat, ARGB32);
GC_SAME(RenderTextureFormat, Depth);
GC_SAME(RenderTextureFormat, ARGBHalf);
GC_SAME(RenderTextureFormat, RGB565);
GC_SAME(RenderTextureFormat, Default);
GC_SAME(RenderTextureFormat, DefaultHDR);
GC_SAME(RenderTextureReadWrite, Default);
GC_SAME(RenderTextureReadWrite, Linear);
GC_SAME(RenderTextureReadWrite, sRGB);
GC_SAME(NPOTSupport, None);
GC_SAME(NPOTSupport, Restricted);
GC_SAME(NPOTSupport, Full);
#undef GC_SAME

}  // namespace
}  // namespace LuaInterface
