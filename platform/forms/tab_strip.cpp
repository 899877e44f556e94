/*
 * Wraps a QTabBar as a control that reports clicks and computes the area below its tabs. A click
 * and select() both set the current tab before calling on_click, so the handler reads the new
 * selection. tab_caption(), tab_key() and tab_tooltip() count from 0, selected_index() and
 * select() from 1.
 */
#include "platform/forms/tab_strip.h"

#include "platform/forms/twips.h"

namespace forms {

namespace {
// Height of the tab row in twips; the client area lies below it.
constexpr std::int32_t tab_row_height = 360;
constexpr std::int32_t client_margin = 30;
}

TabStrip::TabStrip(QWidget* parent, std::string name, int index)
    : Control(new QTabBar(parent), std::move(name), index), tabs_(static_cast<QTabBar*>(widget()))
{
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    QObject::connect(tabs_, &QTabBar::tabBarClicked, tabs_, [this](int i) {
        // A click beside the tabs arrives as -1.
        if (i < 0)
            return;
        tabs_->setCurrentIndex(i);
        if (on_click)
            on_click();
    });
}

void TabStrip::add_tab(std::string_view caption, std::string_view key, std::string_view tooltip)
{
    const int i = tabs_->addTab(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    tabs_->setTabData(i, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    tabs_->setTabToolTip(i, QString::fromUtf8(tooltip.data(), static_cast<qsizetype>(tooltip.size())));
}

int TabStrip::tab_count() const { return tabs_->count(); }
std::string TabStrip::tab_caption(int i) const { return tabs_->tabText(i).toStdString(); }
std::string TabStrip::tab_key(int i) const { return tabs_->tabData(i).toString().toStdString(); }
std::string TabStrip::tab_tooltip(int i) const { return tabs_->tabToolTip(i).toStdString(); }
// QTabBar reports -1 when no tab is current, which gives 0 here.
int TabStrip::selected_index() const { return tabs_->currentIndex() + 1; }

void TabStrip::select(int one_based)
{
    // on_click runs even if this tab was already selected.
    tabs_->setCurrentIndex(one_based - 1);
    if (on_click)
        on_click();
}

std::int32_t TabStrip::client_left() const { return left() + client_margin; }
std::int32_t TabStrip::client_top() const { return top() + tab_row_height; }
std::int32_t TabStrip::client_width() const { return width() - 2 * client_margin; }
// The margin is taken at the bottom only: a height of 3000 leaves 3000 - 360 - 30 = 2610.
std::int32_t TabStrip::client_height() const { return height() - tab_row_height - client_margin; }

} // namespace forms
