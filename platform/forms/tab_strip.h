// A tab strip: a row of tabs with captions, keys and tooltips, and a client
// rectangle in which the frames of the tabs are placed.
#pragma once

#include "platform/forms/control.h"

#include <QTabBar>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class TabStrip : public Control {
public:
    TabStrip(QWidget* parent, std::string name, int index = -1);
    QTabBar* tabs() const { return tabs_; }

    void add_tab(std::string_view caption, std::string_view key, std::string_view tooltip);
    int tab_count() const;
    std::string tab_caption(int i) const;
    std::string tab_key(int i) const;
    std::string tab_tooltip(int i) const;
    // 1-based index of the selected tab.
    int selected_index() const;
    void select(int one_based);

    // Client rectangle in twips, relative to the strip's container.
    std::int32_t client_left() const;
    std::int32_t client_top() const;
    std::int32_t client_width() const;
    std::int32_t client_height() const;

    std::function<void()> on_click;

private:
    QTabBar* tabs_;
};

} // namespace forms
