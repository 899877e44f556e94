#include "graph/plot/projection_3d.h"
#include "graph/shell/PX_main.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"
#include "graph/support/saved_global_sets.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

class ProjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_.emplace();
        PX_main::set_numbers();
        view_settings = PX_main::view_settings_t{};
        view_settings.viewport_size = 973;
        function_settings.plot_factor = 1;
    }
    void TearDown() override { saved_.reset(); }
    // A view that hands (ny, nz) straight through.
    void flat_view(float d)
    {
        view_settings.view_matrix = {0, 1, 0, 0, 1, 0, 0, 0, d};
        view_settings.view_distance = static_cast<std::int32_t>(d);
    }

    std::optional<saved_global_sets> saved_;
};

TEST_F(ProjectionTest, NormalisationAndGrid)
{
    auto& f = function_settings;
    f.range_x = {-1, 1, 0};
    f.range_y = {-1, 1, 0};
    f.range_z = {0, 10};
    f.count_1 = 128;
    f.count_2 = 32;
    // The factor multiplies the value before the centre is taken off.
    f.plot_factor = 2;
    EXPECT_DOUBLE_EQ(PX_3D::normalise_z(5, 1), 973);
    EXPECT_DOUBLE_EQ(PX_3D::normalise_z(5, 0), 486.5);
    f.range_mid_x = 0.5f;
    EXPECT_DOUBLE_EQ(PX_3D::normalise_x(1, 1), 973 * 1.5 / 2);
    EXPECT_DOUBLE_EQ(PX_3D::normalise_y(1, 0), 486.5);

    EXPECT_DOUBLE_EQ(PX_3D::grid_x(0), -1);
    EXPECT_DOUBLE_EQ(PX_3D::grid_x(128), 1);
    EXPECT_DOUBLE_EQ(PX_3D::grid_x(127), 1 - 2.0 / 128);
    EXPECT_DOUBLE_EQ(PX_3D::grid_y(31), 1 - 2.0 / 32);
}

TEST_F(ProjectionTest, ProjectsThroughTheViewCoefficients)
{
    flat_view(1600);
    double px, py;
    PX_3D::project_point(7, -3, 11, px, py);
    EXPECT_DOUBLE_EQ(px, -3);
    EXPECT_DOUBLE_EQ(py, 11);

    // The default view: the depth row grows with -nx*c5, so a point on the
    // near side of the x axis is drawn larger than the same point far away.
    view_coefficients(45);
    double X, Y, Z;
    PX_3D::rotate_view(100, 0, 0, X, Y, Z);
    const auto& c = view_settings.view_matrix;
    EXPECT_DOUBLE_EQ(X, -100.0 * c[0]);
    EXPECT_DOUBLE_EQ(Y, -100.0 * c[2]);
    EXPECT_DOUBLE_EQ(Z, -100.0 * c[5] + c[8]);
    PX_3D::project_point(100, 0, 0, px, py);
    EXPECT_NEAR(px, 70.7107 * 1600 / (40.558 + 1600), 1e-3);
    EXPECT_NEAR(py, 40.558 * 1600 / (40.558 + 1600), 1e-3);

    // Into 16-bit integers: nearest, halves to even.
    flat_view(1600);
    std::int16_t sx = 0, sy = 0;
    PX_3D::project_point(0, 2.5, -3.5, sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, -4);
}

TEST_F(ProjectionTest, FaultsAreRaisedWithTheirNumbers)
{
    auto number_of = [](auto&& call) {
        try {
            call();
        } catch (const runtime::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    flat_view(1600);
    double px, py;
    std::int16_t sx = 5, sy = 6;
    // A point at the viewpoint's depth.
    view_settings.view_matrix[7] = 1;
    EXPECT_EQ(number_of([&] { PX_3D::project_point(0, 0, -1600, px, py); }), runtime::err_division_by_zero);
    // Beyond the 16-bit range; the previous values stay.
    flat_view(1600);
    EXPECT_EQ(number_of([&] { PX_3D::project_point(0, 40000, 0, sx, sy); }), runtime::err_overflow);
    EXPECT_EQ(sx, 5);
    EXPECT_EQ(sy, 6);
    // An empty extent.
    function_settings.range_z = {3, 3};
    EXPECT_EQ(number_of([] { PX_3D::normalise_z(1, 0); }), runtime::err_division_by_zero);
}

} // namespace
