// The catalogue window: the stored functions of the current storage file, one
// line each; a double click loads or deletes the function of that line.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

#include <QObject>

class QMdiArea;
class catalogue_tab_delegate;

// Ends every double click on the list, also one below its lines, and Enter
// on a selected line, in the catalogue's double-click handler.
class catalogue_picks : public QObject {
public:
    explicit catalogue_picks(class PX_cat& cat) : cat_(cat) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PX_cat& cat_;
};

class PX_cat : public forms::Form {
public:
    // With an area the catalogue is a child window of the main window.
    explicit PX_cat(QMdiArea* area = nullptr);
    ~PX_cat() override;

    forms::Label& Label2; // the storage-file line
    forms::ListBox& List1;
    forms::Label& Label1; // the hint

    // Places the column of the function parts after the widest text before a TAB.
    void set_tab_column(int pixels);
    int tab_column() const;

    void List1_DblClick();

private:
    catalogue_tab_delegate* delegate_;
    catalogue_picks picks_;
};

// The catalogue form the store works with: the registered one, else its own.
PX_cat& catalogue_form();
