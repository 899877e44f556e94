/*
 * Builds a message box from local 8-bit text and runs it through the forms' modal loop.
 */
#include "platform/system/system_message.h"

#include "platform/forms/modal.h"

#include <QAbstractButton>
#include <QMessageBox>

int show_system_message(std::string_view text, std::string_view caption, int style)
{
    QMessageBox box(forms::modal_owner(nullptr));
    box.setObjectName(QStringLiteral("system_message"));
    box.setWindowTitle(QString::fromLocal8Bit(caption.data(), static_cast<qsizetype>(caption.size())));
    box.setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
    // Without this Qt could take text that looks like markup for rich text.
    box.setTextFormat(Qt::PlainText);
    // The mask drops the button bits: style 49 is 0x31, which leaves 0x30, or 48, the warning
    // icon.
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setObjectName(QStringLiteral("ok"));
    forms::run_modal(box);
    return 1;
}
