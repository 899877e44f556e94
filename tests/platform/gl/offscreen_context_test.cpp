// The off-screen context: a frame drawn into its own framebuffer reads back
// as bottom-up rows of blue, green, red bytes padded to four.
#include "platform/gl/offscreen_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

TEST(OffscreenContext, FrameReadsBackAsBottomUpRows)
{
    const int w = 7, h = 5; // rows of 21 bytes padded to 24
    auto context = gl::OffscreenContext::Create(w, h);
    ASSERT_TRUE(context);
    ASSERT_TRUE(context->MakeCurrent());
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom row red, drawn with a scissor.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    std::vector<unsigned char> rows(24 * h, 0xAA);
    ASSERT_TRUE(context->ReadPixels(rows.data()));
    context->DoneCurrent();
    EXPECT_FALSE(context->IsCurrent());
    // First stored row is the bottom one: red as blue, green, red bytes.
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 0);
    EXPECT_EQ(rows[2], 255);
    const unsigned char* top = rows.data() + 24 * (h - 1);
    EXPECT_EQ(top[3 * 6 + 0], 255);
    EXPECT_EQ(top[3 * 6 + 2], 0);
    // Padding bytes beyond the pixels are left alone.
    EXPECT_EQ(rows[22], 0xAA);
}

TEST(OffscreenContext, RefusesSizesWithoutPixels)
{
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {1 << 20, 4}})
        EXPECT_FALSE(gl::OffscreenContext::Create(w, h)) << w << " x " << h;
}

TEST(OffscreenContext, TwoContextsKeepTheirOwnFrames)
{
    auto a = gl::OffscreenContext::Create(4, 4);
    auto b = gl::OffscreenContext::Create(4, 4);
    ASSERT_TRUE(a && b);
    for (auto [c, g] : {std::pair{a.get(), 1.0f}, {b.get(), 0.0f}}) {
        ASSERT_TRUE(c->MakeCurrent());
        glClearColor(0, g, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        c->DoneCurrent();
    }
    std::vector<unsigned char> rows(16 * 4);
    ASSERT_TRUE(a->MakeCurrent());
    ASSERT_TRUE(a->ReadPixels(rows.data()));
    EXPECT_EQ(rows[1], 255);
    a->DoneCurrent();
    ASSERT_TRUE(b->MakeCurrent());
    ASSERT_TRUE(b->ReadPixels(rows.data()));
    EXPECT_EQ(rows[1], 0);
    b->DoneCurrent();
}
