// A list box of text lines; value() is the selected line (-1 for none).
#pragma once

#include "platform/forms/control.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class ListBox : public Control {
public:
    ListBox(QWidget* parent, std::string name, int index = -1);
    QListWidget* list() const { return list_; }

    void clear();
    void add_item(std::string_view text);
    int list_count() const;
    std::string list_item(int i) const;
    int value() const override; // selected line
    void set_value(int line) override;

    std::function<void()> on_click;
    std::function<void()> on_double_click;

private:
    QListWidget* list_;
};

} // namespace forms
