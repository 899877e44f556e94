/*
 * Checks which font names count as installed, and that a control given a missing face reports its
 * substitute instead of the name asked for.
 */
#include "platform/forms/fonts.h"
#include "platform/forms/label.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(Fonts, MetricStandInsCountAsInstalledUnknownNamesDoNot)
{
    // Arial resolves to its metric-compatible stand-in, which counts as the face.
    EXPECT_TRUE(forms::font_installed("Arial"));
    // Case plays no part in the match.
    EXPECT_TRUE(forms::font_installed("arial"));
    EXPECT_TRUE(forms::font_installed("DejaVu Sans"));
    EXPECT_FALSE(forms::font_installed("Qqx Nonexistent Face"));
    EXPECT_FALSE(forms::font_installed(""));
}

TEST(Fonts, ControlReportsTheFaceItGotBack)
{
    QWidget parent;
    forms::Label probe(&parent, "probe");
    probe.set_font_name("Arial");
    EXPECT_EQ(probe.font_name(), "Arial");
    probe.set_font_name("Qqx Nonexistent Face");
    EXPECT_NE(probe.font_name(), "Qqx Nonexistent Face");
    // The substitute depends on the machine's fonts, so it is looked up, not spelled out.
    EXPECT_EQ(probe.font_name(), forms::resolved_family("Qqx Nonexistent Face"));
}
