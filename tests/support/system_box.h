// A system message box a test expects: answered with OK through the scripted
// responder, its title and text kept for the test to check.
#pragma once

#include "support/responder.h"

#include <QMessageBox>
#include <QString>

#include <gtest/gtest.h>

inline void answer_next_system_box(QString& title, QString& text)
{
    forms::Responder::push([&title, &text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << "not a system box";
        title = box->windowTitle();
        text = box->text();
        forms::Responder::click(box, "ok");
    });
}
