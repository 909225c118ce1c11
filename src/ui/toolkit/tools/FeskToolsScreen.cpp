// FeskTools: keeping content on screen, key captions and small colour and number conversions.
#include <algorithm>
#include <random>

#include "engine/render/Screen.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/text/FeskText.h"

using VornicEngine::Color;
using VornicEngine::Vector3;

void FeskTools::FitOnScreen(VornicEngine::Camera* cam, VornicEngine::Transform* t, VornicEngine::Transform* content,
                            const Vector3& pos, VornicEngine::Bounds* boundsOut) {
    if (t == nullptr) return;
    const VornicEngine::Bounds bounds = FeskMath::CalculateRelativeWidgetBounds(t, content);
    if (boundsOut != nullptr) *boundsOut = bounds;
    const float rightExtent = bounds.min().x + bounds.size().x;
    const float belowExtent = bounds.size().y - bounds.max().y;
    const float sw = static_cast<float>(VornicEngine::Screen::width());
    const float sh = static_cast<float>(VornicEngine::Screen::height());
    if (cam != nullptr) {
        float vx = std::clamp(pos.x / sw, 0.0f, 1.0f);
        float vy = std::clamp(pos.y / sh, 0.0f, 1.0f);
        const float parentScale = t->parent() != nullptr ? t->parent()->lossyScale().y : 1.0f;
        const float scale = (sh * 0.5f) / (cam->orthographicSize() / parentScale);
        const float limitX = rightExtent * scale / sw, limitY = belowExtent * scale / sh;
        vx = std::min(vx, 1.0f - limitX);
        vy = std::max(vy, limitY);
        t->Setposition(cam->ViewportToWorldPoint({vx, vy, pos.z}));
        Vector3 lp = t->localPosition();
        lp.x = std::nearbyint(lp.x);
        lp.y = std::nearbyint(lp.y);
        t->SetlocalPosition(lp);
    } else {
        float x = pos.x, y = pos.y;
        if (x + rightExtent > sw) x = sw - rightExtent;
        if (y - belowExtent < 0.0f) y = belowExtent;
        t->SetlocalPosition({x - sw * 0.5f, y - sh * 0.5f, t->localPosition().z});
    }
}

const std::vector<int32_t>& FeskTools::keys() {
    static const std::vector<int32_t> table = [] {
        std::vector<int32_t> k{8, 9, 12, 13, 19, 27};
        const auto range = [&k](int32_t from, int32_t to) {
            for (int32_t i = from; i <= to; ++i) k.push_back(i);
        };
        range(32, 36);
        range(38, 64);
        range(91, 122);
        k.push_back(127);
        range(256, 296);
        range(300, 308);
        range(326, 349);
        return k;
    }();
    return table;
}

std::string FeskTools::KeyToCaption(int32_t key) {
    switch (key) {
        case 8:
            return "BS";
        case 9:
            return "Tab";
        case 12:
            return "Clr";
        case 13:
            return "NT";
        case 19:
            return "PS";
        case 27:
            return "Esc";
        case 32:
            return "SP";
        case 127:
            return "Del";
        case 266:
            return ".";
        case 267:
            return "/";
        case 268:
            return "*";
        case 269:
            return "-";
        case 270:
            return "+";
        case 271:
            return "NT";
        case 272:
            return "=";
        case 273:
            return "UP";
        case 274:
            return "DN";
        case 275:
            return "RT";
        case 276:
            return "LT";
        case 277:
            return "Ins";
        case 278:
            return "Home";
        case 279:
            return "End";
        case 280:
            return "PU";
        case 281:
            return "PD";
        case 300:
            return "Num";
        case 301:
            return "Cap";
        case 302:
            return "Scr";
        case 303:
            return "RS";
        case 304:
            return "LS";
        case 305:
            return "RC";
        case 306:
            return "LC";
        case 307:
            return "RA";
        case 308:
            return "LA";
        default:
            break;
    }
    if ((key >= 33 && key <= 64 && key != 37) || (key >= 91 && key <= 96))
        return std::string(1, static_cast<char>(key));
    if (key >= 97 && key <= 122) return std::string(1, static_cast<char>(key - 32));
    if (key >= 256 && key <= 265) return "K" + std::to_string(key - 256);
    if (key >= 282 && key <= 296) return "F" + std::to_string(key - 281);
    if (key >= 323 && key <= 329) return "M" + std::to_string(key - 323);
    static const char* const kPad[] = {"(A)", "(B)", "(X)", "(Y)", "(RB)", "(LB)", "(Back)", "(Start)", "(LS)", "(RS)"};
    if (key >= 330 && key <= 339) return kPad[key - 330];
    if (key >= 340 && key <= 349) return "J" + std::to_string(key - 330);
    return {};
}

Color FeskTools::ApplyPMA(const Color& c) {
    if (c.a == 1.0f) return c;
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

int32_t FeskTools::RandomRange(int32_t min, int32_t max) {
    if (min == max) return min;
    static std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int32_t> pick(std::min(min, max), std::max(min, max));
    return pick(rng);
}

Vector3 FeskTools::Round(const Vector3& v) { return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)}; }

std::string FeskTools::EncodeColor(const Color& c) { return FeskText::EncodeColor24(c); }

Color FeskTools::ParseColor(std::string_view text, int32_t offset) {
    if (offset < 0 || static_cast<size_t>(offset) + 6 > text.size()) {
        throw System::ArgumentOutOfRangeException("ParseColor: six digits at " + std::to_string(offset) +
                                                  " do not fit in a text of " + std::to_string(text.size()));
    }
    const auto pair = [&](size_t at) {
        return static_cast<float>((FeskMath::HexToDecimal(text[at]) << 4) | FeskMath::HexToDecimal(text[at + 1])) *
               0.003921569f;
    };
    const auto o = static_cast<size_t>(offset);
    return {pair(o), pair(o + 2), pair(o + 4), 1.0f};
}
