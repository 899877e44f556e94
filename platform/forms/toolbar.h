// The main window's toolbar: picture buttons with tooltips, separators, slots
// for other controls, and buttons with a drop-down menu of keyed items.
#pragma once

#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

namespace forms {

class ToolbarButton {
public:
    ToolbarButton(QToolBar* bar, std::string key);
    ~ToolbarButton();
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    const std::string& key() const { return key_; }
    QToolButton* button() const { return button_; }
    void set_picture(const QIcon& icon);
    void set_tooltip(std::string_view t);
    std::string tooltip() const;
    void set_enabled(bool e);
    bool enabled() const;
    void click();

    // The button's menu.
    void add_menu_item(std::string_view key, std::string_view text);
    void set_menu_item_enabled(std::string_view key, bool e);
    bool menu_item_enabled(std::string_view key) const;
    void click_menu_item(std::string_view key);
    int menu_item_count() const;

    std::function<void()> on_click;
    std::function<void(const std::string& key)> on_menu_click;

private:
    QAction* menu_action(std::string_view key) const;

    friend class Toolbar;
    QToolButton* button_;
    QAction* action_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    std::string key_;
};

class Toolbar {
public:
    explicit Toolbar(QToolBar* bar);
    ~Toolbar();
    QToolBar* bar() const { return bar_; }

    ToolbarButton& add_button(std::string_view key, std::string_view tooltip, const QIcon& picture);
    // A numbered place that holds another control (a combo, the progress bar)
    // or, with no content, a separator; it counts in the button numbers.
    ToolbarButton& add_place(std::string_view key, QWidget* content = nullptr);
    // 1-based button number, places and separators included.
    ToolbarButton* button(int number) const;
    int button_count() const { return static_cast<int>(buttons_.size()); }

private:
    QToolBar* bar_;
    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
};

} // namespace forms
