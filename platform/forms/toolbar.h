// The main window's toolbar: picture buttons with tooltips, separators, slots
// for other controls, and buttons with a drop-down menu of keyed items.
#pragma once

#include <QIcon>
#include <QPointer>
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
    // A button is an action of the bar, so that the bar's extension button
    // offers it when the bar is too narrow to show it; a place (is_place) is a
    // hidden stand-in that only counts in the numbering.
    ToolbarButton(QToolBar* bar, std::string key, bool is_place = false);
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
    QPointer<QAction> action_;
    QToolButton* button_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    std::string key_;
};

class ExtensionMirror;

class Toolbar {
public:
    // A bar too narrow for all it holds shows the rest behind its extension
    // button: the buttons as they are, and each list control it holds as a
    // submenu of its lines.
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
    ExtensionMirror* mirror_ = nullptr; // a child of the bar
};

} // namespace forms
