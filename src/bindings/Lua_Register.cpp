#include "bindings/Lua_Register.h"

#include <string>

#include "bindings/LuaLuaQProfiler.h"
#include "bindings/LuaTestClass.h"
#include "bindings/camera/LuaCECGameCamCtrl.h"
#include "bindings/camera/LuaHeadLookAtCamera.h"
#include "bindings/camera/LuaMainCamera.h"
#include "bindings/camera/LuaMainPostCamera.h"
#include "bindings/content/LuaCGLuaEvent.h"
#include "bindings/content/LuaCGLuaEventMove.h"
#include "bindings/content/LuaCGLuaEventPlayAni.h"
#include "bindings/content/LuaCGLuaEventPlayOther.h"
#include "bindings/content/LuaCGLuaEventScale.h"
#include "bindings/content/LuaCGLuaEventScreenTint.h"
#include "bindings/content/LuaCGLuaEventShake.h"
#include "bindings/content/LuaCGLuaEventUITween.h"
#include "bindings/content/LuaWEventMove.h"
#include "bindings/content/LuaDrama.h"
#include "bindings/content/LuaECMall.h"
#include "bindings/content/LuaECMallCatalog.h"
#include "bindings/content/LuaECMallCatalogItem.h"
#include "bindings/content/LuaECMallItem.h"
#include "bindings/content/LuaECPerform.h"
#include "bindings/content/LuaECSkill.h"
#include "bindings/content/LuaECSkillGfx.h"
#include "bindings/content/LuaECSkillManager.h"
#include "bindings/content/LuaECSkillMoveJumpInfo.h"
#include "bindings/content/LuaECSubObjSkill.h"
#include "bindings/content/LuaFxCacheMan.h"
#include "bindings/content/LuaFxOne.h"
#include "bindings/content/LuaGuaGuaLe.h"
#include "bindings/content/LuaSoundCacheMan.h"
#include "bindings/content/LuaSoundOne.h"
#include "bindings/engine/LuaAnimation.h"
#include "bindings/engine/LuaAnimationClip.h"
#include "bindings/engine/LuaAnimationEvent.h"
#include "bindings/engine/LuaAnimationState.h"
#include "bindings/engine/LuaAnimator.h"
#include "bindings/engine/LuaAnimatorClipInfo.h"
#include "bindings/engine/LuaApplication.h"
#include "bindings/engine/LuaAsyncOperation.h"
#include "bindings/engine/LuaAudioClip.h"
#include "bindings/engine/LuaAudioListener.h"
#include "bindings/engine/LuaAudioSource.h"
#include "bindings/engine/LuaBehaviour.h"
#include "bindings/engine/LuaBounds.h"
#include "bindings/engine/LuaBoxCollider.h"
#include "bindings/engine/LuaCamera.h"
#include "bindings/engine/LuaCollider.h"
#include "bindings/engine/LuaColor.h"
#include "bindings/engine/LuaComponent.h"
#include "bindings/engine/LuaFlareLayer.h"
#include "bindings/engine/LuaGameObject.h"
#include "bindings/engine/LuaInput.h"
#include "bindings/engine/LuaLensFlare.h"
#include "bindings/engine/LuaLight.h"
#include "bindings/engine/LuaLightmapSettings.h"
#include "bindings/engine/LuaLineRenderer.h"
#include "bindings/engine/LuaMaterial.h"
#include "bindings/engine/LuaMesh.h"
#include "bindings/engine/LuaMeshFilter.h"
#include "bindings/engine/LuaMeshRenderer.h"
#include "bindings/engine/LuaMonoBehaviour.h"
#include "bindings/engine/LuaMotion.h"
#include "bindings/engine/LuaObject.h"
#include "bindings/engine/LuaParticleSystemRenderer.h"
#include "bindings/engine/LuaPhysics.h"
#include "bindings/engine/LuaQualitySettings.h"
#include "bindings/engine/LuaQuaternion.h"
#include "bindings/engine/LuaRay.h"
#include "bindings/engine/LuaRaycastHit.h"
#include "bindings/engine/LuaRectTransform.h"
#include "bindings/engine/LuaReflectionProbe.h"
#include "bindings/engine/LuaRenderSettings.h"
#include "bindings/engine/LuaRenderTexture.h"
#include "bindings/engine/LuaRenderer.h"
#include "bindings/engine/LuaResolution.h"
#include "bindings/engine/LuaResources.h"
#include "bindings/engine/LuaRigidbody.h"
#include "bindings/engine/LuaScene.h"
#include "bindings/engine/LuaSceneManager.h"
#include "bindings/engine/LuaScreen.h"
#include "bindings/engine/LuaShader.h"
#include "bindings/engine/LuaSkinnedMeshRenderer.h"
#include "bindings/engine/LuaSphericalHarmonicsL2.h"
#include "bindings/engine/LuaSpriteRenderer.h"
#include "bindings/engine/LuaStaticBatchingUtility.h"
#include "bindings/engine/LuaSystemInfo.h"
#include "bindings/engine/LuaTerrain.h"
#include "bindings/engine/LuaTextAsset.h"
#include "bindings/engine/LuaTexture.h"
#include "bindings/engine/LuaTexture2D.h"
#include "bindings/engine/LuaTime.h"
#include "bindings/engine/LuaTransform.h"
#include "bindings/engine/LuaWWW.h"
#include "bindings/game/LuaBattery.h"
#include "bindings/game/LuaECReturnComponent.h"
#include "bindings/game/LuaLarkspinAgent.h"
#include "bindings/game/LuaECGameInst.h"
#include "bindings/game/LuaTaskInterface.h"
#include "bindings/game/LuaShowQuitTips.h"
#include "bindings/net/LuaByteArray.h"
#include "bindings/net/LuaECGameSession.h"
#include "bindings/net/LuaID_FILTER.h"
#include "bindings/net/LuaOctets.h"
#include "bindings/net/LuaOctetsStream.h"
#include "bindings/render/LuaBloomCmptReg.h"
#include "bindings/render/LuaCBEncodeHDR.h"
#include "bindings/render/LuaColorCorrection.h"
#include "bindings/render/LuaCommandBuffer_ClearWater.h"
#include "bindings/render/LuaDepthOfFieldDeprecated.h"
#include "bindings/render/LuaGlarewick.h"
#include "bindings/render/LuaInteractiveGrass.h"
#include "bindings/render/LuaInteractiveGrassMove.h"
#include "bindings/render/LuaLightmapSavingData.h"
#include "bindings/render/LuaLightmapToCharacter.h"
#include "bindings/render/LuaLightmapToCharacterConfig.h"
#include "bindings/render/LuaMaterialFx.h"
#include "bindings/render/LuaMaterialFxPlayer.h"
#include "bindings/render/LuaMaterialLayerSetting.h"
#include "bindings/render/LuaPimbrelBloom.h"
#include "bindings/render/LuaRTT.h"
#include "bindings/render/LuaRadialBlur.h"
#include "bindings/render/LuaReflectionWater.h"
#include "bindings/render/LuaUV2ShareManager.h"
#include "bindings/system/LuaObject.h"
#include "bindings/ui/LuaActiveAnimation.h"
#include "bindings/ui/LuaAnimatedAlpha.h"
#include "bindings/ui/LuaAnimatedColor.h"
#include "bindings/ui/LuaBMFont.h"
#include "bindings/ui/LuaBMGlyph.h"
#include "bindings/ui/LuaBMSymbol.h"
#include "bindings/ui/LuaECTextItemComponent.h"
#include "bindings/ui/LuaECUIInput.h"
#include "bindings/ui/LuaFeskHTML.h"
#include "bindings/ui/LuaFeskText.h"
#include "bindings/ui/LuaPropertyBinding.h"
#include "bindings/ui/LuaPropertyReference.h"
#include "bindings/ui/LuaQuillet.h"
#include "bindings/ui/LuaRealTime.h"
#include "bindings/ui/LuaSpeechChat.h"
#include "bindings/update/LuaExtraPatcherDownload.h"
#include "bindings/update/LuaJubCloud.h"
#include "bindings/system/LuaType.h"
#include "bindings/system/io/LuaBinaryReader.h"
#include "bindings/system/io/LuaBinaryWriter.h"
#include "bindings/system/io/LuaDirectory.h"
#include "bindings/system/io/LuaFile.h"
#include "bindings/system/io/LuaFileInfo.h"
#include "bindings/system/io/LuaFileSecurity.h"
#include "bindings/system/io/LuaFileStream.h"
#include "bindings/system/io/LuaStreamReader.h"
#include "bindings/system/io/LuaStreamWriter.h"
#include "bindings/ui/LuaFeskMath.h"
#include "bindings/ui/LuaFeskTools.h"
#include "bindings/ui/LuaGUIMsgHandler.h"
#include "bindings/ui/LuaGUIRoot.h"
#include "bindings/ui/LuaGUIScrollList.h"
#include "bindings/ui/LuaHUDFollowTarget.h"
#include "bindings/ui/LuaSpringPanel.h"
#include "bindings/ui/LuaSpringPosition.h"
#include "bindings/ui/LuaTweenAlpha.h"
#include "bindings/ui/LuaTweenColor.h"
#include "bindings/ui/LuaTweenFOV.h"
#include "bindings/ui/LuaTweenHeight.h"
#include "bindings/ui/LuaTweenOrthoSize.h"
#include "bindings/ui/LuaTweenPosition.h"
#include "bindings/ui/LuaTweenRotation.h"
#include "bindings/ui/LuaTweenRotation360.h"
#include "bindings/ui/LuaTweenScale.h"
#include "bindings/ui/LuaTweenTransform.h"
#include "bindings/ui/LuaTweenVolume.h"
#include "bindings/ui/LuaTweenWidth.h"
#include "bindings/ui/LuaUI2DSprite.h"
#include "bindings/ui/LuaUI2DSpriteAnimation.h"
#include "bindings/ui/LuaUIAnchor.h"
#include "bindings/ui/LuaUIAtlas.h"
#include "bindings/ui/LuaUIBasicSprite.h"
#include "bindings/ui/LuaUIBetterGrid.h"
#include "bindings/ui/LuaUIBoundsAnchor.h"
#include "bindings/ui/LuaUIButton.h"
#include "bindings/ui/LuaUIButtonActivate.h"
#include "bindings/ui/LuaUIButtonColor.h"
#include "bindings/ui/LuaUIButtonColorExt.h"
#include "bindings/ui/LuaUIButtonMessage.h"
#include "bindings/ui/LuaUIButtonOffset.h"
#include "bindings/ui/LuaUIButtonRotation.h"
#include "bindings/ui/LuaUIButtonScale.h"
#include "bindings/ui/LuaUICenterOnChild.h"
#include "bindings/ui/LuaUICenterOnClick.h"
#include "bindings/ui/LuaUICamera.h"
#include "bindings/ui/LuaUIDragCamera.h"
#include "bindings/ui/LuaUIDragDropContainer.h"
#include "bindings/ui/LuaUIDragDropItem.h"
#include "bindings/ui/LuaUIDragDropRoot.h"
#include "bindings/ui/LuaUIDraggableCamera.h"
#include "bindings/ui/LuaUIDragObject.h"
#include "bindings/ui/LuaUIDragResize.h"
#include "bindings/ui/LuaUIInput.h"
#include "bindings/ui/LuaUIKeyBinding.h"
#include "bindings/ui/LuaUISnapshotPoint.h"
#include "bindings/ui/LuaUITooltip.h"
#include "bindings/ui/LuaUIDragScrollView.h"
#include "bindings/ui/LuaUIFollowTarget.h"
#include "bindings/ui/LuaUIFont.h"
#include "bindings/ui/LuaUIGrid.h"
#include "bindings/ui/LuaUIImageButton.h"
#include "bindings/ui/LuaUIJoystick.h"
#include "bindings/ui/LuaUILabel.h"
#include "bindings/ui/LuaUILayout.h"
#include "bindings/ui/LuaUIList.h"
#include "bindings/ui/LuaUIModel.h"
#include "bindings/ui/LuaUIOrthoCamera.h"
#include "bindings/ui/LuaUIPanel.h"
#include "bindings/ui/LuaUIParticle.h"
#include "bindings/ui/LuaUIPlayAnimation.h"
#include "bindings/ui/LuaUIPlaySound.h"
#include "bindings/ui/LuaUIPlayTween.h"
#include "bindings/ui/LuaUIPopupList.h"
#include "bindings/ui/LuaUIProgressBar.h"
#include "bindings/ui/LuaUIRect.h"
#include "bindings/ui/LuaUIResizedSnap.h"
#include "bindings/ui/LuaUIRoot.h"
#include "bindings/ui/LuaUIScaledSnap.h"
#include "bindings/ui/LuaUIScrollBar.h"
#include "bindings/ui/LuaUIScrollList.h"
#include "bindings/ui/LuaUIScrollView.h"
#include "bindings/ui/LuaUISlider.h"
#include "bindings/ui/LuaUISoundVolume.h"
#include "bindings/ui/LuaUISprite.h"
#include "bindings/ui/LuaUISpriteAnimation.h"
#include "bindings/ui/LuaUISpriteData.h"
#include "bindings/ui/LuaUIStretch.h"
#include "bindings/ui/LuaUITable.h"
#include "bindings/ui/LuaUITextList.h"
#include "bindings/ui/LuaUITexture.h"
#include "bindings/ui/LuaUIToggle.h"
#include "bindings/ui/LuaUIToggleEx.h"
#include "bindings/ui/LuaUIToggleLabel.h"
#include "bindings/ui/LuaUIToggledComponents.h"
#include "bindings/ui/LuaUIToggledObjects.h"
#include "bindings/ui/LuaUITweener.h"
#include "bindings/ui/LuaUIViewport.h"
#include "bindings/ui/LuaUIWidget.h"
#include "bindings/ui/LuaUIWidgetContainer.h"
#include "bindings/ui/LuaUIWrapContent.h"
#include "bindings/world/LuaAnimEvent.h"
#include "bindings/world/LuaCGCameraMove.h"
#include "bindings/world/LuaDynamicObj.h"
#include "bindings/world/LuaECInputCtrl.h"
#include "bindings/world/LuaECMonoEventBehavor.h"
#include "bindings/world/LuaECPateTextComponent.h"
#include "bindings/world/LuaLinearMotor.h"
#include "bindings/world/LuaMotor.h"
#include "bridge/LuaEnum.h"
#include "system/Exception.h"

namespace LuaGenerated {
namespace {

using InitializeFunction = void (*)(lua_State* L, int32_t pass);

// Every binding class in registration order. A class whose binding is not built yet stands commented
// out at its position; each binding enables its own line. LuaUIGrid stands twice (70 and 144).
constexpr InitializeFunction kRegistrationList[] = {
    &LuaTestNamespace::LuaTestClass::Initialize,                        // 1
    &LuaTestNamespace::LuaTestClass::LuaTestNestedClass::Initialize,    // 2
    &LuaSystem::LuaObject::Initialize,                                  // 3
    &LuaSystem::LuaType::Initialize,                                    // 4
    &LuaVornicEngine::LuaQuaternion::Initialize,                        // 5
    &LuaVornicEngine::LuaTransform::Initialize,                         // 6
    &LuaVornicEngine::LuaObject::Initialize,                            // 7
    &LuaVornicEngine::LuaGameObject::Initialize,                        // 8
    &LuaVornicEngine::LuaAnimation::Initialize,                         // 9
    &LuaVornicEngine::LuaSceneManagement::LuaSceneManager::Initialize,  // 10
    &LuaVornicEngine::LuaSceneManagement::LuaScene::Initialize,         // 11
    &LuaVornicEngine::LuaTerrain::Initialize,                           // 12
    &LuaVornicEngine::LuaAnimator::Initialize,                          // 13
    &LuaVornicEngine::LuaApplication::Initialize,  // 14
    &LuaVornicEngine::LuaLight::Initialize,             // 15
    &LuaUIAtlas::Initialize,                            // 16
    &LuaVornicEngine::LuaAnimationState::Initialize,    // 17
    &LuaVornicEngine::LuaAnimationClip::Initialize,     // 18
    &LuaVornicEngine::LuaMotion::Initialize,            // 19
    &LuaVornicEngine::LuaAnimationEvent::Initialize,    // 20
    &LuaVornicEngine::LuaAnimatorClipInfo::Initialize,  // 21
    &LuaVornicEngine::LuaResources::Initialize,         // 22
    &LuaVornicEngine::LuaRectTransform::Initialize,     // 23
    &LuaRadialBlur::Initialize,                         // 24
    &LuaColorCorrection::Initialize,                    // 25
    &LuaVornicEngine::LuaCamera::Initialize,            // 26
    &LuaVornicEngine::LuaFlareLayer::Initialize,        // 27
    &LuaVASK::LuaCommon::LuaOctets::Initialize,         // 28
    &LuaVASK::LuaCommon::LuaOctetsStream::Initialize,   // 29
    &LuaSystem::LuaIO::LuaBinaryReader::Initialize,     // 30
    &LuaSystem::LuaIO::LuaBinaryWriter::Initialize,     // 31
    &LuaECGameSession::Initialize,                      // 32
    &LuaTaskInterface::Initialize,                      // 33
    &LuaUIInput::Initialize,                            // 34
    &LuaID_FILTER::Initialize,                          // 35
    &LuaGUIMsgHandler::Initialize,  // 36
    &LuaUIFollowTarget::Initialize,                                       // 37
    &LuaVornicEngine::LuaColor::Initialize,                               // 38
    &LuaVornicEngine::LuaReflectionProbe::Initialize,                     // 39
    &LuaVornicEngine::LuaRenderSettings::Initialize,                      // 40
    &LuaVornicEngine::LuaRendering::LuaSphericalHarmonicsL2::Initialize,  // 41
    &LuaVornicEngine::LuaRigidbody::Initialize,                           // 42
    &LuaUIRoot::Initialize,                                               // 43
    &LuaUIBasicSprite::Initialize,                                        // 44
    &LuaUISprite::Initialize,                                             // 45
    &LuaUILabel::Initialize,  // 46
    &LuaUIPanel::Initialize,                                  // 47
    &LuaFxOne::Initialize,                                    // 48
    &LuaVornicEngine::LuaRenderer::Initialize,                // 49
    &LuaVornicEngine::LuaSkinnedMeshRenderer::Initialize,     // 50
    &LuaVornicEngine::LuaMeshRenderer::Initialize,            // 51
    &LuaVornicEngine::LuaParticleSystemRenderer::Initialize,  // 52
    &LuaVornicEngine::LuaSpriteRenderer::Initialize,          // 53
    &LuaVornicEngine::LuaCollider::Initialize,                // 54
    &LuaAnimEvent::Initialize,                                // 55
    &LuaVornicEngine::LuaBounds::Initialize,                  // 56
    &LuaVornicEngine::LuaScreen::Initialize,  // 57
    &LuaVornicEngine::LuaResolution::Initialize,  // 58
    &LuaMotor::Initialize,                                   // 59
    &LuaLinearMotor::Initialize,                             // 60
    &LuaVornicEngine::LuaPhysics::Initialize,                // 61
    &LuaVornicEngine::LuaTexture::Initialize,                // 62
    &LuaVornicEngine::LuaTexture2D::Initialize,              // 63
    &LuaVornicEngine::LuaMaterial::Initialize,               // 64
    &LuaVornicEngine::LuaShader::Initialize,                 // 65
    &LuaLightmapSavingData::Initialize,                      // 66
    &LuaUISpriteData::Initialize,                            // 67
    &LuaVornicEngine::LuaComponent::Initialize,              // 68
    &LuaVornicEngine::LuaBehaviour::Initialize,              // 69
    &LuaUIGrid::Initialize,                                  // 70
    &LuaVornicEngine::LuaStaticBatchingUtility::Initialize,  // 71
    &LuaVornicEngine::LuaMonoBehaviour::Initialize,          // 72
    &LuaVornicEngine::LuaAudioClip::Initialize,              // 73
    &LuaVornicEngine::LuaAudioSource::Initialize,            // 74
    &LuaVornicEngine::LuaAudioListener::Initialize,          // 75
    &LuaSoundOne::Initialize,                                // 76
    &LuaUITweener::Initialize,  // 77
    &LuaTweenPosition::Initialize,  // 78
    &LuaTweenRotation::Initialize,  // 79
    &LuaTweenRotation360::Initialize,  // 80
    &LuaTweenScale::Initialize,  // 81
    &LuaTweenTransform::Initialize,  // 82
    &LuaTweenVolume::Initialize,  // 83
    &LuaTweenAlpha::Initialize,  // 84
    &LuaTweenColor::Initialize,  // 85
    &LuaTweenFOV::Initialize,  // 86
    &LuaTweenHeight::Initialize,  // 87
    &LuaTweenWidth::Initialize,  // 88
    &LuaTweenOrthoSize::Initialize,  // 89
    &LuaUICamera::Initialize,                      // 90
    &LuaVornicEngine::LuaBoxCollider::Initialize,  // 91
    &LuaVornicEngine::LuaTextAsset::Initialize,  // 92
    &LuaByteArray::Initialize,  // 93
    &LuaUITexture::Initialize,  // 94
    &LuaUIAnchor::Initialize,   // 95
    &LuaUIResizedSnap::Initialize,  // 96
    &LuaUIScaledSnap::Initialize,  // 97
    &LuaUI2DSprite::Initialize,           // 98
    &LuaUI2DSpriteAnimation::Initialize,  // 99
    &LuaUIFont::Initialize,  // 100
    &LuaUIOrthoCamera::Initialize,      // 101
    &LuaUISpriteAnimation::Initialize,  // 102
    &LuaUIStretch::Initialize,          // 103
    &LuaUITextList::Initialize,  // 104
    &LuaUITooltip::Initialize,   // 105
    &LuaUIViewport::Initialize,  // 106
    &LuaECSkillGfx::Initialize,  // 107
    &LuaAnimatedAlpha::Initialize,  // 108
    &LuaAnimatedColor::Initialize,  // 109
    &LuaSpringPosition::Initialize,  // 110
    &LuaFeskTools::Initialize,  // 111
    &LuaActiveAnimation::Initialize,  // 112
    &LuaBMFont::Initialize,  // 113
    &LuaBMGlyph::Initialize,  // 114
    &LuaBMSymbol::Initialize,  // 115
    &LuaFeskMath::Initialize,  // 116
    &LuaFeskText::Initialize,  // 117
    &LuaPropertyBinding::Initialize,  // 118
    &LuaPropertyReference::Initialize,  // 119
    &LuaVornicEngine::LuaLineRenderer::Initialize,  // 120
    &LuaRealTime::Initialize,                       // 121
    &LuaSpringPanel::Initialize,                    // 122
    &LuaUIRect::Initialize,                         // 123
    &LuaUISnapshotPoint::Initialize,                // 124
    &LuaUIWidget::Initialize,                       // 125
    &LuaUIButton::Initialize,  // 126
    &LuaUIButtonActivate::Initialize,  // 127
    &LuaUIButtonColor::Initialize,  // 128
    &LuaUIButtonColorExt::Initialize,  // 129
    &LuaUIButtonMessage::Initialize,  // 130
    &LuaUIButtonOffset::Initialize,  // 131
    &LuaUIButtonRotation::Initialize,  // 132
    &LuaUIButtonScale::Initialize,  // 133
    &LuaUICenterOnChild::Initialize,      // 134
    &LuaUICenterOnClick::Initialize,      // 135
    &LuaUIDragCamera::Initialize,         // 136
    &LuaUIDragDropContainer::Initialize,  // 137
    &LuaUIDragDropItem::Initialize,       // 138
    &LuaUIDragDropRoot::Initialize,       // 139
    &LuaUIDraggableCamera::Initialize,    // 140
    &LuaUIDragObject::Initialize,         // 141
    &LuaUIDragResize::Initialize,         // 142
    &LuaUIDragScrollView::Initialize,     // 143
    &LuaUIGrid::Initialize,               // 144
    &LuaUIImageButton::Initialize,  // 145
    &LuaUIKeyBinding::Initialize,  // 146
    &LuaUIPlayAnimation::Initialize,  // 147
    &LuaUIPlaySound::Initialize,  // 148
    &LuaUIPlayTween::Initialize,  // 149
    &LuaUIPopupList::Initialize,  // 150
    &LuaUIProgressBar::Initialize,  // 151
    &LuaUIScrollBar::Initialize,   // 152
    &LuaUIScrollView::Initialize,  // 153
    &LuaUISlider::Initialize,  // 154
    &LuaUISoundVolume::Initialize,  // 155
    &LuaUITable::Initialize,  // 156
    &LuaUIToggle::Initialize,  // 157
    &LuaUIToggleLabel::Initialize,  // 158
    &LuaUIToggledComponents::Initialize,  // 159
    &LuaUIToggledObjects::Initialize,  // 160
    &LuaUIToggleEx::Initialize,  // 161
    &LuaUIWidgetContainer::Initialize,  // 162
    &LuaUIWrapContent::Initialize,      // 163
    &LuaUIBoundsAnchor::Initialize,  // 164
    &LuaUIList::Initialize,  // 165
    &LuaUIJoystick::Initialize,  // 166
    &LuaUIScrollList::Initialize,  // 167
    &LuaGUIScrollList::Initialize,  // 168
    &LuaFxCacheMan::Initialize,        // 169
    &LuaSoundCacheMan::Initialize,     // 170
    &LuaMaterialFxPlayer::Initialize,  // 171
    &LuaMaterialFx::Initialize,        // 172
    &LuaHUDFollowTarget::Initialize,  // 173
    &LuaECPateTextComponent::Initialize,  // 174
    &LuaECTextItemComponent::Initialize,  // 175
    &LuaVornicEngine::LuaQualitySettings::Initialize,  // 176
    &LuaVornicEngine::LuaSystemInfo::Initialize,  // 177
    &LuaVornicEngine::LuaTime::Initialize,  // 178
    &LuaShowQuitTips::Initialize,                    // 179
    &LuaECMonoEventBehavor::Initialize,              // 180
    &LuaVornicEngine::LuaRenderTexture::Initialize,  // 181
    &LuaECSkill::Initialize,                         // 182
    &LuaECPerform::Initialize,                       // 183
    &LuaECSkillMoveJumpInfo::Initialize,             // 184
    &LuaECSubObjSkill::Initialize,                   // 185
    &LuaECSkillManager::Initialize,                  // 186
    &LuaRTT::Initialize,                             // 187
    &LuaUIParticle::Initialize,  // 188
    &LuaUIModel::Initialize,  // 189
    &LuaVornicEngine::LuaMesh::Initialize,  // 190
    &LuaRQK::LuaWEvent::Initialize,        // 191
    &LuaCGLuaEvent::Initialize,            // 192
    &LuaRQK::LuaWEventMove::Initialize,    // 193
    &LuaCGLuaEventMove::Initialize,        // 194
    &LuaCGLuaEventScreenTint::Initialize,  // 195
    &LuaRQK::LuaWDrama::Initialize,        // 196
    &LuaCGLuaEventPlayOther::Initialize,   // 197
    &LuaCGLuaEventUITween::Initialize,     // 198
    &LuaCGLuaEventShake::Initialize,       // 199
    &LuaECGameInst::Initialize,            // 200
    &LuaBattery::Initialize,               // 201
    &LuaECUIInput::Initialize,  // 202
    &LuaECInputCtrl::Initialize,        // 203
    &LuaMainCamera::Initialize,         // 204
    &LuaCECGameCamCtrl::Initialize,     // 205
    &LuaECMallItem::Initialize,         // 206
    &LuaECMallCatalogItem::Initialize,  // 207
    &LuaECMallCatalog::Initialize,      // 208
    &LuaECMall::Initialize,             // 209
    &LuaCGCameraMove::Initialize,       // 210
    &LuaCGLuaDrama::Initialize,         // 211
    &LuaCGLuaEventScale::Initialize,    // 212
    &LuaCGLuaEventPlayAni::Initialize,  // 213
    &LuaMainPostCamera::Initialize,     // 214
    &LuaSpeechChat::Initialize,         // 215
    &LuaVornicEngine::LuaInput::Initialize,  // 216
    &LuaFeskHTML::Initialize,  // 217
    &LuaUIBetterGrid::Initialize,  // 218
    &LuaUILayout::Initialize,  // 219
    &LuaDynamicObj::Initialize,  // 220
    &LuaGUIRoot::Initialize,  // 221
    &LuaGuaGuaLe::Initialize,  // 222
    &LuaVornicEngine::LuaWWW::Initialize,  // 223
    &LuaECReturnComponent::Initialize,  // 224
    &LuaVornicEngine::LuaAsyncOperation::Initialize,  // 225
    &LuaVornicStandardAssets::LuaCinematicEffects::LuaPimbrelBloom::Initialize,               // 226
    &LuaVornicStandardAssets::LuaCinematicEffects::LuaPimbrelBloom::LuaSettings::Initialize,  // 227
    &LuaVornicEngine::LuaLightmapSettings::Initialize,                                        // 228
    &LuaUV2ShareManager::Initialize,                                                          // 229
    &LuaLightmapToCharacter::Initialize,                                                      // 230
    &LuaLightmapToCharacterConfig::Initialize,                                                // 231
    &LuaVornicEngine::LuaMeshFilter::Initialize,                                              // 232
    &LuaLuaQProfiler::Initialize,                                                             // 233
    &LuaVornicStandardAssets::LuaImageEffects::LuaDepthOfFieldDeprecated::Initialize,         // 234
    &LuaCBEncodeHDR::Initialize,                                                              // 235
    &LuaGlarewick::Initialize,                                                                // 236
    &LuaBloomCmptReg::Initialize,                                                             // 237
    &LuaLarkspinAgent::Initialize,                                                            // 238
    &LuaHeadLookAtCamera::Initialize,                                                         // 239
    &LuaInteractiveGrassMove::Initialize,                                                     // 240
    &LuaInteractiveGrass::Initialize,                                                         // 241
    &LuaCommandBuffer_ClearWater::Initialize,                                                 // 242
    &LuaVornicEngine::LuaLensFlare::Initialize,                                               // 243
    &LuaMaterialLayer::LuaMaterialLayerSetting::Initialize,                                   // 244
    &LuaQuillet::Initialize,                                                                  // 245
    &LuaVornicStandardAssets::LuaWater::LuaReflectionWater::Initialize,                       // 246
    &LuaHarnfeld::LuaJubApi::LuaApi::LuaJubCloud::Initialize,                                 // 247
    &LuaSystem::LuaSecurity::LuaAccessControl::LuaFileSecurity::Initialize,                   // 248
    &LuaSystem::LuaIO::LuaFileStream::Initialize,                                             // 249
    &LuaSystem::LuaIO::LuaStreamReader::Initialize,                                           // 250
    &LuaSystem::LuaIO::LuaStreamWriter::Initialize,                                           // 251
    &LuaSystem::LuaIO::LuaFileInfo::Initialize,                                               // 252
    &LuaSystem::LuaIO::LuaFile::Initialize,                                                   // 253
    &LuaSystem::LuaIO::LuaDirectory::Initialize,                                              // 254
    &LuaVornicEngine::LuaRay::Initialize,                                                     // 255
    &LuaVornicEngine::LuaRaycastHit::Initialize,                                              // 256
    &LuaExtraPatcherDownload::Initialize,                                                     // 257
};

// Attaches every binding table to its class's type record while the program starts, so the record
// knows its binding before any VM exists. This runs before main, so each binding's Binding() keeps
// its table in a function-local static over constant entries, never in a file-level object.
[[maybe_unused]] const bool s_bindingsAttached = [] {
    for (InitializeFunction initialize : kRegistrationList) {
        initialize(nullptr, static_cast<int32_t>(LuaInitializeType::LUA_ATTACH_BINDING));
    }
    return true;
}();

}  // namespace

void Lua_Register::Initialize(lua_State* L) {
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_ADD_TYPE_NAME));
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER));
    InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_SET_MTLINK));
}

void Lua_Register::InitializeForType(lua_State* L, int32_t pass) {
    for (InitializeFunction initialize : kRegistrationList) initialize(L, pass);
    LuaInterface::LuaEnum::Register(L);
}

size_t Lua_Register::EnabledCount() { return sizeof(kRegistrationList) / sizeof(kRegistrationList[0]); }

Lua_Register::EntryFunction Lua_Register::Entry(size_t position) {
    if (position < 1 || position > EnabledCount()) {
        throw System::ArgumentOutOfRangeException("no registration position " + std::to_string(position));
    }
    return kRegistrationList[position - 1];
}

}  // namespace LuaGenerated
