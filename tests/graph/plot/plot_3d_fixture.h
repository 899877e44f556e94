// A drawing picture of one pixel per unit with the default viewpoint, the
// full 3D viewport, no axes and the tables start-up gives, for the tests of
// the 3D plotters; and probes of the pixels around a picture point.
#pragma once

#include "graph/support/saved_global_sets.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

class Plot3dPictureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the colour is among the 3 x 3 pixels around the point (picture
    // units), and whether those pixels are all white.
    bool colour_near(QPointF p, std::int32_t colour) const;
    bool blank_near(QPointF p) const;

    std::unique_ptr<forms::PictureBox> picture_;

private:
    std::optional<saved_global_sets> saved_;
};
