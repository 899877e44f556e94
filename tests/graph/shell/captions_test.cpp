// Every caption of every form of the started program shows whole.
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "platform/forms/form.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The caption needs no more room than its control has.
bool whole(const QLabel& l)
{
    const QFontMetrics m(l.font());
    const QRect box = l.contentsRect();
    if (l.wordWrap()) {
        const QRect r = m.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, l.text());
        return r.width() <= box.width() && r.height() <= box.height();
    }
    const QRect r = m.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, l.text());
    return r.width() <= box.width() && r.height() <= box.height();
}

bool whole(const QCheckBox& b)
{
    // The box and its gap, and the text in the font as it now stands.
    const int text_width = QFontMetrics(b.font()).horizontalAdvance(b.text());
    QStyleOptionButton option;
    option.initFrom(&b);
    option.text = b.text();
    const QSize needed = b.style()->sizeFromContents(QStyle::CT_CheckBox, &option,
                                                     QSize(text_width, b.fontMetrics().height()), &b);
    return needed.width() <= b.width();
}

} // namespace

TEST(Captions, EveryCaptionOfEveryFormShowsWhole)
{
    started_program();
    std::set<const forms::Form*> seen;
    int checked = 0;
    for (const forms::Form* f : registries.forms_registry) {
        if (!f || !seen.insert(f).second)
            continue;
        for (const QLabel* l : f->findChildren<QLabel*>()) {
            // Captions of the form's controls; pictures and empty labels have none.
            if (l->text().isEmpty() || !l->pixmap().isNull() || l->width() <= 0 || l->objectName().isEmpty())
                continue;
            ++checked;
            EXPECT_TRUE(whole(*l)) << f->name() << "." << l->objectName().toStdString() << ": \""
                                   << l->text().toStdString() << "\" in " << l->width() << " x " << l->height();
        }
        for (const QCheckBox* b : f->findChildren<QCheckBox*>()) {
            if (b->text().isEmpty())
                continue;
            ++checked;
            EXPECT_TRUE(whole(*b)) << f->name() << "." << b->objectName().toStdString() << ": \""
                                   << b->text().toStdString() << "\" in " << b->width();
        }
    }
    EXPECT_GT(checked, 20);
}
