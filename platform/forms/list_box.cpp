#include "platform/forms/list_box.h"

namespace forms {

ListBox::ListBox(QWidget* parent, std::string name, int index)
    : Control(new QListWidget(parent), std::move(name), index), list_(static_cast<QListWidget*>(widget()))
{
    QObject::connect(list_, &QListWidget::itemClicked, list_, [this] {
        if (on_click)
            on_click();
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] {
        if (on_double_click)
            on_double_click();
    });
}

void ListBox::clear() { list_->clear(); }
void ListBox::add_item(std::string_view text)
{
    list_->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
int ListBox::list_count() const { return list_->count(); }
std::string ListBox::list_item(int i) const
{
    const QListWidgetItem* it = list_->item(i);
    return it ? it->text().toStdString() : std::string();
}
int ListBox::value() const { return list_->currentRow(); }
void ListBox::set_value(int line)
{
    // Through the view, which then counts its line as chosen: a list given
    // the keyboard with no line keeps none, instead of taking its first.
    const QModelIndex at = list_->model()->index(line, 0);
    list_->setCurrentIndex(at);
    if (!at.isValid())
        list_->clearSelection();
}

} // namespace forms
