// The themes as colour-blind players see them. Every entry and every step
// of every blend is put through a simulation of each kind of dichromacy,
// then the spikes and the coins, as drawn, are measured against the water:
// WCAG contrast ratio (lightness alone) and CIEDE2000 colour difference
// (lightness, chroma and hue together). The colour-safe set must keep both
// apart for everyone; the normal set's figures are printed beside it.
//
// Simulation: G. M. Machado, M. M. Oliveira and L. A. F. Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency",
// IEEE Transactions on Visualization and Computer Graphics 15(6), 2009: the
// protanopia, deuteranopia and tritanopia matrices at severity 1.0, applied
// to linear RGB.
// Colour difference: G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000
// Color-Difference Formula: Implementation Notes, Supplementary Test Data,
// and Mathematical Observations", Color Research and Application 30(1), 2005.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "scenes/art/art.hpp"
#include "scenes/palettes.hpp"

namespace {

using platform::Color;
namespace palettes = scenes::palettes;

struct Linear {
    double r, g, b;
};

double toLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
Linear linear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }

struct Vision {
    const char* name;
    double m[3][3];
};

// Machado et al. 2009, severity 1.0; the identity first, for players without a deficiency.
constexpr Vision kVisions[] = {
    {"normal vision", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia", {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia", {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};

// What a screen can show of the simulated colour: each channel kept in 0 … 1.
Linear seenWith(const Vision& v, Linear c) {
    auto row = [&](int i) { return std::clamp(v.m[i][0] * c.r + v.m[i][1] * c.g + v.m[i][2] * c.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}

double luminance(Linear c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double contrastRatio(Linear a, Linear b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
    double L, a, b;
};

// Linear sRGB to CIELAB, both under D65.
Lab toLab(Linear c) {
    const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double degrees(double rad) { return rad * 180 / std::numbers::pi; }
double radians(double deg) { return deg * std::numbers::pi / 180; }

// CIEDE2000 with kL = kC = kH = 1, following Sharma, Wu & Dalal's equations
// (1)–(22), including their rules for a zero chroma and for mean hues that
// straddle 0°.
double ciede2000(Lab p, Lab q) {
    const double c7 = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const bool grey = c1 * c2 == 0;

    double dh = grey ? 0 : h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    const double dL = q.L - p.L, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

    const double lMean = (p.L + q.L) / 2, cMean = (c1 + c2) / 2;
    double hMean = h1 + h2;
    if (!grey) {
        if (std::abs(h1 - h2) <= 180) hMean /= 2;
        else hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMean7 = std::pow(cMean, 7);
    const double rC = 2 * std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMean, sH = 1 + 0.015 * cMean * t;
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

TEST(ColourDifference, Ciede2000MatchesThePublishedTestPairs) {
    // Pairs from Sharma, Wu & Dalal's Table 1 (their numbers), chosen for the
    // traps: the hue's jump across 0°/360° (9–15), symmetry (7, 8), a
    // difference far from 1 (17, 19), the blue region's rotation term (1),
    // dark and light neighbours (25, 31, 33, 34).
    struct Pair {
        int number;
        Lab one, two;
        double expected;
    } pairs[] = {
        {1, {50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {7, {50, 0, 0}, {50, -1, 2}, 2.3669},
        {8, {50, -1, 2}, {50, 0, 0}, 2.3669},
        {9, {50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {11, {50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {13, {50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
        {15, {50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
        {17, {50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {19, {50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {33, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) EXPECT_NEAR(ciede2000(p.one, p.two), p.expected, 5e-5) << "pair " << p.number;
}

TEST(ColourDifference, SimulationKeepsGreysAndContrastMatchesKnownPairs) {
    // Each matrix row sums to 1: a grey looks the same to everyone, so a typo in a matrix shows here.
    for (const Vision& v : kVisions)
        for (double g : {0.0, 0.18, 0.5, 1.0}) {
            const Linear s = seenWith(v, {g, g, g});
            EXPECT_NEAR(s.r, g, 2e-6) << v.name;
            EXPECT_NEAR(s.g, g, 2e-6) << v.name;
            EXPECT_NEAR(s.b, g, 2e-6) << v.name;
        }
    // A brick red and a forest green, far apart for most players, nearly one colour for a protanope.
    const Color red = Color::hex(0xc03020), green = Color::hex(0x206020);
    EXPECT_LT(ciede2000(toLab(seenWith(kVisions[1], linear(red))), toLab(seenWith(kVisions[1], linear(green)))), 4);
    EXPECT_GT(ciede2000(toLab(linear(red)), toLab(linear(green))), 45);
    EXPECT_NEAR(toLab(linear(Color::hex(0xffffff))).L, 100, 1e-3);
    EXPECT_NEAR(contrastRatio(linear(Color::hex(0xffffff)), linear(Color::hex(0x000000))), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(linear(Color::hex(0x777777)), linear(Color::hex(0xffffff))), 4.48, 0.01);
}

// The colours a player sees where a piece meets the water: every opaque
// colour of the pieces' art, which the palette entry multiplies, and every
// opaque colour of a coin, which the palette leaves alone.
std::vector<Color> opaqueColours(const std::vector<platform::Shape>& art) {
    std::vector<Color> out;
    for (const auto& s : art) {
        if (s.color.a < 1) continue;  // a glint or a shine: the coin's own colour shows through
        out.push_back(s.color);
        if (s.gradient) out.push_back(s.color2);
    }
    return out;
}

std::vector<Color> pieceArt() {
    std::vector<Color> out;
    for (const auto& art : {scenes::art::wallObstacle(), scenes::art::ceiling(6), scenes::art::floorBand(6),
                            scenes::art::sideWall(12, true)})
        for (Color c : opaqueColours(art)) out.push_back(c);
    return out;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The lowest figure met and where: in the blend from entry `from` to the next, at t.
struct Worst {
    double value = 1e9;
    std::size_t from = 0;
    float t = 0;
    void take(double v, std::size_t i, float at) {
        if (v < value) *this = {v, i, at};
    }
    std::string where() const {
        return "blend " + std::to_string(from) + " to " + std::to_string(from + 1) + " at t = " + std::to_string(t);
    }
};

struct Figures {
    Worst spikeContrast, spikeDifference, coinContrast, coinDifference;
};

// A one-second blend frame by frame at the game's 60 frames a second.
constexpr int kBlendSteps = 60;

// Every entry and every blend step of one set, as `vision` sees it. The
// background and the pieces blend in step, by the same t.
Figures measure(const palettes::Palette& water, const palettes::Palette& pieces, const Vision& vision) {
    const std::vector<Color> spikes = pieceArt(), coins = opaqueColours(scenes::art::coin());
    Figures f;
    // The pairs the camera walks are (i, i + 1); its t = 0 and t = 1 are the entries themselves.
    for (std::size_t i = 0; i + 1 < palettes::kEntries; ++i)
        for (int k = 0; k <= kBlendSteps; ++k) {
            const float t = static_cast<float>(k) / kBlendSteps;
            const Linear w = seenWith(vision, linear(platform::lerp(water[i], water[i + 1], t)));
            const Lab wLab = toLab(w);
            const Color tint = platform::lerp(pieces[i], pieces[i + 1], t);
            for (Color s : spikes) {
                const Linear seen = seenWith(vision, linear(times(s, tint)));
                f.spikeContrast.take(contrastRatio(w, seen), i, t);
                f.spikeDifference.take(ciede2000(wLab, toLab(seen)), i, t);
            }
            for (Color c : coins) {
                const Linear seen = seenWith(vision, linear(c));
                f.coinContrast.take(contrastRatio(w, seen), i, t);
                f.coinDifference.take(ciede2000(wLab, toLab(seen)), i, t);
            }
        }
    return f;
}

TEST(ColourSafeThemes, SpikesAndCoinsStayApartFromTheWaterForEveryKindOfColourBlindness) {
    for (const Vision& v : kVisions) {
        const Figures f = measure(palettes::safeBackground(), palettes::safeObstacles(), v);
        EXPECT_GE(f.spikeContrast.value, 3.0) << v.name << ", spikes, " << f.spikeContrast.where();
        EXPECT_GE(f.coinContrast.value, 3.0) << v.name << ", coins, " << f.coinContrast.where();
        EXPECT_GE(f.spikeDifference.value, 20.0) << v.name << ", spikes, " << f.spikeDifference.where();
        EXPECT_GE(f.coinDifference.value, 20.0) << v.name << ", coins, " << f.coinDifference.where();
    }
}

// The worst figures of both sets side by side; the safe set is no worse
// than the normal one in any of them.
TEST(ColourSafeThemes, DoBetterThanTheNormalThemesInEveryFigure) {
    std::printf("%-14s %-6s  spikes: contrast  CIEDE2000   coins: contrast  CIEDE2000\n", "vision", "set");
    for (const Vision& v : kVisions) {
        const Figures normal = measure(palettes::background(), palettes::obstacles(), v);
        const Figures safe = measure(palettes::safeBackground(), palettes::safeObstacles(), v);
        for (const auto& [name, f] : {std::pair{"normal", &normal}, std::pair{"safe", &safe}})
            std::printf("%-14s %-6s  %16.2f %10.1f %16.2f %10.1f\n", v.name, name, f->spikeContrast.value,
                        f->spikeDifference.value, f->coinContrast.value, f->coinDifference.value);
        EXPECT_GE(safe.spikeContrast.value, normal.spikeContrast.value) << v.name;
        EXPECT_GE(safe.spikeDifference.value, normal.spikeDifference.value) << v.name;
        EXPECT_GE(safe.coinContrast.value, normal.coinContrast.value) << v.name;
        EXPECT_GE(safe.coinDifference.value, normal.coinDifference.value) << v.name;
    }
}

}  // namespace
