// A drawing picture of one pixel per unit with the 2D viewport, the tables
// and constants start-up gives, and a recorder of the message boxes shown.
#pragma once

#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct plot_message {
    std::string text;
    std::string title;
    int icon = 0;
};

class Plot2dTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Kind 6, 7 or 8 with its function(s) over start..end at count points.
    void set_kind(int kind, std::vector<std::string> functions, float start, float end, int count = 256);
    // Queues an OK answer for the next message box and records what it showed.
    void expect_message();

    // The colour under a picture point (units, y up), and whether a colour is
    // among the 3 x 3 pixels around it.
    std::int32_t colour_at(double x, double y) const;
    bool colour_near(double x, double y, std::int32_t colour) const;
    // Pixels of the picture that are not white within the picture rectangle
    // x0..x1, y0..y1 (units).
    int marked_in(double x0, double y0, double x1, double y1) const;
    int marked_pixels() const;

    std::unique_ptr<QWidget> window; // holds the bar, as the main window's toolbar does
    std::unique_ptr<forms::PictureBox> picture;
    std::unique_ptr<forms::ProgressBar> progress;
    std::vector<plot_message> messages;

private:
    std::optional<saved_global_sets> saved_{std::in_place};
};

constexpr std::int32_t white_colour = 0xFFFFFF;
