// The explicit stack of a tree walk: trees can be chains of any length, so no walk
// recurses, and the usual small tree needs no heap at all.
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
    WalkStack() : m_data(m_inline.items) {}  // the inline slots stay unset until pushed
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
