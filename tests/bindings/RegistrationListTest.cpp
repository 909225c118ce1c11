// The registration list, position by position. Each of its 257 positions binds its class (the full
// name its type-name pass records, its package key, its function count), and each pass leaves its
// mark: the type-name pass (2) the full name under the short name, the register pass (0) the class
// table with every function and the function table "<short name>_", the link pass (1) the package
// entry with its collection hook and extra metamethods, the global of a short name listed once, and
// the class table's link to its nearest bound base, found even when the base stands later in the
// list. Taken together 256 distinct classes register 5,060 script functions, in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "bindings/ui/UIBindings.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "engine/core/GameObject.h"
#include "system/Type.h"

namespace BindingTest {
namespace {

// Compares the live registration with a table of expected rows. kPositions drives one
// parameterised test per position, which reads the Lua state and the type-name index, while small
// maps hold the classes that depart from the general rule. Plain fixture tests then run single
// passes again or look at chosen classes. The index is one object for the process, reached through
// Instance(), so a pass or a Clear in one test changes what later look-ups see. Positions count
// from 1 and array elements from 0, so each access subtracts one.
struct Position {
    const char* fullName;  // the full name its type-name pass records ('+' joins a nested class)
    size_t functions;      // the rows of its function table
    const char* base;      // the class whose class table its class table links to; null for the root
};

// The list, position by position.
const Position kPositions[] = {
    {"TestNamespace.TestClass", 11, "System.Object"},                                                // 1
    {"TestNamespace.TestClass+TestNestedClass", 7, "System.Object"},                                 // 2
    {"System.Object", 7, nullptr},                                                                   // 3
    {"System.Type", 6, "System.Object"},                                                             // 4
    {"VornicEngine.Quaternion", 28, "System.Object"},                                                // 5
    {"VornicEngine.Transform", 47, "VornicEngine.Component"},                                        // 6
    {"VornicEngine.Object", 13, "System.Object"},                                                    // 7
    {"VornicEngine.GameObject", 93, "VornicEngine.Object"},                                          // 8
    {"VornicEngine.Animation", 50, "VornicEngine.Behaviour"},                                        // 9
    {"VornicEngine.SceneManagement.SceneManager", 26, "System.Object"},                              // 10
    {"VornicEngine.SceneManagement.Scene", 12, "System.Object"},                                     // 11
    {"VornicEngine.Terrain", 62, "VornicEngine.Behaviour"},                                          // 12
    {"VornicEngine.Animator", 164, "VornicEngine.Behaviour"},                                        // 13
    {"VornicEngine.Application", 37, "System.Object"},                                               // 14
    {"VornicEngine.Light", 54, "VornicEngine.Behaviour"},                                            // 15
    {"UIAtlas", 18, "VornicEngine.MonoBehaviour"},                                                   // 16
    {"VornicEngine.AnimationState", 24, "System.Object"},                                            // 17
    {"VornicEngine.AnimationClip", 18, "VornicEngine.Motion"},                                       // 18
    {"VornicEngine.Motion", 8, "VornicEngine.Object"},                                               // 19
    {"VornicEngine.AnimationEvent", 16, "System.Object"},                                            // 20
    {"VornicEngine.AnimatorClipInfo", 2, "System.Object"},                                           // 21
    {"VornicEngine.Resources", 3, "System.Object"},                                                  // 22
    {"VornicEngine.RectTransform", 23, "VornicEngine.Transform"},                                    // 23
    {"RadialBlur", 0, "VornicEngine.MonoBehaviour"},                                                 // 24
    {"ColorCorrection", 2, "VornicEngine.MonoBehaviour"},                                            // 25
    {"VornicEngine.Camera", 77, "VornicEngine.Behaviour"},                                           // 26
    {"VornicEngine.FlareLayer", 0, "VornicEngine.Behaviour"},                                        // 27
    {"VASK.Common.Octets", 11, "System.Object"},                                                     // 28
    {"VASK.Common.OctetsStream", 31, "VASK.Common.Octets"},                                          // 29
    {"System.IO.BinaryReader", 18, "System.Object"},                                                 // 30
    {"System.IO.BinaryWriter", 15, "System.Object"},                                                 // 31
    {"ECGameSession", 10, "System.Object"},                                                          // 32
    {"TaskInterface", 3, "System.Object"},                                                           // 33
    {"UIInput", 46, "VornicEngine.MonoBehaviour"},                                                   // 34
    {"ID_FILTER", 6, "System.Object"},                                                               // 35
    {"GUIMsgHandler", 3, "VornicEngine.MonoBehaviour"},                                              // 36
    {"UIFollowTarget", 8, "VornicEngine.MonoBehaviour"},                                             // 37
    {"VornicEngine.Color", 24, "System.Object"},                                                     // 38
    {"VornicEngine.ReflectionProbe", 46, "VornicEngine.Behaviour"},                                  // 39
    {"VornicEngine.RenderSettings", 46, "VornicEngine.Object"},                                      // 40
    {"VornicEngine.Rendering.SphericalHarmonicsL2", 10, "System.Object"},                            // 41
    {"VornicEngine.Rigidbody", 94, "VornicEngine.Component"},                                        // 42
    {"UIRoot", 18, "VornicEngine.MonoBehaviour"},                                                    // 43
    {"UIBasicSprite", 25, "UIWidget"},                                                               // 44
    {"UISprite", 24, "UIBasicSprite"},                                                               // 45
    {"UILabel", 106, "UIWidget"},                                                                    // 46
    {"UIPanel", 67, "UIRect"},                                                                       // 47
    {"FxOne", 10, "VornicEngine.MonoBehaviour"},                                                     // 48
    {"VornicEngine.Renderer", 47, "VornicEngine.Component"},                                         // 49
    {"VornicEngine.SkinnedMeshRenderer", 17, "VornicEngine.Renderer"},                               // 50
    {"VornicEngine.MeshRenderer", 2, "VornicEngine.Renderer"},                                       // 51
    {"VornicEngine.ParticleSystemRenderer", 34, "VornicEngine.Renderer"},                            // 52
    {"VornicEngine.SpriteRenderer", 8, "VornicEngine.Renderer"},                                     // 53
    {"VornicEngine.Collider", 14, "VornicEngine.Component"},                                         // 54
    {"AnimEvent", 1, "VornicEngine.MonoBehaviour"},                                                  // 55
    {"VornicEngine.Bounds", 26, "System.Object"},                                                    // 56
    {"VornicEngine.Screen", 22, "System.Object"},                                                    // 57
    {"VornicEngine.Resolution", 6, "System.Object"},                                                 // 58
    {"Motor", 1, "VornicEngine.MonoBehaviour"},                                                      // 59
    {"LinearMotor", 0, "Motor"},                                                                     // 60
    {"VornicEngine.Physics", 138, "System.Object"},                                                  // 61
    {"VornicEngine.Texture", 13, "VornicEngine.Object"},                                             // 62
    {"VornicEngine.Texture2D", 18, "VornicEngine.Texture"},                                          // 63
    {"VornicEngine.Material", 40, "VornicEngine.Object"},                                            // 64
    {"VornicEngine.Shader", 62, "VornicEngine.Object"},                                              // 65
    {"LightmapSavingData", 5, "VornicEngine.MonoBehaviour"},                                         // 66
    {"UISpriteData", 34, "System.Object"},                                                           // 67
    {"VornicEngine.Component", 13, "VornicEngine.Object"},                                           // 68
    {"VornicEngine.Behaviour", 2, "VornicEngine.Component"},                                         // 69
    {"UIGrid", 32, "UIWidgetContainer"},                                                             // 70
    {"VornicEngine.StaticBatchingUtility", 2, "System.Object"},                                      // 71
    {"VornicEngine.MonoBehaviour", 0, "VornicEngine.Behaviour"},                                     // 72
    {"VornicEngine.AudioClip", 5, "VornicEngine.Object"},                                            // 73
    {"VornicEngine.AudioSource", 48, "VornicEngine.Behaviour"},                                      // 74
    {"VornicEngine.AudioListener", 0, "VornicEngine.Behaviour"},                                     // 75
    {"SoundOne", 20, "VornicEngine.MonoBehaviour"},                                                  // 76
    {"UITweener", 29, "VornicEngine.MonoBehaviour"},                                                 // 77
    {"TweenPosition", 16, "UITweener"},                                                              // 78
    {"TweenRotation", 15, "UITweener"},                                                              // 79
    {"TweenRotation360", 0, "TweenRotation"},                                                        // 80
    {"TweenScale", 7, "UITweener"},                                                                  // 81
    {"TweenTransform", 2, "UITweener"},                                                              // 82
    {"TweenVolume", 6, "UITweener"},                                                                 // 83
    {"TweenAlpha", 11, "UITweener"},                                                                 // 84
    {"TweenColor", 11, "UITweener"},                                                                 // 85
    {"TweenFOV", 12, "UITweener"},                                                                   // 86
    {"TweenHeight", 14, "UITweener"},                                                                // 87
    {"TweenWidth", 14, "UITweener"},                                                                 // 88
    {"TweenOrthoSize", 12, "UITweener"},                                                             // 89
    {"UICamera", 132, "VornicEngine.MonoBehaviour"},                                                 // 90
    {"VornicEngine.BoxCollider", 4, "VornicEngine.Collider"},                                        // 91
    {"VornicEngine.TextAsset", 2, "VornicEngine.Object"},                                            // 92
    {"ByteArray", 3, "System.Object"},                                                               // 93
    {"UITexture", 13, "UIBasicSprite"},                                                              // 94
    {"UIAnchor", 12, "VornicEngine.MonoBehaviour"},                                                  // 95
    {"UIResizedSnap", 5, "VornicEngine.MonoBehaviour"},                                              // 96
    {"UIScaledSnap", 5, "VornicEngine.MonoBehaviour"},                                               // 97
    {"UI2DSprite", 12, "UIBasicSprite"},                                                             // 98
    {"UI2DSpriteAnimation", 0, "VornicEngine.MonoBehaviour"},                                        // 99
    {"UIFont", 40, "VornicEngine.MonoBehaviour"},                                                    // 100
    {"UIOrthoCamera", 0, "VornicEngine.MonoBehaviour"},                                              // 101
    {"UISpriteAnimation", 10, "VornicEngine.MonoBehaviour"},                                         // 102
    {"UIStretch", 14, "VornicEngine.MonoBehaviour"},                                                 // 103
    {"UITextList", 13, "VornicEngine.MonoBehaviour"},                                                // 104
    {"UITooltip", 12, "VornicEngine.MonoBehaviour"},                                                 // 105
    {"UIViewport", 8, "VornicEngine.MonoBehaviour"},                                                 // 106
    {"ECSkillGfx", 26, "System.Object"},                                                             // 107
    {"AnimatedAlpha", 2, "VornicEngine.MonoBehaviour"},                                              // 108
    {"AnimatedColor", 2, "VornicEngine.MonoBehaviour"},                                              // 109
    {"SpringPosition", 13, "VornicEngine.MonoBehaviour"},                                            // 110
    {"FeskTools", 63, "System.Object"},                                                              // 111
    {"ActiveAnimation", 9, "VornicEngine.MonoBehaviour"},                                            // 112
    {"BMFont", 17, "System.Object"},                                                                 // 113
    {"BMGlyph", 23, "System.Object"},                                                                // 114
    {"BMSymbol", 13, "System.Object"},                                                               // 115
    {"FeskMath", 1, "System.Object"},                                                                // 116
    {"FeskText", 86, "System.Object"},                                                               // 117
    {"PropertyBinding", 11, "VornicEngine.MonoBehaviour"},                                           // 118
    {"PropertyReference", 19, "System.Object"},                                                      // 119
    {"VornicEngine.LineRenderer", 31, "VornicEngine.Renderer"},                                      // 120
    {"RealTime", 2, "VornicEngine.MonoBehaviour"},                                                   // 121
    {"SpringPanel", 7, "VornicEngine.MonoBehaviour"},                                                // 122
    {"UIRect", 42, "VornicEngine.MonoBehaviour"},                                                    // 123
    {"UISnapshotPoint", 12, "VornicEngine.MonoBehaviour"},                                           // 124
    {"UIWidget", 78, "UIRect"},                                                                      // 125
    {"UIButton", 29, "UIButtonColor"},                                                               // 126
    {"UIButtonActivate", 4, "VornicEngine.MonoBehaviour"},                                           // 127
    {"UIButtonColor", 20, "UIWidgetContainer"},                                                      // 128
    {"UIButtonColorExt", 12, "VornicEngine.MonoBehaviour"},                                          // 129
    {"UIButtonMessage", 8, "VornicEngine.MonoBehaviour"},                                            // 130
    {"UIButtonOffset", 8, "VornicEngine.MonoBehaviour"},                                             // 131
    {"UIButtonRotation", 8, "VornicEngine.MonoBehaviour"},                                           // 132
    {"UIButtonScale", 8, "VornicEngine.MonoBehaviour"},                                              // 133
    {"UICenterOnChild", 7, "VornicEngine.MonoBehaviour"},                                            // 134
    {"UICenterOnClick", 0, "VornicEngine.MonoBehaviour"},                                            // 135
    {"UIDragCamera", 2, "VornicEngine.MonoBehaviour"},                                               // 136
    {"UIDragDropContainer", 2, "VornicEngine.MonoBehaviour"},                                        // 137
    {"UIDragDropItem", 12, "VornicEngine.MonoBehaviour"},                                            // 138
    {"UIDragDropRoot", 2, "VornicEngine.MonoBehaviour"},                                             // 139
    {"UIDraggableCamera", 18, "VornicEngine.MonoBehaviour"},                                         // 140
    {"UIDragObject", 18, "VornicEngine.MonoBehaviour"},                                              // 141
    {"UIDragResize", 14, "VornicEngine.MonoBehaviour"},                                              // 142
    {"UIDragScrollView", 3, "VornicEngine.MonoBehaviour"},                                           // 143
    {"UIGrid", 32, "UIWidgetContainer"},                                                             // 144
    {"UIImageButton", 14, "VornicEngine.MonoBehaviour"},                                             // 145
    {"UIKeyBinding", 13, "VornicEngine.MonoBehaviour"},                                              // 146
    {"UIPlayAnimation", 26, "VornicEngine.MonoBehaviour"},                                           // 147
    {"UIPlaySound", 11, "VornicEngine.MonoBehaviour"},                                               // 148
    {"UIPlayTween", 23, "VornicEngine.MonoBehaviour"},                                               // 149
    {"UIPopupList", 73, "UIWidgetContainer"},                                                        // 150
    {"UIProgressBar", 32, "UIWidgetContainer"},                                                      // 151
    {"UIScrollBar", 5, "UISlider"},                                                                  // 152
    {"UIScrollView", 74, "VornicEngine.MonoBehaviour"},                                              // 153
    {"UISlider", 6, "UIProgressBar"},                                                                // 154
    {"UISoundVolume", 0, "VornicEngine.MonoBehaviour"},                                              // 155
    {"UITable", 24, "UILayout"},                                                                     // 156
    {"UIToggle", 36, "UIWidgetContainer"},                                                           // 157
    {"UIToggleLabel", 31, "VornicEngine.MonoBehaviour"},                                             // 158
    {"UIToggledComponents", 1, "VornicEngine.MonoBehaviour"},                                        // 159
    {"UIToggledObjects", 1, "VornicEngine.MonoBehaviour"},                                           // 160
    {"UIToggleEx", 27, "UIWidgetContainer"},                                                         // 161
    {"UIWidgetContainer", 0, "VornicEngine.MonoBehaviour"},                                          // 162
    {"UIWrapContent", 13, "VornicEngine.MonoBehaviour"},                                             // 163
    {"UIBoundsAnchor", 14, "VornicEngine.MonoBehaviour"},                                            // 164
    {"UIList", 19, "UILayout"},                                                                      // 165
    {"UIJoystick", 2, "VornicEngine.MonoBehaviour"},                                                 // 166
    {"UIScrollList", 13, "VornicEngine.MonoBehaviour"},                                              // 167
    {"GUIScrollList", 0, "VornicEngine.MonoBehaviour"},                                              // 168
    {"FxCacheMan", 21, "VornicEngine.MonoBehaviour"},                                                // 169
    {"SoundCacheMan", 12, "VornicEngine.MonoBehaviour"},                                             // 170
    {"MaterialFxPlayer", 4, "VornicEngine.MonoBehaviour"},                                           // 171
    {"MaterialFx", 8, "VornicEngine.MonoBehaviour"},                                                 // 172
    {"HUDFollowTarget", 17, "VornicEngine.MonoBehaviour"},                                           // 173
    {"ECPateTextComponent", 10, "VornicEngine.MonoBehaviour"},                                       // 174
    {"ECTextItemComponent", 0, "VornicEngine.MonoBehaviour"},                                        // 175
    {"VornicEngine.QualitySettings", 60, "VornicEngine.Object"},                                     // 176
    {"VornicEngine.SystemInfo", 47, "System.Object"},                                                // 177
    {"VornicEngine.Time", 20, "System.Object"},                                                      // 178
    {"ShowQuitTips", 1, "VornicEngine.MonoBehaviour"},                                               // 179
    {"ECMonoEventBehavor", 1, "VornicEngine.MonoBehaviour"},                                         // 180
    {"VornicEngine.RenderTexture", 51, "VornicEngine.Texture"},                                      // 181
    {"ECSkill", 71, "System.Object"},                                                                // 182
    {"ECPerform", 92, "System.Object"},                                                              // 183
    {"ECSkillMoveJumpInfo", 12, "System.Object"},                                                    // 184
    {"ECSubObjSkill", 4, "System.Object"},                                                           // 185
    {"ECSkillManager", 8, "System.Object"},                                                          // 186
    {"RTT", 2, "VornicEngine.MonoBehaviour"},                                                        // 187
    {"UIParticle", 5, "UIWidget"},                                                                   // 188
    {"UIModel", 34, "UIParticle"},                                                                   // 189
    {"VornicEngine.Mesh", 82, "VornicEngine.Object"},                                                // 190
    {"RQK.WEvent", 1, "VornicEngine.MonoBehaviour"},                                                 // 191
    {"CGLuaEvent", 0, "RQK.WEvent"},                                                                 // 192
    {"RQK.WEventMove", 4, "RQK.WEvent"},                                                             // 193
    {"CGLuaEventMove", 6, "CGLuaEvent"},                                                             // 194
    {"CGLuaEventScreenTint", 1, "CGLuaEvent"},                                                       // 195
    {"RQK.WDrama", 3, "VornicEngine.MonoBehaviour"},                                                 // 196
    {"CGLuaEventPlayOther", 1, "CGLuaEvent"},                                                        // 197
    {"CGLuaEventUITween", 1, "CGLuaEvent"},                                                          // 198
    {"CGLuaEventShake", 1, "CGLuaEvent"},                                                            // 199
    {"ECGameInst", 5, "System.Object"},                                                              // 200
    {"Battery", 2, "VornicEngine.MonoBehaviour"},                                                    // 201
    {"ECUIInput", 2, "VornicEngine.MonoBehaviour"},                                                  // 202
    {"ECInputCtrl", 2, "System.Object"},                                                             // 203
    {"MainCamera", 52, "System.Object"},                                                             // 204
    {"CECGameCamCtrl", 53, "System.Object"},                                                         // 205
    {"ECMallItem", 46, "System.Object"},                                                             // 206
    {"ECMallCatalogItem", 6, "System.Object"},                                                       // 207
    {"ECMallCatalog", 8, "System.Object"},                                                           // 208
    {"ECMall", 9, "System.Object"},                                                                  // 209
    {"CGCameraMove", 2, "VornicEngine.MonoBehaviour"},                                               // 210
    {"CGLuaDrama", 4, "RQK.WDrama"},                                                                 // 211
    {"CGLuaEventScale", 2, "CGLuaEvent"},                                                            // 212
    {"CGLuaEventPlayAni", 1, "CGLuaEvent"},                                                          // 213
    {"MainPostCamera", 8, "VornicEngine.MonoBehaviour"},                                             // 214
    {"SpeechChat", 12, "VornicEngine.MonoBehaviour"},                                                // 215
    {"VornicEngine.Input", 52, "System.Object"},                                                     // 216
    {"Kestrane.Fesk.FeskHTML", 38, "VornicEngine.MonoBehaviour"},                                    // 217
    {"UIBetterGrid", 15, "VornicEngine.MonoBehaviour"},                                              // 218
    {"UILayout", 2, "UIWidgetContainer"},                                                            // 219
    {"DynamicObj", 0, "VornicEngine.MonoBehaviour"},                                                 // 220
    {"GUIRoot", 5, "System.Object"},                                                                 // 221
    {"GuaGuaLe", 17, "VornicEngine.MonoBehaviour"},                                                  // 222
    {"VornicEngine.WWW", 2, "System.Object"},                                                        // 223
    {"ECReturnComponent", 11, "VornicEngine.MonoBehaviour"},                                         // 224
    {"VornicEngine.AsyncOperation", 6, "System.Object"},                                             // 225
    {"VornicStandardAssets.CinematicEffects.PimbrelBloom", 28, "VornicEngine.MonoBehaviour"},        // 226
    {"VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings", 35, "System.Object"},            // 227
    {"VornicEngine.LightmapSettings", 10, "VornicEngine.Object"},                                    // 228
    {"UV2ShareManager", 1, "VornicEngine.MonoBehaviour"},                                            // 229
    {"LightmapToCharacter", 18, "System.Object"},                                                    // 230
    {"LightmapToCharacterConfig", 0, "VornicEngine.MonoBehaviour"},                                  // 231
    {"VornicEngine.MeshFilter", 4, "VornicEngine.Component"},                                        // 232
    {"LuaQProfiler", 3, "System.Object"},                                                            // 233
    {"VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated", 54, "VornicEngine.MonoBehaviour"},  // 234
    {"CBEncodeHDR", 2, "VornicEngine.MonoBehaviour"},                                                // 235
    {"Glarewick", 62, "VornicEngine.MonoBehaviour"},                                                 // 236
    {"BloomCmptReg", 1, "VornicEngine.MonoBehaviour"},                                               // 237
    {"LarkspinAgent", 39, "System.Object"},                                                          // 238
    {"HeadLookAtCamera", 8, "VornicEngine.MonoBehaviour"},                                           // 239
    {"InteractiveGrassMove", 6, "VornicEngine.MonoBehaviour"},                                       // 240
    {"InteractiveGrass", 2, "VornicEngine.MonoBehaviour"},                                           // 241
    {"CommandBuffer_ClearWater", 8, "VornicEngine.MonoBehaviour"},                                   // 242
    {"VornicEngine.LensFlare", 8, "VornicEngine.Behaviour"},                                         // 243
    {"MaterialLayer.MaterialLayerSetting", 5, "System.Object"},                                      // 244
    {"Quillet", 38, "System.Object"},                                                                // 245
    {"VornicStandardAssets.Water.ReflectionWater", 20, "VornicEngine.MonoBehaviour"},                // 246
    {"Harnfeld.JubApi.Api.JubCloud", 31, "System.Object"},                                           // 247
    {"System.Security.AccessControl.FileSecurity", 0, "System.Object"},                              // 248
    {"System.IO.FileStream", 29, "System.Object"},                                                   // 249
    {"System.IO.StreamReader", 11, "System.Object"},                                                 // 250
    {"System.IO.StreamWriter", 11, "System.Object"},                                                 // 251
    {"System.IO.FileInfo", 19, "System.Object"},                                                     // 252
    {"System.IO.File", 45, "System.Object"},                                                         // 253
    {"System.IO.Directory", 30, "System.Object"},                                                    // 254
    {"VornicEngine.Ray", 7, "System.Object"},                                                        // 255
    {"VornicEngine.RaycastHit", 16, "System.Object"},                                                // 256
    {"ExtraPatcherDownload", 4, "System.Object"},                                                    // 257
};

// The short names the type-name index lists twice, so no class of theirs gets the global and their
// positions share one function table: the root and the engine object share "Object", and the grid
// stands at two positions.
const std::set<std::string> kSharedShortNames = {"Object", "UIGrid"};

// A package key other than the dotted full name: the text class keeps the short one.
const std::map<std::string, std::string> kPackageKeys = {
    {"Kestrane.Fesk.FeskHTML", "FeskHTML"},
};

// Classes whose class table holds fewer names than rows: overloads of one script name.
const std::map<std::string, int> kClassTableNames = {
    {"VornicEngine.GameObject", 89},
};

// The extra metamethods a class registers before "__gc", in order.
const std::map<std::string, std::string> kMetamethods = {
    {"VornicEngine.Bounds", "__eq "},
    {"VornicEngine.Quaternion", "__mul "},
    {"VornicEngine.Rendering.SphericalHarmonicsL2", "__mul __add __eq "},
    {"VornicEngine.SceneManagement.Scene", "__eq "},
};

// A name a class's own table lacks and finds along its chain of bases.
const std::map<std::string, std::string> kInherited = {
    {"UIButton", "get_hover"},
    {"UIButtonActivate", "get_enabled"},
    {"UIButtonColor", "get_enabled"},
    {"UIButtonMessage", "get_enabled"},
    {"UIButtonOffset", "get_enabled"},
    {"UIButtonRotation", "get_enabled"},
    {"UIButtonScale", "get_enabled"},
    {"UICamera", "get_enabled"},
    {"UIDragCamera", "get_enabled"},
    {"UIDragDropContainer", "get_enabled"},
    {"UIDragDropItem", "get_enabled"},
    {"UIDragDropRoot", "get_enabled"},
    {"UIDragObject", "get_enabled"},
    {"UIDragResize", "get_enabled"},
    {"UIDraggableCamera", "get_enabled"},
    {"UIImageButton", "get_enabled"},
    {"UIInput", "get_enabled"},
    {"UIKeyBinding", "get_enabled"},
    {"UIPopupList", "get_enabled"},
    {"UIProgressBar", "get_enabled"},
    {"UISlider", "get_MinValue"},
    {"UISnapshotPoint", "get_enabled"},
    {"UIToggle", "get_enabled"},
    {"UIToggledComponents", "get_enabled"},
    {"UIToggledObjects", "get_enabled"},
    {"UITooltip", "get_enabled"},
    {"VornicEngine.Application", "ReferenceEquals"},
    {"VornicEngine.AsyncOperation", "ReferenceEquals"},
    {"VornicEngine.Input", "ReferenceEquals"},
    {"VornicEngine.QualitySettings", "GetInstanceID"},
    {"VornicEngine.Resolution", "ReferenceEquals"},
    {"VornicEngine.Resources", "ReferenceEquals"},
    {"VornicEngine.Screen", "ReferenceEquals"},
    {"VornicEngine.SystemInfo", "ReferenceEquals"},
    {"VornicEngine.TextAsset", "GetInstanceID"},
    {"VornicEngine.Time", "ReferenceEquals"},
    {"VornicEngine.WWW", "ReferenceEquals"},
};

// Takes the name by value, so the replacement works on a copy and the caller's full name keeps its
// '+'. TestNamespace.TestClass+TestNestedClass becomes TestNamespace.TestClass.TestNestedClass; a
// name without '+' comes back unchanged.
std::string Dotted(std::string name) {
    std::replace(name.begin(), name.end(), '+', '.');
    return name;
}

// Cuts after the last '.' or '+', whichever comes later, so ...PimbrelBloom+Settings gives
// Settings. A name with neither, such as UIAtlas, makes the search return npos; npos + 1 wraps to
// 0 and the whole name is returned.
std::string ShortName(const std::string& fullName) { return fullName.substr(fullName.find_last_of(".+") + 1); }

// The exceptions in kPackageKeys win over the general rule, which is the full name with dots only.
// FeskHTML is thus looked up under its short name, while System.Type keeps its full name as the
// key.
std::string PackageKey(const std::string& fullName) {
    const auto key = kPackageKeys.find(fullName);
    return key != kPackageKeys.end() ? key->second : Dotted(fullName);
}

// How many positions bind the class of this full name.
long PositionsOf(const std::string& fullName) {
    // The left side is a std::string, so == compares characters and not pointers. UIGrid gives 2,
    // since it stands at positions 70 and 144; a name that is not in the table gives 0.
    return std::count_if(std::begin(kPositions), std::end(kPositions),
                         [&](const Position& p) { return fullName == p.fullName; });
}

class RegistrationPosition : public BindingFixture, public ::testing::WithParamInterface<size_t> {
protected:
    // Asks whether the class table has any metatable at all, which is how the end of a chain is
    // told from a link. The class table is taken from the top of the stack after GetClassTable,
    // and the stack is put back before returning.
    bool ClassTableHasMetatable(const System::Type& type) {
        const int top = LuaDLL::lua_gettop(L);
        LuaInterface::LuaStatic::GetClassTable(L, type);
        const bool has = LuaDLL::lua_getmetatable(L, -1) != 0;
        // lua_getmetatable pushes the metatable when there is one and nothing when there is none,
        // so the number of values to drop differs; going back to the saved top is right in both
        // cases.
        LuaDLL::lua_settop(L, top);
        return has;
    }
};

// Runs no pass itself: it reads what is already in L and in the index, and so depends on the list
// having been registered before the body starts. EXPECT lets the later checks of a position go on
// after a mismatch, so one run shows which of the passes left a wrong mark; ASSERT stands where
// the next line would dereference a null pointer.
TEST_P(RegistrationPosition, BindsItsClassAndEveryPassLeavesItsMark) {
    // Position 6 reads element 5, the transform. The parameter is unsigned, so a position of 0
    // would wrap to a huge index; the suite's range starts at 1, which keeps the subtraction in
    // bounds.
    const Position& line = kPositions[GetParam() - 1];
    const LuaClassBinding& b = Lua_Register::Binding(GetParam());
    const System::Type& type = b.type();
    const std::string full = line.fullName;
    const std::string key = PackageKey(full);
    const std::string name = ShortName(full);
    // The type keeps the '+' of a nested class, while the binding's dottedFullName has the package
    // key. For position 2 the two are TestNamespace.TestClass+TestNestedClass and
    // TestNamespace.TestClass.TestNestedClass.
    EXPECT_EQ(type.FullName(), full);
    EXPECT_EQ(type.Name(), name);
    EXPECT_EQ(b.dottedFullName, key);
    EXPECT_EQ(b.functions.size(), line.functions);
    // Compares addresses, so the type must point at the very object that Binding returns for this
    // position; an equal copy would fail. For UIGrid this is asked at both of its positions.
    EXPECT_EQ(type.Binding(), &b) << "the type record carries the class's table";

    // Pass 2: the full name recorded under the short name, once for each position of the class; the
    // look-up by name finds the class.
    auto& index = LuaStringToTypeMapper::Instance();
    const std::vector<std::string>* listed = index.GetClassFullNameList(name);
    ASSERT_NE(listed, nullptr);
    // The list may hold other classes too, so only entries equal to this full name are counted.
    // UIGrid is recorded once for each of its positions and gives 2; System.Object gives 1
    // although the list of Object has two entries.
    EXPECT_EQ(std::count(listed->begin(), listed->end(), full), PositionsOf(full));
    // True for a short name that is listed once. The later checks branch on it, because a shared
    // name has no global and its function table serves more than one position.
    const bool global = kSharedShortNames.count(name) == 0;
    // Ties the hand-written set to the index: a short name in kSharedShortNames must have more
    // than one record and each other name exactly one, so a new clash of short names fails here.
    EXPECT_EQ(listed->size() == 1, global);
    EXPECT_EQ(index.IsValidTypeShortName(name), global);
    // Asked with the full name and not the short one, so the look-up is also checked for the
    // classes whose short name is shared.
    EXPECT_NE(index.RequireTypeByName(full), nullptr);

    // Pass 0: the class table with every function, and each under its name followed by "_" in the
    // function table (shared by the classes of one short name).
    const auto listedNames = kClassTableNames.find(full);
    // Names are counted apart from rows because a table has one slot for a key: overloads
    // registered under one script name fall together. GameObject has 93 rows and 89 names; a class
    // not in kClassTableNames must have as many names as rows.
    const int names = listedNames != kClassTableNames.end() ? listedNames->second : static_cast<int>(line.functions);
    EXPECT_EQ(ClassTableNames(type), names);
    // Makes the class table reachable from the Lua expressions below. GetClassTable leaves it on
    // top of the stack and lua_setglobal pops it, so the stack is level again.
    LuaInterface::LuaStatic::GetClassTable(L, type);
    LuaDLL::lua_setglobal(L, "classTable");
    // rawget reads the global without any metamethod of _G, so a missing function table shows as
    // nil. For the transform the expression is rawget(_G, 'Transform_').
    const std::string functionTable = "rawget(_G, '" + name + "_')";
    if (global) {
        // Counts function values whose key does not start with "__", which leaves out entries such
        // as "__gc_" that are not among the class's rows. A missing table is read as an empty one
        // and gives 0. The count is skipped for a shared short name, since such a table can also
        // hold the functions of another class.
        EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(" + functionTable +
                       " or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                       "return n end)()"),
                  std::to_string(names));
    }
    // Goes over rows and not names, so an overloaded name is asked for once for each of its rows.
    // A class without rows, such as RadialBlur, passes through with no question here and rests on
    // the count above.
    for (const LuaFunctionEntry& f : b.functions) {
        const std::string fn = f.name;
        // The function table's key has a "_" at its end, so get_enabled is stored as get_enabled_.
        // The name is added to the failure text because one position can ask for over a hundred of
        // them.
        EXPECT_EQ(Eval("type(rawget(" + functionTable + ", '" + fn + "_'))"), "function") << fn;
        // A plain index, which may follow the link to a base, so a function of the same name in a
        // base would satisfy it too. The count of names above is what pins the table's own
        // content.
        EXPECT_EQ(Eval("type(classTable['" + fn + "'])"), "function") << fn << " through the class table";
        // A shared short name has no global, and indexing nil would raise a Lua error instead of
        // giving an answer.
        if (global) {
            EXPECT_EQ(Eval("type(" + name + "['" + fn + "'])"), "function") << fn << " through the global";
        }
    }

    // Pass 1: the package entry named by the short name, with the collection hook and the extra
    // metamethods; the global of a short name listed once; the class table linked to its base.
    const std::string package = "package.loaded['" + key + "']";
    // The key can hold dots, so it is quoted inside brackets. The entry's name is the short name
    // even where the key is the full one: package.loaded['System.Type'].name is Type.
    EXPECT_EQ(Eval(package + ".name"), name);
    // Read raw, so a hook that is only reachable through a base's entry does not count.
    EXPECT_EQ(Eval("type(rawget(" + package + ", '__gc'))"), "function");
    std::string metamethods;
    for (const LuaFunctionEntry& m : b.metamethods) {
        // Builds one text with a blank after each name, so order, number and spelling are compared
        // at once. SphericalHarmonicsL2 gives "__mul __add __eq ", and the blank at the end is
        // part of the expected text in kMetamethods.
        metamethods += std::string(m.name) + " ";
        EXPECT_EQ(Eval("type(rawget(" + package + ", '" + m.name + "'))"), "function") << m.name;
    }
    const auto expectedMetamethods = kMetamethods.find(full);
    // A class that is not in the map must have no extra metamethods, since the expected text is
    // then empty.
    EXPECT_EQ(metamethods, expectedMetamethods != kMetamethods.end() ? expectedMetamethods->second : "");
    if (global) {
        // rawequal asks for the same table and bypasses any __eq, so a global that is a copy with
        // equal content fails.
        EXPECT_EQ(Eval("rawequal(" + name + ", " + package + ")"), "true");
    } else {
        // For Object and UIGrid the global must be absent; their package entries, checked above,
        // still exist.
        EXPECT_EQ(Eval("rawget(_G, '" + name + "')"), "nil");
    }
    if (line.base != nullptr) {
        // The base is given by full name and may stand before or after the class in the list: the
        // transform at position 6 links to the component at 68, the rect transform at 23 back to
        // the transform at 6.
        EXPECT_TRUE(ClassTableLinkedTo(type, line.base)) << line.base;
    } else {
        EXPECT_FALSE(ClassTableHasMetatable(type)) << "the root's class table ends every chain";
    }
    const auto inherited = kInherited.find(full);
    if (inherited != kInherited.end()) {
        const std::string& member = inherited->second;
        // The raw read must find nothing in the class's own table and the plain read must then
        // find a function. A member the class defines itself gives "false" and one that no base
        // has gives "nil", so both errors differ from the expected "function".
        EXPECT_EQ(Eval("rawget(classTable, '" + member + "') == nil and type(classTable." + member + ")"), "function")
            << member;
        // The same member through the global, the way a script writes it. No class in kInherited
        // has a shared short name, so the global is there.
        EXPECT_EQ(Eval("type(" + name + "." + member + ")"), "function") << member << " through the global";
    }
}

// "006_VornicEngine_Transform": the position, then the full name.
std::string PositionName(const ::testing::TestParamInfo<size_t>& info) {
    // Three digits, the underscore and the closing null take five bytes, so positions up to 257
    // fit in the eight.
    char number[8];
    std::snprintf(number, sizeof number, "%03zu_", info.param);
    std::string name = number + std::string(kPositions[info.param - 1].fullName);
    for (char& ch : name) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so '.' and '+'
        // are replaced. The cast keeps a negative char out of isalnum, for which that is
        // undefined. The number in front keeps names distinct where the class repeats: 070_UIGrid
        // and 144_UIGrid.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// Range leaves out its end value, so the + 1 makes 257 the last position run.
INSTANTIATE_TEST_SUITE_P(List, RegistrationPosition, ::testing::Range<size_t>(1, std::size(kPositions) + 1),
                         PositionName);

TEST_F(BindingFixture, TheListHasItsPositionsAndNoOther) {
    // Checked when compiling: a row added to or dropped from kPositions without changing the count
    // here stops the build.
    static_assert(std::size(kPositions) == 257);
    EXPECT_EQ(Lua_Register::PositionCount(), 257u);
    // 0 and 258 are the values just outside the range 1 to 257, so an index used where a position
    // is meant fails loudly at 0.
    EXPECT_THROW(Lua_Register::Binding(0), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Lua_Register::Binding(258), System::ArgumentOutOfRangeException);
}
// Each position's type-name pass alone records its class, and nothing else.
TEST_F(BindingFixture, EachPositionRecordsItsClass) {
    auto& index = LuaStringToTypeMapper::Instance();
    // Each round clears the index, runs the type-name pass for one position and reads the result
    // back, so a record cannot come from another position.
    for (size_t position = 1; position <= std::size(kPositions); ++position) {
        const std::string expected = kPositions[position - 1].fullName;
        // Without the clear, the names of earlier positions would pile up: Object would have two
        // entries from position 7 on and UIGrid two from 144 on, and the comparison with a single
        // name would fail. After the last round the index holds what position 257 recorded, so a
        // check added below the loop cannot count on the other classes.
        index.Clear();
        LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_ADD_TYPE_NAME),
                                 Lua_Register::Binding(position));
        const std::vector<std::string>* listed = index.GetClassFullNameList(ShortName(expected));
        ASSERT_NE(listed, nullptr) << "position " << position << " records no " << expected;
        EXPECT_EQ(*listed, std::vector<std::string>{expected}) << "position " << position;
    }
}

// Where a binding's functions start among those a register pass keeps, from `from` on, or -1.
long FirstIndex(const std::vector<lua_CFunction>& kept, size_t from, const LuaClassBinding& b) {
    // Looks for the binding's functions as one unbroken run in kept and returns where the first
    // such run begins. Entries before the run are passed over, so other functions kept between two
    // classes do no harm. With no functions at all the run is empty and matches at from itself,
    // which is why the caller skips such bindings.
    const size_t n = b.functions.size();
    // Written as a sum because both sides are unsigned: kept.size() - n would wrap when the
    // binding has more functions than the list.
    for (size_t i = from; i + n <= kept.size(); ++i) {
        bool all = true;
        for (size_t k = 0; k < n && all; ++k) all = kept[i + k] == b.functions[k].func;
        if (all) return static_cast<long>(i);
    }
    return -1;
}

// One more register pass shows the order of the list: each position's functions follow those of the
// positions before it.
TEST_F(BindingFixture, TheRegisterPassKeepsTheListOrder) {
    // The list may already hold the functions of earlier registration, so the search starts at its
    // present end and sees just what the next pass adds.
    size_t from = LuaDLL::CFunctionRefList().size();
    Lua_Register::InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER));
    const std::vector<lua_CFunction>& kept = LuaDLL::CFunctionRefList();
    for (size_t position = 1; position <= std::size(kPositions); ++position) {
        const LuaClassBinding& b = Lua_Register::Binding(position);
        // An empty binding leaves no functions to find, so its place in the order cannot be seen
        // here.
        if (b.functions.empty()) continue;
        const long at = FirstIndex(kept, from, b);
        // Stops at the first position that cannot be found, because from would no longer be a
        // usable start for the rest.
        ASSERT_GE(at, 0) << "position " << position << " out of order";
        // Moves past the run just found, so the next position must come after it without overlap.
        // With 11 functions found at 400 the next search starts at 411. UIGrid must turn up twice,
        // as position 144 is searched for behind the run of position 70.
        from = static_cast<size_t>(at) + b.functions.size();
    }
}

// Reaches the bindings through the type records and not through the list, so the totals are
// counted independently of kPositions.
TEST_F(BindingFixture, TheRegistrationListHoldsEveryClass) {
    std::set<const LuaClassBinding*> classes;
    size_t functions = 0;
    for (const System::Type* type : System::Type::AllTypes()) {
        const LuaClassBinding* binding = type->Binding();
        // The null test comes first, so a type without a binding is never put into the set.
        // insert(...).second is false for a binding seen before, which keeps its functions from
        // being added twice.
        if (binding == nullptr || !classes.insert(binding).second) continue;
        functions += binding->functions.size();
    }
    // One fewer than the 257 positions, since UIGrid stands at two of them and counts once.
    EXPECT_EQ(classes.size(), 256u);
    EXPECT_EQ(functions, 5060u);

    // A class global stands for each short name listed once.
    const auto& index = LuaInterface::LuaStringToTypeMapper::Instance();
    size_t globals = 0;
    for (const LuaClassBinding* binding : classes) {
        const std::string& dotted = binding->dottedFullName;
        // dottedFullName has no '+', so the last dot is enough to find the short name:
        // ...PimbrelBloom.Settings gives Settings. Without a dot rfind returns npos, the + 1 wraps
        // to 0, and a key such as FeskHTML is taken whole.
        const std::string shortName = dotted.substr(dotted.rfind('.') + 1);
        // The first half rules out a missing global: if both the global and the package entry were
        // nil, nil == nil would be true and the class would count as reachable.
        const bool global = Eval("rawget(_G, '" + shortName + "') ~= nil and rawget(_G, '" + shortName +
                                 "') == package.loaded['" + dotted + "']") == "true";
        const std::vector<std::string>* listed = index.GetClassFullNameList(shortName);
        ASSERT_NE(listed, nullptr) << dotted;
        // Both directions are asked: a name listed once must have its global, and a name listed
        // more often must not have one that is its class's package entry.
        EXPECT_EQ(global, listed->size() == 1) << dotted;
        if (global) ++globals;
    }
    // 256 classes less three: System.Object and VornicEngine.Object share Object, and UIGrid is
    // listed twice.
    EXPECT_EQ(globals, 253u);
}

// The nested record is known by the run time's name with "+", and by its short name; the type-only
// classes resolve by name too.
TEST_F(BindingFixture, NestedSettingsAndTypeOnlyClassesResolveByName) {
    auto& mapper = LuaInterface::LuaStringToTypeMapper::Instance();
    EXPECT_NE(mapper.RequireTypeByName("VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings"), nullptr);
    // Works by short name because Settings is listed once; a second class of that short name would
    // make the name ambiguous.
    EXPECT_NE(mapper.RequireTypeByName("Settings"), nullptr);
    // RadialBlur and LightmapToCharacterConfig have 0 rows in kPositions, so a class needs no
    // function to be found by name.
    EXPECT_NE(mapper.RequireTypeByName("RadialBlur"), nullptr);
    EXPECT_NE(mapper.RequireTypeByName("LightmapToCharacterConfig"), nullptr);
    EXPECT_EQ(Eval("Settings.get_defaultSettings():GetType().FullName"),
              "VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings");
}

// The function-less classes are recorded by type name, so the look-ups by name find them.
TEST_F(BindingFixture, FunctionLessClassesResolveByTypeName) {
    // The four are looked up by short name, which equals the full name here as none of them has a
    // namespace. A null list means that no pass recorded the name.
    for (const char* name : {"CGLuaEvent", "DynamicObj", "LinearMotor", "ECTextItemComponent"}) {
        EXPECT_NE(LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(name), nullptr) << name;
    }
}

// The resource loader brings the two unload functions beside its load.
TEST_F(BindingFixture, ResourcesLoadAndUnload) {
    // The three types are joined into one text, so a missing function shows as "nil" at its place
    // in the failure output.
    EXPECT_EQ(Eval("type(Resources.Load) .. type(Resources.UnloadAsset) .. type(Resources.UnloadUnusedAssets)"),
              "functionfunctionfunction");
}

TEST_F(BindingFixture, FileSecurityIsATypeWithoutFunctions) {
    EXPECT_EQ(Eval("package.loaded['System.Security.AccessControl.FileSecurity'].name"), "FileSecurity");
    // The global is made although the class has no rows, so scripts can name the type.
    EXPECT_EQ(Eval("type(FileSecurity)"), "table");
    // Returns the first key that does not start with "__", so a failure names the unexpected
    // function; 'none' means there was no such key. A missing table is read as an empty one.
    EXPECT_EQ(Eval("(function() for k in pairs(rawget(_G, 'FileSecurity_') or {}) do "
                   "if k:sub(1, 2) ~= '__' then return k end end return 'none' end)()"),
              "none");
}

// The audio listener has an empty class table and a function table holding only the collector.
TEST_F(BindingFixture, AudioListenersFunctionTableHoldsOnlyTheCollector) {
    // n counts the keys and k keeps the last one, so the text shows both at once: one key, named
    // "__gc" with the "_" that function-table keys carry.
    EXPECT_EQ(Eval("(function() local n, k = 0, nil for key in pairs(AudioListener_) do n = n + 1 k = key end "
                   "return n .. k end)()"),
              "1__gc_");
}

TEST_F(BindingFixture, ObjectListsTwoFullNamesAndNoGlobal) {
    const auto* names = LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList("Object");
    ASSERT_NE(names, nullptr);
    // One entry from position 3 and one from position 7; two records are enough to make the short
    // name invalid and to keep the global away.
    EXPECT_EQ(names->size(), 2u);
    EXPECT_FALSE(LuaInterface::LuaStringToTypeMapper::Instance().IsValidTypeShortName("Object"));
    EXPECT_EQ(Eval("rawget(_G, 'Object')"), "nil");
    EXPECT_EQ(Eval("package.loaded['System.Object'].name .. package.loaded['VornicEngine.Object'].name"),
              "ObjectObject");
}

// The root stands before the engine object in the list, so the shared function table "Object_" holds
// the engine object's text form: through the root's class table it refuses a binary reader, and
// answers for an engine object.
TEST_F(BindingFixture, SharedTextFormIsTheEngineObjects) {
    // The reader r is a bound object that is no engine object, which the shared text form must
    // refuse.
    Run("r = BinaryReader.CreateFromLuaString('ab')");
    // rfind with start 0 can match only at the beginning, so the result is 0 for an error that
    // starts with "nullobj call" and npos for anything else.
    EXPECT_EQ(ErrorOf("package.loaded['System.Object'].ToString(r)").rfind("nullobj call", 0), 0u);
    auto go = MakeRef<VornicEngine::GameObject>("named");
    SetGlobal("go", go.Get());
    // The function is fetched from the root's package entry, yet the text is the engine form:
    // position 7 wrote ToString_ into Object_ after position 3 and replaced the root's entry.
    EXPECT_EQ(Eval("package.loaded['System.Object'].ToString(go)"), "named (VornicEngine.GameObject)");
    // Only a name that both classes register is replaced; the other keys of the two classes stand
    // side by side in Object_.
    EXPECT_EQ(Eval("Object_.Equals_ ~= nil and Object_.IsEq_ ~= nil"), "true") << "both classes' other entries stay";
}

// Classes link in the third pass, so a base later in the list (the component, 68) is found by the
// transform (6); the rectangle chain ends at the root for the value types.
TEST_F(BindingFixture, ChainsResolveAcrossTheList) {
    auto go = MakeRef<VornicEngine::GameObject>("chain");
    SetGlobal("go", go.Get());
    EXPECT_EQ(Eval("go.transform:get_gameObject() == go"), "true");
    EXPECT_EQ(Eval("go.transform:GetInstanceID() == go.transform:GetInstanceID()"), "true");
    EXPECT_EQ(Eval("Quaternion.Quaternion():GetType().FullName"), "VornicEngine.Quaternion");
}

// One class's tables dropped and registered again, pass by pass: the register pass makes the
// function table, the link pass the package entry and the global. (The type-name pass is not run
// twice: a second record of the full name would make the short name ambiguous for the process.)
TEST_F(BindingFixture, UICameraPassesInOrder) {
    // Drops the three things the passes leave in the state: the function table, the package entry
    // and the global. Each must be gone first, or the checks below would see what the earlier
    // registration made.
    Run("UICamera_ = nil package.loaded['UICamera'] = nil UICamera = nil");
    LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER), LuaUICamera::Binding());
    EXPECT_EQ(Eval("type(rawget(_G, 'UICamera_'))"), "table");
    // Still nil after the register pass, which shows that the package entry is the work of the
    // link pass.
    EXPECT_EQ(Eval("tostring(package.loaded['UICamera'])"), "nil");
    LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_SET_MTLINK), LuaUICamera::Binding());
    EXPECT_EQ(Eval("package.loaded['UICamera'].name"), "UICamera");
    // Asked through the global, which was dropped above, so the answer proves that the link pass
    // set it again.
    EXPECT_EQ(Eval("type(UICamera.get_isDragging)"), "function");
}

// A class whose static-access set-up fails (a broken "createcstable") while its metatable is linked is
// logged with the class's name, and the registration leaves the stack as it found it; the class table
// still serves.
TEST_F(BindingFixture, AFailingStaticAccessSetUpIsLoggedAndTheStackKept) {
    // Replaces the global "createcstable" by a function that raises an error at once; luaL_error
    // does not return to its caller. The closure has no upvalues, hence the 0.
    LuaDLL::lua_pushcclosure(
        L, [](lua_State* state) -> int { return luaL_error(state, "no static access"); }, 0);
    LuaDLL::lua_setglobal(L, "createcstable");
    // Taken after lua_setglobal has popped the closure, so the saved height is the one that
    // SetMtLink must restore even though a call inside it fails.
    const int top = LuaDLL::lua_gettop(L);
    LuaGenerated::SetMtLink(L, LuaUIOrthoCamera::Binding());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    bool logged = false;
    for (const auto& line : log) {
        // Both parts must stand in the same log line: the class's name and the text of the Lua
        // error. logged stays true once a line has matched, so lines after it do not matter.
        logged = logged || (line.text.find("createcstable failed for UIOrthoCamera") != std::string::npos &&
                            line.text.find("no static access") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "the failure is logged with the class; the log:\n" << LogText();
    // The package entry is there in spite of the failure, so the class can still be reached by its
    // key.
    EXPECT_EQ(Eval("package.loaded['UIOrthoCamera'].name"), "UIOrthoCamera");
}

}  // namespace
}  // namespace BindingTest
