/*
 * Wraps a non-editable Qt combo box whose lines hold a picture, a text and a key kept as item
 * data. A user's choice arrives through Qt's activated signal and a choice from code through
 * set_value, and both end in on_click.
 */
#include "platform/forms/combo_box.h"

namespace forms {

ComboBox::ComboBox(QWidget* parent, std::string name, int index)
    : Control(new QComboBox(parent), std::move(name), index), combo_(static_cast<QComboBox*>(widget()))
{
    combo_->setEditable(false);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] {
        if (on_click)
            on_click();
    });
}

void ComboBox::clear() { combo_->clear(); }

void ComboBox::add_item(std::string_view text, const QIcon& picture, std::string_view key)
{
    combo_->addItem(picture, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

int ComboBox::list_count() const { return combo_->count(); }
std::string ComboBox::list_item(int i) const { return combo_->itemText(i).toStdString(); }
std::string ComboBox::key(int i) const { return combo_->itemData(i).toString().toStdString(); }
int ComboBox::value() const { return combo_->currentIndex(); }

void ComboBox::set_value(int line)
{
    combo_->setCurrentIndex(line);
    // Qt does not emit activated for changes made by code, so on_click is called here, even when
    // the line was already current.
    if (on_click)
        on_click();
}

std::string ComboBox::text() const { return combo_->currentText().toStdString(); }

} // namespace forms
