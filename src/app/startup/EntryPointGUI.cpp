// The bootstrap's overlay switches and drawing passes: frames per second, the scripts' extra lines,
// the memory readings, the debug text and the start-up logo. The headless engine has no screen, so
// a pass records the labels it draws (LastDrawnLabels) instead of rasterising them.
#include <cstdio>

#include "app/startup/EntryPoint.h"
#include "app/startup/GameStatGUI.h"
#include "app/startup/GameSplashImage.h"
#include "app/startup/MemInfoCheckHelper.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "world/Input2.h"

using VornicEngine::Time;

namespace {

// 16:9 as a float; from this shape on, the logo needs no side crop.
constexpr float kWideAspect = 1.7777778f;

// "{0:.00}": two decimals, no forced leading zero (0.5 gives ".50").
std::string FormatTwoDecimals(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text(buffer);
    // 0.5 prints as "0.50" and becomes ".50"; -0.5 becomes "-.50"; 12.5 stays "12.50".
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

}  // namespace

void EntryPoint::ShowFPS(bool bShow) {
    if (bShow) {
        if (mStatUI != nullptr) mStatUI->Setenabled(true);
        IsShowFPS = true;
        // Zero tells OnShowFPS to open a new measuring window, so a rate from before the switch is
        // not shown again.
        lastFPSTime = 0.0f;
        return;
    }
    IsShowFPS = false;
    // The overlay stays enabled while the scripts' extra lines still use it.
    if (!IsShowStat && mStatUI != nullptr) mStatUI->Setenabled(false);
}

void EntryPoint::ShowStat(bool bShow) {
    IsShowStat = bShow;
    if (mStatUI != nullptr) mStatUI->Setenabled(bShow);
    // Cleared on both switches, so lines must be added after the call that turns them on.
    m_StatInfoList.clear();
}

void EntryPoint::ShowMemAlloc(bool bShow) {
    IsShowMemAlloc = bShow;
    if (mStatUI != nullptr) mStatUI->Setenabled(bShow);
}

void EntryPoint::AddStatInfo(const VornicEngine::Rect& rc, std::string info) {
    m_StatInfoList.push_back({rc, std::move(info)});
}

void EntryPoint::OnDebugTouch() { lastDebugTouch = Input2::GetMouseButton(0) || Input2::touchCount() > 0; }

void EntryPoint::DrawLabel(const VornicEngine::Rect& rc, std::string text, int32_t fontSize) {
    // A size of 0 takes the shared skin size, which keeps the value the last pass gave it.
    m_drawn.push_back({rc, std::move(text), fontSize != 0 ? fontSize : m_skinLabelFontSize});
}

void EntryPoint::ShowStatGUI() {
    if (IsShowFPS) OnShowFPS();
    if (IsShowStat) {
        for (const Stat_Info& line : m_StatInfoList) DrawLabel(line.rc, line.info, 40);
    }
    if (IsShowMemAlloc) MemInfoCheckHelper::OutputMemInfo(*this);
    if (DebugFlag && DebugString) {
        m_skinLabelFontSize = 100;
        DrawLabel({100.0f, 200.0f, 1080.0f, 600.0f}, *DebugString, 0);
    }
}

void EntryPoint::OnShowFPS() {
    const float now = Time::time();
    // The first pass only records the starting time and frame; nothing is drawn until the next
    // one.
    if (lastFPSTime == 0.0f) {
        lastFPSTime = now;
        curFrameCount = Time::frameCount();
        curFPS.clear();
        return;
    }
    // Until a second has passed the label repeats the last rate, empty at first. With 45 frames in
    // 1.5 s the new text is "30.00".
    if (now >= lastFPSTime + 1.0f) {
        const float fps = static_cast<float>(Time::frameCount() - curFrameCount) / (now - lastFPSTime);
        curFPS = FormatTwoDecimals(fps);
        lastFPSTime = now;
        curFrameCount = Time::frameCount();
    }
    m_skinLabelFontSize = 50;
    DrawLabel({480.0f, 10.0f, 150.0f, 100.0f}, curFPS, 0);
}

// Fraction of the logo's width cropped from each side, so that a 16:9 picture fills a narrower
// screen unstretched. At 4:3 it is (16 - 12) / 32 = 0.125, which leaves 0.75 of the width.
float EntryPoint::LogoSideMargin(float aspect) {
    return aspect >= kWideAspect ? 0.0f : (16.0f - 9.0f * aspect) / 32.0f;
}

// Holds 0.5, then falls linearly to 0 over the last transTimeLogo seconds; halfway through the
// fade it gives 0.25.
float EntryPoint::LogoAlpha(float t) const {
    if (t < totalTimeLogo - transTimeLogo) return 0.5f;
    return (totalTimeLogo - t) * 0.5f / transTimeLogo;
}

void EntryPoint::ShowSplashImage() {
    if (!texLogo || startTimeLogo <= -1.0f) return;
    const float aspect =
        static_cast<float>(VornicEngine::Screen::width()) / static_cast<float>(VornicEngine::Screen::height());
    const float m = LogoSideMargin(aspect);
    const float alpha = LogoAlpha(Time::time() - startTimeLogo);
    DrawLabel({0.0f, 0.0f, static_cast<float>(VornicEngine::Screen::width()),
               static_cast<float>(VornicEngine::Screen::height())},
              "logo uv(" + FormatTwoDecimals(m) + ",0," + FormatTwoDecimals(1.0f - 2.0f * m) + ",1) alpha " +
                  FormatTwoDecimals(alpha),
              0);
}
