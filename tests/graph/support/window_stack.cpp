/*
 * Raises a window, gives it the keyboard and reads its stacking place through X requests on the
 * application's own connection. Stacking concerns the ancestor directly under the root, so both
 * public functions climb there first, while the keyboard goes to the widget's own window.
 */
#include "graph/support/window_stack.h"

#include "graph/support/person_input.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The X connection of the application itself: requests on it keep their order
// with the ones the toolkit makes.
xcb_connection_t* x_connection()
{
    // Null when Qt runs on a platform other than X11.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t x_window(QWidget* w)
{
    QWidget* top = w->window();
    return top->windowHandle() ? static_cast<xcb_window_t>(top->windowHandle()->winId()) : xcb_window_t{0};
}

struct tree {
    xcb_window_t root = 0, parent = 0;
    std::vector<xcb_window_t> children;
};

tree query_tree(xcb_connection_t* c, xcb_window_t w)
{
    tree t;
    // The caller owns an xcb reply and must release it with free. A failed request gives null, and
    // the tree then stays all zero.
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> r(
        xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
    if (!r)
        return t;
    t.root = r->root;
    t.parent = r->parent;
    const xcb_window_t* kids = xcb_query_tree_children(r.get());
    t.children.assign(kids, kids + xcb_query_tree_children_length(r.get()));
    return t;
}

// The top window that holds w: w itself without a window manager, its frame with one.
xcb_window_t top_of(xcb_connection_t* c, xcb_window_t w)
{
    for (;;) {
        const tree t = query_tree(c, w);
        // With window 7 in frame 5 under root 1, the parent of 7 is 5, so 5 is asked next; its
        // parent is the root, and 5 is returned. A zero parent (w is the root, or the query
        // failed) ends the climb too.
        if (!t.parent || t.parent == t.root)
            return w;
        w = t.parent;
    }
}

} // namespace

void bring_window_forward(QWidget* w)
{
    xcb_connection_t* c = x_connection();
    ASSERT_NE(c, nullptr) << "not on an X display";
    const xcb_window_t win = x_window(w);
    ASSERT_NE(win, 0u) << "the window is not on the screen";
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, top_of(c, win), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, win, XCB_CURRENT_TIME);
    // xcb queues requests; they must reach the server before the wait for the keyboard.
    xcb_flush(c);
    EXPECT_TRUE(window_takes_keys(w));
}

int stacking_place(QWidget* w)
{
    xcb_connection_t* c = x_connection();
    if (!c || !w->window()->isVisible() || !x_window(w))
        return -1;
    const xcb_window_t top = top_of(c, x_window(w));
    const tree t = query_tree(c, query_tree(c, top).root);
    // The X server lists children from the lowest to the highest, so the index is the place.
    for (std::size_t i = 0; i < t.children.size(); ++i)
        if (t.children[i] == top)
            return static_cast<int>(i);
    return -1;
}
