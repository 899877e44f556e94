/*
 * Shows the catalogue of stored functions as a list and loads or deletes the record picked in it.
 * A double click, Return and Enter all end in List1_DblClick, which acts according to
 * storage_state.catalogue_mode and then hides the form. The event filter supplies the keys and the
 * double click on empty space, while the delegate draws the lines in two columns split at their
 * TAB.
 */
#include "graph/store/PX_cat.h"

#include "graph/state/program_state.h"
#include "graph/store/PX_store.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <stdexcept>

// Draws each line with its TAB as a column stop, so the function parts of all
// lines start at one place whatever the length of the kind's text before them.
class catalogue_tab_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Distance in pixels from the start of the text to the part after the TAB; 0 keeps Qt's
    // default tab stops.
    int column = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // The text is taken out of the option so that the style paints only the rest of the item,
        // such as background and selection; left in, it would be drawn twice.
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        if (column > 0)
            layout.setTabStopDistance(column);
        // Asks the style for the text area, so the text lands where the style would have put it.
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
        painter->save();
        // The pen has to follow the selection by hand, because the style no longer draws the text.
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(o.font);
        painter->drawText(QRectF(r), text, layout);
        painter->restore();
    }

    // The base width does not know the tab column, so a line with a TAB is measured again as the
    // column, the text after the TAB and 8 pixels to spare. With a column of 200 and 150 pixels of
    // text after it the width is 358, which lets the horizontal scroll bar reach the end of the
    // line.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        const qsizetype tab = text.indexOf('\t');
        if (tab >= 0 && column > 0) {
            const QFontMetrics m(option.font);
            s.setWidth(column + m.horizontalAdvance(text.mid(tab + 1)) + 8);
        }
        return s;
    }
};

PX_cat::PX_cat(QMdiArea* area)
    : forms::Form("PX_cat"),
      Label2(add<forms::Label>(this, "Label2")),
      List1(add<forms::ListBox>(this, "List1")),
      Label1(add<forms::Label>(this, "Label1")),
      delegate_(new catalogue_tab_delegate(List1.list())),
      picks_(*this)
{
    set_caption("Stored Functions Catalogue");
    set_back_colour(0xE0E0E0);
    for (forms::Label* l : {&Label2, &Label1}) {
        l->set_alignment_centre(true);
        l->set_font_size(9.75);
        l->set_font_bold(true);
    }
    List1.set_font_size(9.75);
    List1.list()->setItemDelegate(delegate_);
    List1.list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label2.move(120, 60, 10600, 300);
    List1.move(120, 400, 10600, 1700);
    Label1.move(120, 2160, 10600, 300);
    Label1.set_text("Double click an item to load the function.");
    List1.on_double_click = [this] { List1_DblClick(); };
    // Both need the filter: key presses arrive at the list, mouse events at its viewport.
    List1.list()->installEventFilter(&picks_);
    List1.list()->viewport()->installEventFilter(&picks_);
    if (area)
        set_mdi_area(area);
    hide_form();
}

PX_cat::~PX_cat() = default;

bool catalogue_picks::eventFilter(QObject* watched, QEvent* e)
{
    QListWidget* list = cat_.List1.list();
    if (watched == list->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // A double click on a line goes its own way; one on no line picks none.
        const auto* m = static_cast<QMouseEvent*>(e);
        // Returning false passes the event on to the list, whose own double-click handling then
        // runs.
        if (list->itemAt(m->position().toPoint()))
            return false;
        // An earlier selection would otherwise still stand and be taken as the pick.
        list->clearSelection();
        cat_.List1_DblClick();
        return true;
    }
    if (watched == list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cat_.List1_DblClick();
            return true;
        }
        // With no line picked the first arrow picks the first line, wherever
        // the list's unselected current line happens to stand.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && list->count() > 0 && list->selectedItems().isEmpty()) {
            list->setCurrentRow(0);
            // The key is consumed here; passed on, it would move the selection again, from the
            // first line to the second.
            return true;
        }
    }
    return false;
}

void PX_cat::set_tab_column(int pixels)
{
    delegate_->column = pixels;
    // Changing the column alone repaints nothing, so the visible lines are asked to redraw.
    List1.list()->viewport()->update();
}

int PX_cat::tab_column() const { return delegate_->column; }

// A record number of 0 or less means there is nothing to act on, and the form just closes. Mode 1
// deletes the record; every other mode loads it.
void PX_cat::List1_DblClick()
{
    const PX_main::Integer n = picked_record();
    if (n > 0) {
        if (storage_state.catalogue_mode == 1)
            delete_record(n);
        else
            load_record(n);
    }
    hide_form();
}

PX_cat& catalogue_form()
{
    // An empty slot and a form of another type both give null here and lead to the exception.
    if (auto* f = dynamic_cast<PX_cat*>(registries.forms_registry[form_slot::PX_cat]))
        return *f;
    throw std::logic_error("the catalogue form is not in the forms registry");
}
