#include "platform/forms/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>

#include <vector>

namespace forms {

// Code that reaches a bar's button by its name and disables it there is
// followed by the button's action, so the extension shows it disabled too.
class ActionFollowsButton : public QObject {
public:
    ActionFollowsButton(QToolButton* button, QAction* action) : QObject(button), button_(button), action_(action)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == button_ && e->type() == QEvent::EnabledChange && action_)
            action_->setEnabled(!button_->testAttribute(Qt::WA_Disabled));
        return false;
    }

private:
    QToolButton* button_;
    QPointer<QAction> action_;
};

// Puts the list controls that the bar has no room for into its extension's
// menu, each at its place among the hidden buttons, as a submenu whose lines
// pick as the control's own lines do.
class ExtensionMirror : public QObject {
public:
    explicit ExtensionMirror(QToolBar* bar) : QObject(bar), bar_(bar)
    {
        extension_ = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        extension_object_ = extension_;
        if (extension_)
            extension_->installEventFilter(this);
    }
    void add(QWidget* holder, QComboBox* combo) { lists_.push_back({holder, combo}); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The bar makes the extension's menu as it lays itself out: take it
        // up before it opens.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && watched == extension_object_ &&
            extension_)
            if (QMenu* menu = extension_->menu(); menu && menu != hooked_) {
                hooked_ = menu;
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { fill(menu); });
            }
        return false;
    }

private:
    struct list_place {
        QPointer<QWidget> holder;
        QPointer<QComboBox> combo;
    };

    void fill(QMenu* menu)
    {
        for (QMenu* lines : added_)
            if (lines) {
                menu->removeAction(lines->menuAction());
                lines->deleteLater();
            }
        added_.clear();
        for (const list_place& place : lists_) {
            if (!place.holder || !place.combo || !place.holder->isHidden())
                continue;
            // Before the first hidden button that follows it on the bar.
            QAction* before = nullptr;
            bool after_place = false;
            for (QAction* a : bar_->actions()) {
                if (bar_->widgetForAction(a) == place.holder)
                    after_place = true;
                else if (after_place && menu->actions().contains(a)) {
                    before = a;
                    break;
                }
            }
            QMenu* lines = list_menu(place.combo, menu);
            menu->insertAction(before, lines->menuAction());
            added_.push_back(lines);
        }
    }

    static QMenu* list_menu(QComboBox* combo, QMenu* parent)
    {
        auto* lines = new QMenu(combo->toolTip(), parent);
        lines->setEnabled(combo->isEnabled());
        for (int i = 0; i < combo->count(); ++i) {
            QAction* line = lines->addAction(combo->itemIcon(i), combo->itemText(i));
            line->setCheckable(true);
            line->setChecked(i == combo->currentIndex());
            QPointer<QComboBox> guard(combo);
            connect(line, &QAction::triggered, lines, [guard, i] {
                if (!guard)
                    return;
                guard->setCurrentIndex(i);
                emit guard->activated(i);
            });
        }
        return lines;
    }

    QToolBar* bar_;
    QPointer<QToolButton> extension_;
    // Compared without a cast: the filter also sees the button's last events
    // while it is taken down.
    const QObject* extension_object_ = nullptr;
    QPointer<QMenu> hooked_;
    std::vector<list_place> lists_;
    std::vector<QPointer<QMenu>> added_;
};

ToolbarButton::ToolbarButton(QToolBar* bar, std::string key, bool is_place) : key_(std::move(key))
{
    const QString name = QString::fromStdString(key_);
    if (is_place) {
        button_ = new QToolButton(bar);
        action_ = bar->addWidget(button_);
        action_->setVisible(false);
    } else {
        action_ = new QAction(bar);
        action_->setObjectName(name);
        bar->addAction(action_);
        button_ = qobject_cast<QToolButton*>(bar->widgetForAction(action_));
        new ActionFollowsButton(button_, action_);
    }
    button_->setObjectName(name);
    button_->setAutoRaise(true);
    QObject::connect(action_, &QAction::triggered, bar, [this] {
        if (on_click)
            on_click();
    });
}

ToolbarButton::~ToolbarButton()
{
    // The bar may keep its action a little longer than the menu lives.
    if (action_ && menu_)
        action_->setMenu(static_cast<QMenu*>(nullptr));
}

void ToolbarButton::set_picture(const QIcon& icon) { action_->setIcon(icon); }
void ToolbarButton::set_tooltip(std::string_view t)
{
    // The text names the button where the extension lists it.
    const QString text = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    action_->setText(text);
    action_->setToolTip(text);
}
std::string ToolbarButton::tooltip() const { return action_->toolTip().toStdString(); }
void ToolbarButton::set_enabled(bool e) { action_->setEnabled(e); }
bool ToolbarButton::enabled() const { return action_->isEnabled(); }
void ToolbarButton::click() { button_->click(); }

void ToolbarButton::add_menu_item(std::string_view key, std::string_view text)
{
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        menu_->setObjectName(QString::fromStdString(key_ + "_menu"));
        // The bar's button drops the menu down; the extension shows it as a submenu.
        action_->setMenu(menu_.get());
        button_->setPopupMode(QToolButton::MenuButtonPopup);
    }
    QAction* a = menu_->addAction(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    const std::string k(key);
    a->setData(QString::fromStdString(k));
    QObject::connect(a, &QAction::triggered, button_, [this, k] {
        if (on_menu_click)
            on_menu_click(k);
    });
}

QAction* ToolbarButton::menu_action(std::string_view key) const
{
    if (!menu_)
        return nullptr;
    const QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    for (QAction* a : menu_->actions())
        if (a->data().toString() == k)
            return a;
    return nullptr;
}

void ToolbarButton::set_menu_item_enabled(std::string_view key, bool e)
{
    if (QAction* a = menu_action(key))
        a->setEnabled(e);
}

bool ToolbarButton::menu_item_enabled(std::string_view key) const
{
    const QAction* a = menu_action(key);
    return a && a->isEnabled();
}

void ToolbarButton::click_menu_item(std::string_view key)
{
    if (QAction* a = menu_action(key); a && a->isEnabled())
        a->trigger();
}

int ToolbarButton::menu_item_count() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

Toolbar::Toolbar(QToolBar* bar) : bar_(bar), mirror_(new ExtensionMirror(bar)) {}
Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::add_button(std::string_view key, std::string_view tooltip, const QIcon& picture)
{
    auto b = std::make_unique<ToolbarButton>(bar_, std::string(key));
    b->set_tooltip(tooltip);
    b->set_picture(picture);
    buttons_.push_back(std::move(b));
    return *buttons_.back();
}

ToolbarButton& Toolbar::add_place(std::string_view key, QWidget* content)
{
    auto b = std::make_unique<ToolbarButton>(bar_, std::string(key), true);
    if (content) {
        // The toolbar owns the visibility of what it holds directly; a holder
        // lets the control show and hide itself as any control does.
        auto* holder = new QWidget(bar_);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->addWidget(content);
        bar_->addWidget(holder);
        if (auto* combo = qobject_cast<QComboBox*>(content))
            mirror_->add(holder, combo);
    } else
        bar_->addSeparator();
    buttons_.push_back(std::move(b));
    return *buttons_.back();
}

ToolbarButton* Toolbar::button(int number) const
{
    if (number < 1 || number > static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[static_cast<std::size_t>(number - 1)].get();
}

} // namespace forms
