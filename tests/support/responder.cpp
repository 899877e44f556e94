#include "support/responder.h"

#include "platform/forms/modal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QWindow>

#include <cstdio>
#include <stdexcept>

// Qt's own entry points for input that comes from the window system: events
// given to them take the road of real ones, modal blocking and all (they are
// the ones Qt's test library drives).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace forms {

namespace {

// The script in force, the one made last of those still alive.
Responder::Script* current = nullptr;

// The modal whose answer is running (the innermost, when one answer's click
// brings up another modal that is answered inside it).
QPointer<QWidget> answering;

QWidget* find_child(QWidget* root, std::string_view name)
{
    const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (n.isEmpty() || root->objectName() == n)
        return root;
    auto* w = root->findChild<QWidget*>(n);
    if (!w)
        throw std::logic_error("responder: no control named " + std::string(name));
    return w;
}

std::string describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    std::string d = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                              : w->objectName().toStdString();
    const QWidget* top = w->window();
    if (top != w)
        d += " in " + (top->windowTitle().isEmpty() ? top->objectName().toStdString()
                                                    : "\"" + top->windowTitle().toStdString() + "\"");
    else if (!w->windowTitle().isEmpty())
        d += " \"" + w->windowTitle().toStdString() + "\"";
    return d;
}

std::string describe(const QWindow* w)
{
    if (!w)
        return "no window";
    if (const QWidget* widget = QWidget::find(w->winId()))
        return describe(widget);
    return w->title().isEmpty() ? w->objectName().toStdString() : "\"" + w->title().toStdString() + "\"";
}

// True when w is root or stands on it: its child, or its transient window.
bool belongs_to(const QWindow* w, const QWindow* root)
{
    for (int steps = 0; w && steps < 64; w = w->parent() ? w->parent() : w->transientParent(), ++steps)
        if (w == root)
            return true;
    return false;
}

// Notes what a person could not have done and closes the window it was meant
// for (or the modal in front), so that a nested loop waiting on it ends.
void refuse(QWidget* meant, const std::string& what)
{
    const std::string line = "responder: " + what;
    std::fprintf(stderr, "%s\n", line.c_str());
    Responder::note_refusal(line);
    QWidget* w = meant ? meant->window() : nullptr;
    if (!w || !w->isVisible() || !w->isModal())
        w = answering ? answering.data() : QApplication::activeModalWidget();
    if (w)
        w->close();
}

// Event times as the window system stamps them. Clicks apart in time stay
// single clicks; the two halves of a double click come close together.
ulong clock_now = 1000000;
ulong next_press_time(bool close_to_last)
{
    clock_now += close_to_last ? 1 : static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
    return clock_now;
}

// Watches, from the application's filter, which widget an input event of one
// kind reaches first.
class FirstReceiver : public QObject {
public:
    explicit FirstReceiver(std::initializer_list<QEvent::Type> types) : types_(types)
    {
        qApp->installEventFilter(this);
    }
    ~FirstReceiver() override { qApp->removeEventFilter(this); }
    QWidget* receiver() const { return receiver_; }
    bool reached() const { return reached_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!reached_ && o->isWidgetType())
            for (QEvent::Type t : types_)
                if (e->type() == t) {
                    reached_ = true;
                    receiver_ = static_cast<QWidget*>(o);
                }
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
    QPointer<QWidget> receiver_;
    bool reached_ = false;
};

// Where a person clicks a control: the middle, or the box of a check box or
// option button, which may stand far from the middle of a wide control.
QPoint click_point(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxIndicator
                                                         : QStyle::SE_RadioButtonIndicator;
        const QRect r = w->style()->subElementRect(element, &opt, w);
        if (r.isValid())
            return r.center();
    }
    return w->rect().center();
}

void send_click(QWidget* target, QPoint at, int clicks)
{
    const std::string what = describe(target);
    if (!target->isVisible())
        return refuse(target, "a click on " + what + ", which is not shown");
    if (!target->isEnabled())
        return refuse(target, "a click on " + what + ", which is greyed");
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    if (!window || !window->isVisible())
        return refuse(target, "a click on " + what + ", whose window is not on the screen");
    const QPoint local = target->mapTo(top, at);
    const QPoint global = target->mapToGlobal(at);
    if (!QGuiApplication::screenAt(global))
        return refuse(target, "a click on " + what + ", which lies off the screen");
    if (QWindow* over = QGuiApplication::topLevelAt(global); over && over != window)
        return refuse(target, "a click on " + what + ", which " + describe(over) + " covers");
    QPointer<QWidget> guard(target);
    FirstReceiver watch({QEvent::MouseButtonPress, QEvent::MouseButtonDblClick});
    for (int i = 0; i < clicks && guard; ++i) {
        const int t = static_cast<int>(next_press_time(i > 0));
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, t);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, t + 1);
        if (i == 0 && !watch.reached())
            return refuse(guard, "a click on " + what + " went nowhere: a modal window blocks its window");
        if (i == 0 && watch.receiver() && watch.receiver() != guard && !guard->isAncestorOf(watch.receiver()))
            return refuse(guard, "a click on " + what + " landed on " + describe(watch.receiver()));
    }
}

// The key a character is typed with, and the modifiers held for it.
std::pair<int, Qt::KeyboardModifiers> key_of(char32_t c)
{
    if (c == '\n' || c == '\r')
        return {Qt::Key_Return, Qt::NoModifier};
    if (c == '\t')
        return {Qt::Key_Tab, Qt::NoModifier};
    if (c >= 'a' && c <= 'z')
        return {Qt::Key_A + static_cast<int>(c - 'a'), Qt::NoModifier};
    if (c >= 'A' && c <= 'Z')
        return {Qt::Key_A + static_cast<int>(c - 'A'), Qt::ShiftModifier};
    if (c < 0x80)
        return {static_cast<int>(c), Qt::NoModifier};
    return {static_cast<int>(QChar::toUpper(c)), Qt::NoModifier};
}

// Lets the window system catch up with what was asked of it (the keyboard
// handed to a window, say): runs the loop until ready() holds, or until it has
// had nothing left to do for some rounds, each asking the window system a
// question, whose reply comes after all it had to tell before.
constexpr int idle_rounds = 200;
template <class Ready>
void settle(Ready ready)
{
    if (ready())
        return;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    QEventLoop loop;
    QObject context;
    int idles = 0;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context, [&] {
        if (ready() || ++idles >= idle_rounds) {
            loop.quit();
            return;
        }
        (void)QCursor::pos();
        QMetaObject::invokeMethod(
            &context, [] {}, Qt::QueuedConnection);
    });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &context, [&] {
        if (ready())
            loop.quit();
    });
    loop.exec();
}

// The window keys go to now, when it is one a person could type into: while
// a modal is in front, the modal or a window of its own.
bool keyboard_ready()
{
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->isVisible())
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || !modal->window()->windowHandle() || belongs_to(focus, modal->window()->windowHandle());
}

// One key to the window that has the keyboard. Keys a person would type into
// another window than the modal in front, or into none, are refused, not sent.
bool send_key(int key, Qt::KeyboardModifiers modifiers, const QString& text, QWidget* meant)
{
    settle(keyboard_ready);
    QWindow* focus = QGuiApplication::focusWindow();
    QWidget* modal = QApplication::activeModalWidget();
    const std::string name = text.isEmpty() || !text.at(0).isPrint() ? "a key" : "the key " + text.toStdString();
    if (!focus || !focus->isVisible()) {
        refuse(meant, name + " went nowhere: no window has the keyboard" +
                          (modal ? " while " + describe(modal) + " is in front" : std::string()));
        return false;
    }
    if (!keyboard_ready()) {
        refuse(meant, name + " went to " + describe(focus) + " while " + describe(modal) + " is in front");
        return false;
    }
    qt_handleKeyEvent(focus, QEvent::KeyPress, key, modifiers, text, false, 1);
    if (QGuiApplication::focusWindow() == focus)
        qt_handleKeyEvent(focus, QEvent::KeyRelease, key, modifiers, text, false, 1);
    return true;
}

bool send_text(const QString& text, QWidget* meant)
{
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        const auto [key, modifiers] = key_of(static_cast<char32_t>(c));
        QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (key == Qt::Key_Return)
            t = QStringLiteral("\r");
        if (!send_key(key, modifiers, t, meant))
            return false;
    }
    return true;
}

QWidget* text_field(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return w;
    return w->findChild<QLineEdit*>();
}

bool field_empty(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().isEmpty();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->document()->isEmpty();
    if (auto* x = qobject_cast<QTextEdit*>(w))
        return x->document()->isEmpty();
    return true;
}

// A mouse move into the window: true when it got there, false when a modal
// window blocks it (the window system drops a blocked window's input).
bool reaches(QWindow* window)
{
    class Seen : public QObject {
    public:
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseMove)
                seen = true;
            return false;
        }
    } seen;
    window->installEventFilter(&seen);
    const QPointF middle(window->width() / 2.0, window->height() / 2.0);
    for (int i = 0; i < 2 && !seen.seen; ++i) {
        const QPointF at = middle + QPointF(i, i);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, static_cast<int>(next_press_time(true)));
    }
    window->removeEventFilter(&seen);
    return seen.seen;
}

// Holds an answer until its modal is up on the screen and has the keyboard,
// as a person waits for a box before answering it. A modal that never gets
// the keyboard is answered once the window system has had its say: after
// some rounds in which the loop had nothing left to do, each asking the
// window system a question so that what it still had to tell comes in.
class PendingAnswer : public QObject {
public:
    PendingAnswer(QWidget* modal, Responder::Action action)
        : QObject(modal), modal_(modal), window_(modal->window()->windowHandle()), action_(std::move(action))
    {
        if (window_)
            window_->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &PendingAnswer::check);
        if (auto* d = QAbstractEventDispatcher::instance())
            connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &PendingAnswer::idle);
        QMetaObject::invokeMethod(this, &PendingAnswer::check, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && (e->type() == QEvent::Expose || e->type() == QEvent::FocusIn))
            QMetaObject::invokeMethod(this, &PendingAnswer::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        if (window_ && window_->isExposed() && QGuiApplication::focusWindow() == window_)
            answer();
    }
    void idle()
    {
        if (fired_)
            return;
        if (++idles_ >= idle_rounds)
            return answer();
        (void)QCursor::pos(); // a question to the window system, whose reply comes after its news
        QMetaObject::invokeMethod(this, &PendingAnswer::check, Qt::QueuedConnection);
    }
    void answer()
    {
        if (fired_)
            return;
        fired_ = true;
        disconnect(qApp, nullptr, this, nullptr);
        if (auto* d = QAbstractEventDispatcher::instance())
            disconnect(d, nullptr, this, nullptr);
        if (window_)
            window_->removeEventFilter(this);
        // Queued, so it runs inside the modal's nested loop, not in a handler.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QPointer<PendingAnswer> self(this);
                const QPointer<QWidget> outer = answering;
                answering = modal_;
                if (modal_)
                    action_(modal_);
                answering = outer;
                if (self)
                    deleteLater();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> modal_;
    QPointer<QWindow> window_;
    Responder::Action action_;
    int idles_ = 0;
    bool fired_ = false;
};

} // namespace

Responder::Script::Script() : strict_(current && current->strict_), replaced_(current)
{
    current = this;
    set_modal_shown_hook(&Responder::modal_shown);
}

Responder::Script::~Script()
{
    // Scripts normally go in the reverse order of their making; one that goes
    // early is taken out of the chain so the others stay in force.
    for (Script** s = &current; *s; s = &(*s)->replaced_)
        if (*s == this) {
            *s = replaced_;
            break;
        }
    if (!current)
        set_modal_shown_hook(nullptr);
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

const std::vector<std::string>& Responder::refusals()
{
    static const std::vector<std::string> none;
    return current ? current->refusals_ : none;
}

void Responder::note_refusal(std::string line)
{
    if (current)
        current->refusals_.push_back(std::move(line));
}

void Responder::modal_shown(QWidget* modal)
{
    if (!current)
        return;
    Script& s = *current;
    if (s.actions_.empty()) {
        if (!s.strict_)
            return;
        ++s.unanswered_;
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(
            modal,
            [guard] {
                if (guard)
                    guard->close();
            },
            Qt::QueuedConnection);
        return;
    }
    Action action = std::move(s.actions_.front());
    s.actions_.pop_front();
    new PendingAnswer(modal, std::move(action)); // a child of the modal, gone once it has answered
}

void Responder::click(QWidget* root, std::string_view object_name)
{
    QWidget* w = find_child(root, object_name);
    send_click(w, click_point(w), 1);
}

void Responder::double_click(QWidget* root, std::string_view object_name)
{
    QWidget* w = find_child(root, object_name);
    send_click(w, click_point(w), 2);
}

void Responder::click_at(QWidget* widget, QPoint at) { send_click(widget, at, 1); }

void Responder::type(QWidget* root, std::string_view object_name, std::string_view text)
{
    QWidget* w = find_child(root, object_name);
    QWidget* field = text_field(w);
    if (!field)
        throw std::logic_error("responder: not a text field: " + std::string(object_name));
    const std::size_t refused_before = refusals().size();
    QPointer<QWidget> guard(field);
    send_click(field, field->rect().center(), 1);
    if (refusals().size() != refused_before || !guard)
        return;
    FirstReceiver watch({QEvent::KeyPress});
    if (!send_key(Qt::Key_A, Qt::ControlModifier, QString(), guard))
        return;
    if (!watch.reached() || watch.receiver() != guard)
        return refuse(guard, "the keys for " + describe(guard.data()) + " went to " + describe(watch.receiver()));
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (t.isEmpty()) {
        if (!field_empty(guard))
            send_key(Qt::Key_Delete, Qt::NoModifier, QString(), guard);
        return;
    }
    send_text(t, guard);
}

void Responder::keys(std::string_view text)
{
    send_text(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), nullptr);
}

void Responder::press(int key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    else if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    send_key(key, modifiers, text, nullptr);
}

void Responder::close(QWidget* modal)
{
    QWidget* top = modal->window();
    QWindow* window = top->windowHandle();
    if (!window || !top->isVisible())
        return refuse(modal, "the close button of " + describe(top) + ", which is not on the screen");
    if (!reaches(window))
        return refuse(modal, "the close button of " + describe(top) + ": a modal window blocks it");
    // What the window system sends when its close button is pressed.
    QCloseEvent e;
    QCoreApplication::sendEvent(window, &e);
}

} // namespace forms
