#include "platform/forms/toolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

namespace forms {

ToolbarButton::ToolbarButton(QToolBar* bar, std::string key) : button_(new QToolButton(bar)), key_(std::move(key))
{
    button_->setObjectName(QString::fromStdString(key_));
    button_->setAutoRaise(true);
    QObject::connect(button_, &QToolButton::clicked, button_, [this] {
        if (on_click)
            on_click();
    });
}

ToolbarButton::~ToolbarButton() = default;

void ToolbarButton::set_picture(const QIcon& icon) { button_->setIcon(icon); }
void ToolbarButton::set_tooltip(std::string_view t)
{
    button_->setToolTip(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
}
std::string ToolbarButton::tooltip() const { return button_->toolTip().toStdString(); }
void ToolbarButton::set_enabled(bool e) { button_->setEnabled(e); }
bool ToolbarButton::enabled() const { return button_->isEnabled(); }
void ToolbarButton::click() { button_->click(); }

void ToolbarButton::add_menu_item(std::string_view key, std::string_view text)
{
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        button_->setMenu(menu_.get());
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

Toolbar::Toolbar(QToolBar* bar) : bar_(bar) {}
Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::add_button(std::string_view key, std::string_view tooltip, const QIcon& picture)
{
    auto b = std::make_unique<ToolbarButton>(bar_, std::string(key));
    b->set_tooltip(tooltip);
    b->set_picture(picture);
    b->action_ = bar_->addWidget(b->button());
    buttons_.push_back(std::move(b));
    return *buttons_.back();
}

ToolbarButton& Toolbar::add_place(std::string_view key, QWidget* content)
{
    auto b = std::make_unique<ToolbarButton>(bar_, std::string(key));
    b->action_ = bar_->addWidget(b->button());
    b->action_->setVisible(false);
    if (content) {
        // The toolbar owns the visibility of what it holds directly; a holder
        // lets the control show and hide itself as any control does.
        auto* holder = new QWidget(bar_);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->addWidget(content);
        bar_->addWidget(holder);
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
