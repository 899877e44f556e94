#include "platform/forms/text_box.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

TEST(TextBox, ATextSetByCodeShowsFromItsFirstCharacter)
{
    QWidget window;
    forms::TextBox box(&window, "text4");
    box.move(0, 0, 900, 360); // narrower than the texts
    window.resize(200, 60);
    window.show();
    for (const char* text : {"-3.1415927", "1000000000000000000000000000000", "y = sin(x)*cos(x)*tan(x)*exp(x)"}) {
        SCOPED_TRACE(text);
        box.set_text(text);
        EXPECT_EQ(box.text(), text);
        EXPECT_EQ(box.edit()->cursorPosition(), 0);
        // What shows: the box drawn alone, its left part against one that holds
        // only the first characters.
        const QImage shown = box.edit()->grab().toImage();
        forms::TextBox start(&window, "start");
        start.move(0, 400, 900, 360);
        start.set_text(std::string(text).substr(0, 3));
        start.widget()->show();
        const QImage head = start.edit()->grab().toImage();
        const int w = head.width() / 4; // the first three characters lie within the first quarter
        EXPECT_EQ(shown.copy(0, 0, w, shown.height()), head.copy(0, 0, w, head.height()));
    }
}
