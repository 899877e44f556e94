// The explicit stack of a tree walk, and the two walks most passes use: trees can be
// chains of any length, so no walk recurses, and the usual small tree needs no heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

// One entry of a walk: a node and what the walk keeps with it (a depth, a done flag).
template <typename Node>
struct WalkItem {
    Node* node;
    int state;
};

template <typename T, std::size_t Inline = 48>
class WalkStack {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    WalkStack() : m_data(m_inline.items) {} // the inline slots stay unset until pushed
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    void push(const T& value)
    {
        if (m_size == m_capacity)
            Grow();
        m_data[m_size++] = value;
    }
    T& top() { return m_data[m_size - 1]; }
    T pop() { return m_data[--m_size]; }
    T& operator[](std::size_t i) { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    void clear() { m_size = 0; }

private:
    void Grow()
    {
        std::vector<T> larger(m_capacity * 2);
        std::copy(m_data, m_data + m_size, larger.begin());
        m_heap.swap(larger);
        m_data = m_heap.data();
        m_capacity = m_heap.size();
    }

    union Slots {
        Slots() {}
        T items[Inline];
    } m_inline;
    T* m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = Inline;
    std::vector<T> m_heap;
};

// Walks over the nodes of a tree (anything with m_pLeft and m_pRight owning pointers).

// Calls visit on node, then on its left subtree, then on its right subtree; visit
// returns whether to go below the node it was given. Left children are followed at
// once, so only right children wait on the stack.
template <typename Node, typename Visit>
void PreOrder(Node* root, Visit visit)
{
    // The stack's top index lives in a register: these walks run for every rewrite of
    // the simplifier, and a member index reloaded after each store costs as much as the walk.
    constexpr std::size_t Inline = 64;
    Node* inlineSlots[Inline];
    std::vector<Node*> heap;
    Node** slots = inlineSlots;
    std::size_t capacity = Inline, size = 0;
    Node* node = root;
    for (;;) {
        for (; node; node = node->m_pLeft.get()) {
            if (!visit(node))
                break;
            if (Node* right = node->m_pRight.get()) {
                if (size == capacity) {
                    heap.resize(capacity * 2);
                    if (slots == inlineSlots)
                        std::copy(inlineSlots, inlineSlots + size, heap.begin());
                    slots = heap.data();
                    capacity = heap.size();
                }
                slots[size++] = right;
            }
        }
        if (size == 0)
            return;
        node = slots[--size];
    }
}

// The children before their parent, so that a parent can read what they found: the
// nodes in pre-order, visited backwards.
template <typename Node, typename Visit>
void PostOrder(Node* root, Visit visit)
{
    WalkStack<Node*, 64> order;
    PreOrder(root, [&order](Node* n) {
        order.push(n);
        return true;
    });
    for (std::size_t i = order.size(); i-- > 0;)
        visit(order[i]);
}
