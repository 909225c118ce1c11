/*
 * Keeps the one fixed list that ties each registration position to the function returning a
 * class's binding table, and walks that list to hand the tables to the binder. The rows are
 * written by area and sorted into position order by a function evaluated while compiling, so no
 * sorting happens at run time. The sorted list is then used at two moments: during static
 * initialization, with a null state, to attach the tables, and later with a live VM, when
 * Initialize runs its three passes. Lookup by position reads the same list, so it agrees with the
 * order of the passes.
 */
#include "bindings/Lua_Register.h"

#include <array>
#include <string>

#include "bindings/SampleAndProfilerBindings.h"
#include "bindings/camera/CameraBindings.h"
#include "bindings/camera/LuaMainCamera.h"
#include "bindings/content/ContentBindings.h"
#include "bindings/engine/EngineBindings.h"
#include "bindings/game/GameBindings.h"
#include "bindings/net/NetBindings.h"
#include "bindings/render/RenderBindings.h"
#include "bindings/system/LuaObject.h"
#include "bindings/system/SystemBindings.h"
#include "bindings/ui/UIBindings.h"
#include "bindings/update/UpdateBindings.h"
#include "bindings/world/WorldBindings.h"
#include "bridge/LuaEnum.h"
#include "system/Exception.h"

namespace LuaGenerated {
namespace {

using BindingFunction = const LuaClassBinding& (*)();

// One row of the list: the class's position in the registration order and its table.
struct Row {
    // Counted from 1, while the sorted list is indexed from 0: position 1 goes to slot 0 and
    // position 257 to slot 256. Each reader of the list has to make the same shift by one.
    size_t position;
    // A pointer to the function, not a reference to the table. The address is a constant the
    // compiler can sort, while the table itself is a function-local static that comes into being
    // on the first call.
    BindingFunction binding;
};

// Must change together with the rows. A new row at 258 with this count left alone fails the range
// check, and a raised count without a new row fails the check for empty positions; both stop the
// build.
constexpr size_t kPositionCount = 257;

// Every binding class, grouped by the area it binds; the passes run them in position order. A class
// may stand at two positions: LuaUIGrid at 70 and 144.
constexpr Row kRows[] = {
    // The sample classes and the profiler switch (this folder).
    {1, &LuaTestNamespace::LuaTestClass::Binding},
    {2, &LuaTestNamespace::LuaTestClass::LuaTestNestedClass::Binding},
    {233, &LuaLuaQProfiler::Binding},
    // The language library: the root object and the type.
    {3, &LuaSystem::LuaObject::Binding},
    {4, &LuaSystem::LuaType::Binding},
    // The language library's files, streams, readers and writers.
    {30, &LuaSystem::LuaIO::LuaBinaryReader::Binding},
    {31, &LuaSystem::LuaIO::LuaBinaryWriter::Binding},
    {248, &LuaSystem::LuaSecurity::LuaAccessControl::LuaFileSecurity::Binding},
    {249, &LuaSystem::LuaIO::LuaFileStream::Binding},
    {250, &LuaSystem::LuaIO::LuaStreamReader::Binding},
    {251, &LuaSystem::LuaIO::LuaStreamWriter::Binding},
    {252, &LuaSystem::LuaIO::LuaFileInfo::Binding},
    {253, &LuaSystem::LuaIO::LuaFile::Binding},
    {254, &LuaSystem::LuaIO::LuaDirectory::Binding},
    // The network library: wire buffers, byte array, game session, object-id tests.
    {28, &LuaVASK::LuaCommon::LuaOctets::Binding},
    {29, &LuaVASK::LuaCommon::LuaOctetsStream::Binding},
    {32, &LuaECGameSession::Binding},
    {35, &LuaID_FILTER::Binding},
    {93, &LuaByteArray::Binding},
    // The game instance, the quest bridge and the device services.
    {33, &LuaTaskInterface::Binding},
    {179, &LuaShowQuitTips::Binding},
    {200, &LuaECGameInst::Binding},
    {201, &LuaBattery::Binding},
    {224, &LuaECReturnComponent::Binding},
    {238, &LuaLarkspinAgent::Binding},
    // The engine: objects, scenes, transforms, rendering, physics, animation, audio, device.
    {5, &LuaVornicEngine::LuaQuaternion::Binding},
    {6, &LuaVornicEngine::LuaTransform::Binding},
    {7, &LuaVornicEngine::LuaObject::Binding},
    {8, &LuaVornicEngine::LuaGameObject::Binding},
    {9, &LuaVornicEngine::LuaAnimation::Binding},
    {10, &LuaVornicEngine::LuaSceneManagement::LuaSceneManager::Binding},
    {11, &LuaVornicEngine::LuaSceneManagement::LuaScene::Binding},
    {12, &LuaVornicEngine::LuaTerrain::Binding},
    {13, &LuaVornicEngine::LuaAnimator::Binding},
    {14, &LuaVornicEngine::LuaApplication::Binding},
    {15, &LuaVornicEngine::LuaLight::Binding},
    {17, &LuaVornicEngine::LuaAnimationState::Binding},
    {18, &LuaVornicEngine::LuaAnimationClip::Binding},
    {19, &LuaVornicEngine::LuaMotion::Binding},
    {20, &LuaVornicEngine::LuaAnimationEvent::Binding},
    {21, &LuaVornicEngine::LuaAnimatorClipInfo::Binding},
    {22, &LuaVornicEngine::LuaResources::Binding},
    {23, &LuaVornicEngine::LuaRectTransform::Binding},
    {26, &LuaVornicEngine::LuaCamera::Binding},
    {27, &LuaVornicEngine::LuaFlareLayer::Binding},
    {38, &LuaVornicEngine::LuaColor::Binding},
    {39, &LuaVornicEngine::LuaReflectionProbe::Binding},
    {40, &LuaVornicEngine::LuaRenderSettings::Binding},
    {41, &LuaVornicEngine::LuaRendering::LuaSphericalHarmonicsL2::Binding},
    {42, &LuaVornicEngine::LuaRigidbody::Binding},
    {49, &LuaVornicEngine::LuaRenderer::Binding},
    {50, &LuaVornicEngine::LuaSkinnedMeshRenderer::Binding},
    {51, &LuaVornicEngine::LuaMeshRenderer::Binding},
    {52, &LuaVornicEngine::LuaParticleSystemRenderer::Binding},
    {53, &LuaVornicEngine::LuaSpriteRenderer::Binding},
    {54, &LuaVornicEngine::LuaCollider::Binding},
    {56, &LuaVornicEngine::LuaBounds::Binding},
    {57, &LuaVornicEngine::LuaScreen::Binding},
    {58, &LuaVornicEngine::LuaResolution::Binding},
    {61, &LuaVornicEngine::LuaPhysics::Binding},
    {62, &LuaVornicEngine::LuaTexture::Binding},
    {63, &LuaVornicEngine::LuaTexture2D::Binding},
    {64, &LuaVornicEngine::LuaMaterial::Binding},
    {65, &LuaVornicEngine::LuaShader::Binding},
    {68, &LuaVornicEngine::LuaComponent::Binding},
    {69, &LuaVornicEngine::LuaBehaviour::Binding},
    {71, &LuaVornicEngine::LuaStaticBatchingUtility::Binding},
    {72, &LuaVornicEngine::LuaMonoBehaviour::Binding},
    {73, &LuaVornicEngine::LuaAudioClip::Binding},
    {74, &LuaVornicEngine::LuaAudioSource::Binding},
    {75, &LuaVornicEngine::LuaAudioListener::Binding},
    {91, &LuaVornicEngine::LuaBoxCollider::Binding},
    {92, &LuaVornicEngine::LuaTextAsset::Binding},
    {120, &LuaVornicEngine::LuaLineRenderer::Binding},
    {176, &LuaVornicEngine::LuaQualitySettings::Binding},
    {177, &LuaVornicEngine::LuaSystemInfo::Binding},
    {178, &LuaVornicEngine::LuaTime::Binding},
    {181, &LuaVornicEngine::LuaRenderTexture::Binding},
    {190, &LuaVornicEngine::LuaMesh::Binding},
    {216, &LuaVornicEngine::LuaInput::Binding},
    {223, &LuaVornicEngine::LuaWWW::Binding},
    {225, &LuaVornicEngine::LuaAsyncOperation::Binding},
    {228, &LuaVornicEngine::LuaLightmapSettings::Binding},
    {232, &LuaVornicEngine::LuaMeshFilter::Binding},
    {243, &LuaVornicEngine::LuaLensFlare::Binding},
    {255, &LuaVornicEngine::LuaRay::Binding},
    {256, &LuaVornicEngine::LuaRaycastHit::Binding},
    // The game's cameras.
    {204, &LuaMainCamera::Binding},
    {205, &LuaCECGameCamCtrl::Binding},
    {214, &LuaMainPostCamera::Binding},
    {239, &LuaHeadLookAtCamera::Binding},
    // The render effects, light maps and material effects.
    {24, &LuaRadialBlur::Binding},
    {25, &LuaColorCorrection::Binding},
    {66, &LuaLightmapSavingData::Binding},
    {171, &LuaMaterialFxPlayer::Binding},
    {172, &LuaMaterialFx::Binding},
    {187, &LuaRTT::Binding},
    {226, &LuaVornicStandardAssets::LuaCinematicEffects::LuaPimbrelBloom::Binding},
    {227, &LuaVornicStandardAssets::LuaCinematicEffects::LuaPimbrelBloom::LuaSettings::Binding},
    {229, &LuaUV2ShareManager::Binding},
    {230, &LuaLightmapToCharacter::Binding},
    {231, &LuaLightmapToCharacterConfig::Binding},
    {234, &LuaVornicStandardAssets::LuaImageEffects::LuaDepthOfFieldDeprecated::Binding},
    {235, &LuaCBEncodeHDR::Binding},
    {236, &LuaGlarewick::Binding},
    {237, &LuaBloomCmptReg::Binding},
    {240, &LuaInteractiveGrassMove::Binding},
    {241, &LuaInteractiveGrass::Binding},
    {242, &LuaCommandBuffer_ClearWater::Binding},
    {244, &LuaMaterialLayer::LuaMaterialLayerSetting::Binding},
    {246, &LuaVornicStandardAssets::LuaWater::LuaReflectionWater::Binding},
    // Effects and sounds, skills, drama and cutscenes, the mall.
    {48, &LuaFxOne::Binding},
    {76, &LuaSoundOne::Binding},
    {107, &LuaECSkillGfx::Binding},
    {169, &LuaFxCacheMan::Binding},
    {170, &LuaSoundCacheMan::Binding},
    {182, &LuaECSkill::Binding},
    {183, &LuaECPerform::Binding},
    {184, &LuaECSkillMoveJumpInfo::Binding},
    {185, &LuaECSubObjSkill::Binding},
    {186, &LuaECSkillManager::Binding},
    {191, &LuaRQK::LuaWEvent::Binding},
    {192, &LuaCGLuaEvent::Binding},
    {193, &LuaRQK::LuaWEventMove::Binding},
    {194, &LuaCGLuaEventMove::Binding},
    {195, &LuaCGLuaEventScreenTint::Binding},
    {196, &LuaRQK::LuaWDrama::Binding},
    {197, &LuaCGLuaEventPlayOther::Binding},
    {198, &LuaCGLuaEventUITween::Binding},
    {199, &LuaCGLuaEventShake::Binding},
    {206, &LuaECMallItem::Binding},
    {207, &LuaECMallCatalogItem::Binding},
    {208, &LuaECMallCatalog::Binding},
    {209, &LuaECMall::Binding},
    {211, &LuaCGLuaDrama::Binding},
    {212, &LuaCGLuaEventScale::Binding},
    {213, &LuaCGLuaEventPlayAni::Binding},
    {222, &LuaGuaGuaLe::Binding},
    // The entity components, motors and input switches.
    {55, &LuaAnimEvent::Binding},
    {59, &LuaMotor::Binding},
    {60, &LuaLinearMotor::Binding},
    {174, &LuaECPateTextComponent::Binding},
    {180, &LuaECMonoEventBehavor::Binding},
    {203, &LuaECInputCtrl::Binding},
    {210, &LuaCGCameraMove::Binding},
    {220, &LuaDynamicObj::Binding},
    // The UI toolkit and the client's own UI classes.
    {16, &LuaUIAtlas::Binding},
    {34, &LuaUIInput::Binding},
    {36, &LuaGUIMsgHandler::Binding},
    {37, &LuaUIFollowTarget::Binding},
    {43, &LuaUIRoot::Binding},
    {44, &LuaUIBasicSprite::Binding},
    {45, &LuaUISprite::Binding},
    {46, &LuaUILabel::Binding},
    {47, &LuaUIPanel::Binding},
    {67, &LuaUISpriteData::Binding},
    {70, &LuaUIGrid::Binding},
    {77, &LuaUITweener::Binding},
    {78, &LuaTweenPosition::Binding},
    {79, &LuaTweenRotation::Binding},
    {80, &LuaTweenRotation360::Binding},
    {81, &LuaTweenScale::Binding},
    {82, &LuaTweenTransform::Binding},
    {83, &LuaTweenVolume::Binding},
    {84, &LuaTweenAlpha::Binding},
    {85, &LuaTweenColor::Binding},
    {86, &LuaTweenFOV::Binding},
    {87, &LuaTweenHeight::Binding},
    {88, &LuaTweenWidth::Binding},
    {89, &LuaTweenOrthoSize::Binding},
    {90, &LuaUICamera::Binding},
    {94, &LuaUITexture::Binding},
    {95, &LuaUIAnchor::Binding},
    {96, &LuaUIResizedSnap::Binding},
    {97, &LuaUIScaledSnap::Binding},
    {98, &LuaUI2DSprite::Binding},
    {99, &LuaUI2DSpriteAnimation::Binding},
    {100, &LuaUIFont::Binding},
    {101, &LuaUIOrthoCamera::Binding},
    {102, &LuaUISpriteAnimation::Binding},
    {103, &LuaUIStretch::Binding},
    {104, &LuaUITextList::Binding},
    {105, &LuaUITooltip::Binding},
    {106, &LuaUIViewport::Binding},
    {108, &LuaAnimatedAlpha::Binding},
    {109, &LuaAnimatedColor::Binding},
    {110, &LuaSpringPosition::Binding},
    {111, &LuaFeskTools::Binding},
    {112, &LuaActiveAnimation::Binding},
    {113, &LuaBMFont::Binding},
    {114, &LuaBMGlyph::Binding},
    {115, &LuaBMSymbol::Binding},
    {116, &LuaFeskMath::Binding},
    {117, &LuaFeskText::Binding},
    {118, &LuaPropertyBinding::Binding},
    {119, &LuaPropertyReference::Binding},
    {121, &LuaRealTime::Binding},
    {122, &LuaSpringPanel::Binding},
    {123, &LuaUIRect::Binding},
    {124, &LuaUISnapshotPoint::Binding},
    {125, &LuaUIWidget::Binding},
    {126, &LuaUIButton::Binding},
    {127, &LuaUIButtonActivate::Binding},
    {128, &LuaUIButtonColor::Binding},
    {129, &LuaUIButtonColorExt::Binding},
    {130, &LuaUIButtonMessage::Binding},
    {131, &LuaUIButtonOffset::Binding},
    {132, &LuaUIButtonRotation::Binding},
    {133, &LuaUIButtonScale::Binding},
    {134, &LuaUICenterOnChild::Binding},
    {135, &LuaUICenterOnClick::Binding},
    {136, &LuaUIDragCamera::Binding},
    {137, &LuaUIDragDropContainer::Binding},
    {138, &LuaUIDragDropItem::Binding},
    {139, &LuaUIDragDropRoot::Binding},
    {140, &LuaUIDraggableCamera::Binding},
    {141, &LuaUIDragObject::Binding},
    {142, &LuaUIDragResize::Binding},
    {143, &LuaUIDragScrollView::Binding},
    {144, &LuaUIGrid::Binding},
    {145, &LuaUIImageButton::Binding},
    {146, &LuaUIKeyBinding::Binding},
    {147, &LuaUIPlayAnimation::Binding},
    {148, &LuaUIPlaySound::Binding},
    {149, &LuaUIPlayTween::Binding},
    {150, &LuaUIPopupList::Binding},
    {151, &LuaUIProgressBar::Binding},
    {152, &LuaUIScrollBar::Binding},
    {153, &LuaUIScrollView::Binding},
    {154, &LuaUISlider::Binding},
    {155, &LuaUISoundVolume::Binding},
    {156, &LuaUITable::Binding},
    {157, &LuaUIToggle::Binding},
    {158, &LuaUIToggleLabel::Binding},
    {159, &LuaUIToggledComponents::Binding},
    {160, &LuaUIToggledObjects::Binding},
    {161, &LuaUIToggleEx::Binding},
    {162, &LuaUIWidgetContainer::Binding},
    {163, &LuaUIWrapContent::Binding},
    {164, &LuaUIBoundsAnchor::Binding},
    {165, &LuaUIList::Binding},
    {166, &LuaUIJoystick::Binding},
    {167, &LuaUIScrollList::Binding},
    {168, &LuaGUIScrollList::Binding},
    {173, &LuaHUDFollowTarget::Binding},
    {175, &LuaECTextItemComponent::Binding},
    {188, &LuaUIParticle::Binding},
    {189, &LuaUIModel::Binding},
    {202, &LuaECUIInput::Binding},
    {215, &LuaSpeechChat::Binding},
    {217, &LuaFeskHTML::Binding},
    {218, &LuaUIBetterGrid::Binding},
    {219, &LuaUILayout::Binding},
    {221, &LuaGUIRoot::Binding},
    {245, &LuaQuillet::Binding},
    // The cloud client and the script download.
    {247, &LuaHarnfeld::LuaJubApi::LuaApi::LuaJubCloud::Binding},
    {257, &LuaExtraPatcherDownload::Binding},
};

// The rows in position order. The list does not compile when a position is missing, doubled or out
// of range.
constexpr std::array<BindingFunction, kPositionCount> InPositionOrder() {
    // Each slot starts as a null pointer and is overwritten once by its row. The flags beside it
    // record which slots have been filled, so a gap is found here and no null pointer reaches the
    // loops that call through the list.
    std::array<BindingFunction, kPositionCount> list{};
    std::array<bool, kPositionCount> taken{};
    for (const Row& row : kRows) {
        // Reaching a throw ends constant evaluation, so it shows up as a compile error at
        // kRegistrationList and is not an exception to catch at run time. This test has to come
        // before the subtraction below: position is unsigned, and 0 - 1 would wrap to a huge
        // index.
        if (row.position < 1 || row.position > kPositionCount) throw "a registration position out of range";
        // Only the position has to be unique, not the class. LuaUIGrid fills slot 69 and slot 143
        // without complaint, but two rows both numbered 70 stop the build at the second one.
        if (taken[row.position - 1]) throw "a registration position taken twice";
        taken[row.position - 1] = true;
        list[row.position - 1] = row.binding;
    }
    // Gaps can be seen only after all rows are placed, since the rows are not in numeric order. If
    // the row for 245 were deleted, taken[244] would still be false here and the build would stop.
    for (bool filled : taken) {
        if (!filled) throw "a registration position left empty";
    }
    return list;
}

// Being constexpr is what forces the checks above to run in the compiler. It also means the list
// is complete before any dynamic initialization starts, so the start-up loop below can read it at
// once.
constexpr std::array<BindingFunction, kPositionCount> kRegistrationList = InPositionOrder();

// Attaches every binding table to its class's type record while the program starts, so the record
// knows its binding before any VM exists. This runs before main, so each binding's Binding() keeps
// its table in a function-local static over constant entries, never in a file-level object.
[[maybe_unused]] const bool s_bindingsAttached = [] {
    // The loop is written out because InitializeForType would also pass the null state to
    // LuaEnum::Register. Here only the binder is called, with the attach pass, the one pass in
    // this file that is given no VM.
    for (BindingFunction binding : kRegistrationList) {
        // Calling binding() builds the class's table if this is its first use. LuaUIGrid comes
        // round twice, at positions 70 and 144, and both times hands over the same table object,
        // so attaching has to accept a repeat.
        LuaGenerated::Initialize(nullptr, static_cast<int32_t>(LuaInitializeType::LUA_ATTACH_BINDING), binding());
    }
    // The value carries no information. It gives the lambda a result to initialize the variable
    // with, and that initialization is what makes the loop run.
    return true;
}();

}  // namespace

// Needs a live state, and runs the passes in a fixed order. Each pass goes through the whole list
// before the next begins: when position 1 gets its functions, the name pass has already visited
// position 257, and when the links are set, the register pass has visited every class. A class
// therefore need not stand after the classes it refers to. Merging the passes into one loop would
// lose that.
void Lua_Register::Initialize(lua_State* L) {
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_ADD_TYPE_NAME));
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER));
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_SET_MTLINK));
}

// Runs a single pass over the list. The pass number is the integer value of a LuaInitializeType
// and goes to the binder unchecked. Called on its own, this does nothing to bring in the earlier
// passes, so the caller has to keep the order used in Initialize.
void Lua_Register::InitializeForType(lua_State* L, int32_t pass) {
    // The namespace qualifier is needed: inside this struct a plain Initialize finds the
    // one-argument member and hides the binder's three-argument function. Since binding() returns
    // the same static object every time, all three passes work on the same table.
    for (BindingFunction binding : kRegistrationList) LuaGenerated::Initialize(L, pass, binding());
    // Stands after the loop, so it runs once per pass and not once per class. One call of
    // Initialize therefore reaches it three times with the same state, and it has to accept being
    // repeated.
    LuaInterface::LuaEnum::Register(L);
}

// Counts positions, not distinct classes; a class listed at two positions is counted twice.
// Together with Binding it lets a caller walk the list from 1 up to and including this number.
size_t Lua_Register::PositionCount() { return kPositionCount; }

// The reference points to a static object inside the class's own Binding(), so it stays valid
// while the program runs and the caller must not free it. Positions 70 and 144 give the same
// object.
const LuaClassBinding& Lua_Register::Binding(size_t position) {
    // Both ends are tested before the index is formed. Position 0 would otherwise wrap around in
    // the subtraction, and 258 would read one slot past the end; with the test, both throw.
    if (position < 1 || position > kPositionCount) {
        throw System::ArgumentOutOfRangeException("no registration position " + std::to_string(position));
    }
    // The trailing parentheses call the stored function; the list holds functions, not tables. For
    // position 3 this takes slot 2 and returns the table of LuaSystem::LuaObject.
    return kRegistrationList[position - 1]();
}

}  // namespace LuaGenerated
