// The animated shader values: look-ups by property name, the two name lists, and writes by name.
#include "content/effects/MaterialParameters.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using VornicEngine::Color;

// Checks the look-up by name in MaterialParameters against its public fields. One test writes a
// different number through each listed name and reads them all back, so two names sharing a field
// would show up as a wrong number. The other asks for names of the wrong kind or not listed and
// expects the fallback values.
class MaterialParametersTest : public EngineFixture {};

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(MaterialParametersTest, EveryListedNameReadsItsOwnField) {
    MaterialParameters p;
    float v = 1.0f;
    for (const std::string& name : MaterialParameters::ColorNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(MaterialParameters::IsColorProperity(name));
        EXPECT_TRUE(p.SetColor(name, Color(v, 0, 0, 1)));
        EXPECT_FALSE(p.SetValue(name, 1.0f));
        v += 1.0f;
    }
    for (const std::string& name : MaterialParameters::FloatNames()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(MaterialParameters::IsColorProperity(name));
        EXPECT_TRUE(p.SetValue(name, v));
        v += 1.0f;
    }
    // Each name reached a field of its own.
    v = 1.0f;
    for (const std::string& name : MaterialParameters::ColorNames()) EXPECT_EQ(p.GetColor(name).r, (v++)) << name;
    for (const std::string& name : MaterialParameters::FloatNames()) EXPECT_EQ(p.GetValue(name), (v++)) << name;
    // The loops would still pass if two names were swapped in both setter and getter, so two
    // fields are read directly: the fourth colour got 4 and the last float 16.
    EXPECT_EQ(p._RimColor.r, 4.0f);
    EXPECT_EQ(p._SelfIlluminated, 16.0f);
    EXPECT_EQ(MaterialParameters::ColorNames().size() + MaterialParameters::FloatNames().size(), 16u);
}

TEST_F(MaterialParametersTest, OtherNamesReadMagentaOrZero) {
    MaterialParameters p;
    // Not zero, so the last read below differs from the fallback.
    p._RimSpecular = 3.0f;
    struct Case {
        const char* name;
        bool color;
    };
    for (const Case& c :
         {Case{"_MainTex", false}, Case{"", false}, Case{"_RimSpecular", false}, Case{"_rimcolor", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Same(p.GetColor(c.name), Color(1, 0, 1, 1)));
        EXPECT_EQ(MaterialParameters::IsColorProperity(c.name), c.color);
    }
    // A colour name asked for as a float counts as unknown.
    EXPECT_EQ(p.GetValue("_RimColor"), 0.0f);
    EXPECT_EQ(p.GetValue("_Unknown"), 0.0f);
    EXPECT_EQ(p.GetValue("_RimSpecular"), 3.0f);
    EXPECT_FALSE(p.SetColor("_Unknown", Color(1, 1, 1, 1)));
}

}  // namespace
