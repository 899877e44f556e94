/*
 * Hands queued answers to modal windows through Qt's event queue. push() stores an action in the
 * script at the head of a chain linked through replaced_; modal_shown() takes the oldest one and
 * posts it to the modal, whose event loop then runs it. click(), type() and close() are helpers
 * such an action can call on the widget it is given. The chain head is one global without locking,
 * so the calls belong on the GUI thread.
 */
#include "platform/forms/responder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <deque>
#include <stdexcept>
#include <string>

namespace forms {

namespace {

// The script in force, the one made last of those still alive.
Responder::Script* current = nullptr;

QWidget* find_child(QWidget* root, std::string_view name)
{
    // findChild looks only below root, so root itself is tested first.
    const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (root->objectName() == n)
        return root;
    auto* w = root->findChild<QWidget*>(n);
    if (!w)
        throw std::logic_error("responder: no control named " + std::string(name));
    return w;
}

} // namespace

// Both initialisers read current before the body replaces it.
Responder::Script::Script() : strict_(current && current->strict_), replaced_(current) { current = this; }

// s walks the links rather than the scripts, so one assignment unlinks at the head or in the
// middle: with C over B over A, destroying B points C's replaced_ at A and leaves current at C.
Responder::Script::~Script()
{
    // Scripts normally go in the reverse order of their making; one that goes
    // early is taken out of the chain so the others stay in force.
    for (Script** s = &current; *s; s = &(*s)->replaced_)
        if (*s == this) {
            *s = replaced_;
            break;
        }
}

void Responder::push(Action action)
{
    if (!current)
        throw std::logic_error("responder: no script to queue an answer in");
    current->actions_.push_back(std::move(action));
}
std::size_t Responder::pending() { return current ? current->actions_.size() : 0; }
void Responder::clear()
{
    if (current) {
        current->actions_.clear();
        current->unanswered_ = 0;
    }
}
void Responder::set_strict(bool strict)
{
    if (current)
        current->strict_ = strict;
}
int Responder::unanswered() { return current ? current->unanswered_ : 0; }

void Responder::modal_shown(QWidget* modal)
{
    if (!current)
        return;
    Script& s = *current;
    if (s.actions_.empty()) {
        // Outside strict mode the modal stays open for the user and is not counted.
        if (!s.strict_)
            return;
        ++s.unanswered_;
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(modal, [guard] { if (guard) Responder::close(guard); }, Qt::QueuedConnection);
        return;
    }
    Action action = std::move(s.actions_.front());
    // Popped before it is posted, so a modal opened by this very action takes the next answer.
    s.actions_.pop_front();
    QPointer<QWidget> guard(modal);
    // Queued, so it runs inside the modal's nested loop once the window is up.
    QMetaObject::invokeMethod(
        modal, [guard, action = std::move(action)] { if (guard) action(guard); }, Qt::QueuedConnection);
}

void Responder::click(QWidget* root, std::string_view object_name)
{
    auto* b = qobject_cast<QAbstractButton*>(find_child(root, object_name));
    if (!b)
        throw std::logic_error("responder: not a button: " + std::string(object_name));
    // QAbstractButton::click() does nothing on a disabled button.
    b->click();
}

void Responder::type(QWidget* root, std::string_view object_name, std::string_view text)
{
    QWidget* w = find_child(root, object_name);
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // setText replaces the whole content and emits textChanged but not textEdited.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(t);
    else if (auto* x = qobject_cast<QTextEdit*>(w))
        x->setPlainText(t);
    else
        throw std::logic_error("responder: not a text field: " + std::string(object_name));
}

void Responder::close(QWidget* modal) { modal->close(); }

} // namespace forms
