// An up-down control bound to an edit: its arrows (and the arrow keys in the
// edit) step a whole number within a range, wrapping at either end, and
// write it into the edit.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownControl : public QWidget {
public:
    UpDownControl(QWidget* parent, QLineEdit& buddy);

    void SetRange(int lower, int upper);
    // Sets the position, limited to the range, and shows it in the edit.
    void SetPos(int pos);
    // The number the edit shows; error is set when that is no whole number
    // within the range, and the last good position is returned.
    int GetPos(bool* error) const;
    void Step(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
