// The started program with its surface form and a freshly made control, and
// the global sets put back after each test.
#pragma once

#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/support/saved_global_sets.h"
#include "graph/surface_host/PX_surf_plot.h"
#include "graph/surface_host/surface_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SurfaceHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Properties of the control, read by name.
    std::string text_property(std::u16string_view name);
    double number_property(std::u16string_view name);
    bool flag_property(std::u16string_view name);
    // The picture's kept image between two corners in picture units.
    QImage drawing_part(double x1, double y1, double x2, double y2);

    PX_mdi* main_window = nullptr;
    PX_graph* entry = nullptr;
    PX_surf_plot* surface_form = nullptr;
    PX_surf_setup* setup_form = nullptr;

private:
    std::unique_ptr<saved_global_sets> saved_;
    int unanswered_before_ = 0;
    int tab_before_ = 1;
};
