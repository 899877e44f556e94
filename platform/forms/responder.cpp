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

struct Script {
    std::deque<Responder::Action> actions;
    bool strict = false;
    int unanswered = 0;
};

Script& script()
{
    static Script s;
    return s;
}

QWidget* find_child(QWidget* root, std::string_view name)
{
    const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (root->objectName() == n)
        return root;
    auto* w = root->findChild<QWidget*>(n);
    if (!w)
        throw std::logic_error("responder: no control named " + std::string(name));
    return w;
}

} // namespace

void Responder::push(Action action) { script().actions.push_back(std::move(action)); }
std::size_t Responder::pending() { return script().actions.size(); }
void Responder::clear()
{
    script().actions.clear();
    script().unanswered = 0;
}
void Responder::set_strict(bool strict) { script().strict = strict; }
int Responder::unanswered() { return script().unanswered; }

void Responder::modal_shown(QWidget* modal)
{
    Script& s = script();
    if (s.actions.empty()) {
        if (!s.strict)
            return;
        ++s.unanswered;
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(modal, [guard] { if (guard) Responder::close(guard); }, Qt::QueuedConnection);
        return;
    }
    Action action = std::move(s.actions.front());
    s.actions.pop_front();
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
    b->click();
}

void Responder::type(QWidget* root, std::string_view object_name, std::string_view text)
{
    QWidget* w = find_child(root, object_name);
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
