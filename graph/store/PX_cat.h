// The catalogue window: the stored functions of the current storage file, one
// line each; a double click loads or deletes the function of that line.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

class QMdiArea;
class catalogue_tab_delegate;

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
};

// The catalogue form the store works with: the registered one, else its own.
PX_cat& catalogue_form();
