// Combo boxes: a plain drop-down list of texts, and the image combo whose
// items carry a key, a text and a picture. Selecting an item from code runs
// on_click as a user's choice does.
#pragma once

#include "platform/forms/control.h"

#include <QComboBox>
#include <QIcon>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class ComboBox : public Control {
public:
    ComboBox(QWidget* parent, std::string name, int index = -1);
    QComboBox* combo() const { return combo_; }

    void clear();
    void add_item(std::string_view text, const QIcon& picture = {}, std::string_view key = {});
    int list_count() const;
    std::string list_item(int i) const;
    std::string key(int i) const;
    // The selected line, -1 for none (the list index of a plain combo).
    int value() const override;
    void set_value(int line) override;
    std::string text() const override;

    std::function<void()> on_click;

private:
    QComboBox* combo_;
};

} // namespace forms
