/*
 * Steps a number held as text in a separate edit, whether the step comes from an arrow button or
 * from a key caught on its way to that edit. Each step reads the edit afresh, moves by one, wraps
 * and writes back, so typed digits count without being stored first.
 */
#include "zelvar/control/up_down_control.h"

#include "platform/forms/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <string>

UpDownControl::UpDownControl(QWidget* parent, QLineEdit& buddy)
    : QWidget(parent),
      m_buddy(buddy),
      m_up(forms::make_arrow(this, Qt::UpArrow, QStringLiteral("up"))),
      m_down(forms::make_arrow(this, Qt::DownArrow, QStringLiteral("down")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    m_buddy.installEventFilter(this);
}

void UpDownControl::SetRange(int lower, int upper)
{
    // Swapped bounds are put in order, as std::clamp needs the lower one first. The edit's text
    // stays as it is until SetPos runs.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    m_pos = std::clamp(m_pos, m_lower, m_upper);
}

void UpDownControl::SetPos(int pos)
{
    m_pos = std::clamp(pos, m_lower, m_upper);
    m_buddy.setText(QString::number(m_pos));
}

int UpDownControl::GetPos(bool* error) const
{
    const std::string shown = m_buddy.text().trimmed().toStdString();
    int value = 0;
    const char* end = shown.data() + shown.size();
    auto [ptr, ec] = std::from_chars(shown.data(), end, value);
    // from_chars takes no leading plus sign and stops at the first character that is no digit, so
    // "+5" and "12a" both count as bad.
    const bool bad = shown.empty() || ec != std::errc() || ptr != end || value < m_lower || value > m_upper;
    if (error)
        *error = bad;
    return bad ? m_pos : value;
}

void UpDownControl::Step(int direction)
{
    bool error = false;
    int pos = GetPos(&error);
    pos += direction;
    // With the range 0 to 100, a step up from 100 gives 101 and wraps to 0.
    if (pos > m_upper)
        pos = m_lower;
    else if (pos < m_lower)
        pos = m_upper;
    SetPos(pos);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Returning true keeps the key from the edit itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
