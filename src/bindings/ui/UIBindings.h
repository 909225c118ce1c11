/*
 * Declares one stateless struct per UI class offered to Lua, each with a single static function
 * that hands out the class's LuaClassBinding. The bindings defined beside it follow one path: a
 * caller asks for Binding(), the first call builds a static object from the type accessor, the
 * script name and the function table, and every call returns a reference to it. The header
 * includes none of the UI classes themselves, so a source file that binds one must also include
 * that class's own header. A struct declared here without a matching definition compiles, and
 * fails at link time once something calls it.
 */
#pragma once
// The UI binding classes: the toolkit's widgets, panels, controls, tweens and text, and the client's own
// UI classes.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

// The pattern for all the structs below: no data and no instance needed, the struct serving only
// as a name to hang Binding() on. They stand in alphabetical order, which C++ does not require but
// which makes a missing or doubled class easy to spot.
struct LuaActiveAnimation {
    // Returns a reference to a const object, so a caller can read the binding but not alter it,
    // and has nothing to free.
    static const LuaClassBinding& Binding();
};
struct LuaAnimatedAlpha {
    static const LuaClassBinding& Binding();
};
struct LuaAnimatedColor {
    static const LuaClassBinding& Binding();
};
struct LuaBMFont {
    static const LuaClassBinding& Binding();
};
struct LuaBMGlyph {
    static const LuaClassBinding& Binding();
};
struct LuaBMSymbol {
    static const LuaClassBinding& Binding();
};
struct LuaECTextItemComponent {
    static const LuaClassBinding& Binding();
};
struct LuaECUIInput {
    static const LuaClassBinding& Binding();
};
struct LuaFeskHTML {
    static const LuaClassBinding& Binding();
};
struct LuaFeskMath {
    static const LuaClassBinding& Binding();
};
struct LuaFeskText {
    static const LuaClassBinding& Binding();
};
struct LuaFeskTools {
    static const LuaClassBinding& Binding();
};
struct LuaGUIMsgHandler {
    static const LuaClassBinding& Binding();
};
struct LuaGUIRoot {
    static const LuaClassBinding& Binding();
};
struct LuaGUIScrollList {
    static const LuaClassBinding& Binding();
};
struct LuaHUDFollowTarget {
    static const LuaClassBinding& Binding();
};
struct LuaPropertyBinding {
    static const LuaClassBinding& Binding();
};
struct LuaPropertyReference {
    static const LuaClassBinding& Binding();
};
struct LuaQuillet {
    static const LuaClassBinding& Binding();
};
struct LuaRealTime {
    static const LuaClassBinding& Binding();
};
struct LuaSpeechChat {
    static const LuaClassBinding& Binding();
};
struct LuaSpringPanel {
    static const LuaClassBinding& Binding();
};
struct LuaSpringPosition {
    static const LuaClassBinding& Binding();
};
struct LuaTweenAlpha {
    static const LuaClassBinding& Binding();
};
struct LuaTweenColor {
    static const LuaClassBinding& Binding();
};
struct LuaTweenFOV {
    static const LuaClassBinding& Binding();
};
struct LuaTweenHeight {
    static const LuaClassBinding& Binding();
};
struct LuaTweenOrthoSize {
    static const LuaClassBinding& Binding();
};
struct LuaTweenPosition {
    static const LuaClassBinding& Binding();
};
struct LuaTweenRotation {
    static const LuaClassBinding& Binding();
};
struct LuaTweenRotation360 {
    static const LuaClassBinding& Binding();
};
struct LuaTweenScale {
    static const LuaClassBinding& Binding();
};
struct LuaTweenTransform {
    static const LuaClassBinding& Binding();
};
struct LuaTweenVolume {
    static const LuaClassBinding& Binding();
};
struct LuaTweenWidth {
    static const LuaClassBinding& Binding();
};
struct LuaUI2DSprite {
    static const LuaClassBinding& Binding();
};
struct LuaUI2DSpriteAnimation {
    static const LuaClassBinding& Binding();
};
struct LuaUIAnchor {
    static const LuaClassBinding& Binding();
};
struct LuaUIAtlas {
    static const LuaClassBinding& Binding();
};
struct LuaUIBasicSprite {
    static const LuaClassBinding& Binding();
};
struct LuaUIBetterGrid {
    static const LuaClassBinding& Binding();
};
struct LuaUIBoundsAnchor {
    static const LuaClassBinding& Binding();
};
struct LuaUIButton {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonActivate {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonColor {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonColorExt {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonMessage {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonOffset {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonRotation {
    static const LuaClassBinding& Binding();
};
struct LuaUIButtonScale {
    static const LuaClassBinding& Binding();
};
struct LuaUICamera {
    static const LuaClassBinding& Binding();
};
struct LuaUICenterOnChild {
    static const LuaClassBinding& Binding();
};
struct LuaUICenterOnClick {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragCamera {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragDropContainer {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragDropItem {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragDropRoot {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragObject {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragResize {
    static const LuaClassBinding& Binding();
};
struct LuaUIDragScrollView {
    static const LuaClassBinding& Binding();
};
// It follows LuaUIDragScrollView because the order is case-sensitive: the capital S sorts before
// the small g.
struct LuaUIDraggableCamera {
    static const LuaClassBinding& Binding();
};
struct LuaUIFollowTarget {
    static const LuaClassBinding& Binding();
};
struct LuaUIFont {
    static const LuaClassBinding& Binding();
};
struct LuaUIGrid {
    static const LuaClassBinding& Binding();
};
struct LuaUIImageButton {
    static const LuaClassBinding& Binding();
};
struct LuaUIInput {
    static const LuaClassBinding& Binding();
};
struct LuaUIJoystick {
    static const LuaClassBinding& Binding();
};
struct LuaUIKeyBinding {
    static const LuaClassBinding& Binding();
};
struct LuaUILabel {
    static const LuaClassBinding& Binding();
};
struct LuaUILayout {
    static const LuaClassBinding& Binding();
};
struct LuaUIList {
    static const LuaClassBinding& Binding();
};
struct LuaUIModel {
    static const LuaClassBinding& Binding();
};
struct LuaUIOrthoCamera {
    static const LuaClassBinding& Binding();
};
struct LuaUIPanel {
    static const LuaClassBinding& Binding();
};
struct LuaUIParticle {
    static const LuaClassBinding& Binding();
};
struct LuaUIPlayAnimation {
    static const LuaClassBinding& Binding();
};
struct LuaUIPlaySound {
    static const LuaClassBinding& Binding();
};
struct LuaUIPlayTween {
    static const LuaClassBinding& Binding();
};
struct LuaUIPopupList {
    static const LuaClassBinding& Binding();
};
struct LuaUIProgressBar {
    static const LuaClassBinding& Binding();
};
struct LuaUIRect {
    static const LuaClassBinding& Binding();
};
struct LuaUIResizedSnap {
    static const LuaClassBinding& Binding();
};
struct LuaUIRoot {
    static const LuaClassBinding& Binding();
};
struct LuaUIScaledSnap {
    static const LuaClassBinding& Binding();
};
struct LuaUIScrollBar {
    static const LuaClassBinding& Binding();
};
struct LuaUIScrollList {
    static const LuaClassBinding& Binding();
};
struct LuaUIScrollView {
    static const LuaClassBinding& Binding();
};
struct LuaUISlider {
    static const LuaClassBinding& Binding();
};
struct LuaUISnapshotPoint {
    static const LuaClassBinding& Binding();
};
struct LuaUISoundVolume {
    static const LuaClassBinding& Binding();
};
struct LuaUISprite {
    static const LuaClassBinding& Binding();
};
struct LuaUISpriteAnimation {
    static const LuaClassBinding& Binding();
};
struct LuaUISpriteData {
    static const LuaClassBinding& Binding();
};
struct LuaUIStretch {
    static const LuaClassBinding& Binding();
};
struct LuaUITable {
    static const LuaClassBinding& Binding();
};
struct LuaUITextList {
    static const LuaClassBinding& Binding();
};
struct LuaUITexture {
    static const LuaClassBinding& Binding();
};
struct LuaUIToggle {
    static const LuaClassBinding& Binding();
};
struct LuaUIToggleEx {
    static const LuaClassBinding& Binding();
};
// Binds the label's normal and select settings as fields, plus SetToggleLabel. It stands before
// LuaUIToggledComponents by the same case-sensitive order, capital L before small d.
struct LuaUIToggleLabel {
    static const LuaClassBinding& Binding();
};
// Its table has one function, Toggle; the fields of UIToggledComponents are not in it.
struct LuaUIToggledComponents {
    static const LuaClassBinding& Binding();
};
// Like LuaUIToggledComponents, it binds Toggle alone, but to a different class, so the two tables
// are not interchangeable.
struct LuaUIToggledObjects {
    static const LuaClassBinding& Binding();
};
// Mixes two kinds of entry: the window's fields need a tooltip object, while get_isVisible and
// ShowText are static and work without one.
struct LuaUITooltip {
    static const LuaClassBinding& Binding();
};
// Two entries need care. Play is overloaded in C++, so scripts call Play for the form without
// arguments and PlayEx for the one taking a bool. AddLuaCallBack goes through a hand-written
// function, because it turns the script value into a registry reference before passing it to the
// tween.
struct LuaUITweener {
    static const LuaClassBinding& Binding();
};
// Exposes fields only: the source camera, the two corner points and the full size.
struct LuaUIViewport {
    static const LuaClassBinding& Binding();
};
// The binding with the most hand-written adapters of those defined beside this header. They copy
// shared arrays, widen the local centre to 3D and keep the panel link consistent, so a new entry
// should use them rather than bind such members directly.
struct LuaUIWidget {
    static const LuaClassBinding& Binding();
};
// Its function table is empty, yet the binding is still needed to give the class its own type and
// script name.
struct LuaUIWidgetContainer {
    static const LuaClassBinding& Binding();
};
// Binds the item size, culling, index range and hide-inactive fields, with two sorts and
// WrapContent as the operations.
struct LuaUIWrapContent {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
