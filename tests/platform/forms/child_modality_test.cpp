#include "platform/forms/form.h"
#include "support/responder.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

using forms::Responder;

namespace {

// A main window with a tool button above its work area, and a form inside
// the area with a text box and a button that ends its modal showing.
struct ChildModality : ::testing::Test {
    QWidget main;
    QPushButton* tool = new QPushButton(QStringLiteral("Tool"), &main);
    QMdiArea* area = new QMdiArea(&main);
    forms::Form form{"child"};
    QLineEdit* field = new QLineEdit(&form);
    QPushButton* done = new QPushButton(QStringLiteral("Done"), &form);
    int tool_clicks = 0;

    ChildModality()
    {
        main.setWindowTitle(QStringLiteral("main"));
        tool->setObjectName(QStringLiteral("tool"));
        field->setObjectName(QStringLiteral("field"));
        done->setObjectName(QStringLiteral("done"));
        auto* layout = new QVBoxLayout(&main);
        layout->addWidget(tool);
        layout->addWidget(area);
        field->move(10, 10);
        done->move(10, 50);
        QObject::connect(tool, &QPushButton::clicked, [this] { ++tool_clicks; });
        QObject::connect(done, &QPushButton::clicked, &form, [this] { form.hide_form(); });
        form.set_mdi_area(area);
        form.set_width(4000);
        form.set_height(2000);
        main.setGeometry(100, 100, 800, 600);
        main.show();
        main.activateWindow();
    }
    ~ChildModality() override { main.hide(); }
};

} // namespace

TEST_F(ChildModality, AModalChildFormLeavesTheToolbarWithoutInput)
{
    Responder::Script script; // the refusal is expected, and stays with it
    Responder::push([&](QWidget*) {
        Responder::click(&main, "tool");
        form.hide_form(); // ends the showing should the click have got through
    });
    form.show_modal();
    EXPECT_EQ(tool_clicks, 0);
    ASSERT_EQ(Responder::refusals().size(), 1u);
    EXPECT_NE(Responder::refusals().front().find("a modal window blocks"), std::string::npos)
        << Responder::refusals().front();
    EXPECT_FALSE(form.is_shown());
    EXPECT_FALSE(form.showing_modal());
    // Once the form is down, the toolbar works again.
    Responder::click(&main, "tool");
    EXPECT_EQ(tool_clicks, 1);
}

TEST_F(ChildModality, AModalChildFormTakesClicksAndKeysItself)
{
    std::string typed;
    Responder::push([&](QWidget*) {
        Responder::type(&form, "field", "abc");
        typed = field->text().toStdString();
        Responder::click(&form, "done");
    });
    form.show_modal();
    EXPECT_EQ(typed, "abc");
    EXPECT_FALSE(form.is_shown());
    EXPECT_EQ(tool_clicks, 0);
}
