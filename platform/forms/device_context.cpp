#include "platform/forms/device_context.h"

#include <map>

namespace forms {

namespace {

// The handle table, as the window system keeps one: live handles only.
struct HandleTable {
    std::map<std::int32_t, QPainter*> painters;
    std::int32_t next = 0x10000;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

} // namespace

DeviceContext::DeviceContext(QPainter& painter)
{
    HandleTable& t = Table();
    // Handles are never reused while the process runs, so a stale number
    // finds nothing rather than another painter.
    m_handle = t.next++;
    t.painters[m_handle] = &painter;
}

DeviceContext::~DeviceContext() { Table().painters.erase(m_handle); }

QPainter* DeviceContext::Find(std::int32_t handle)
{
    const HandleTable& t = Table();
    const auto it = t.painters.find(handle);
    return it == t.painters.end() ? nullptr : it->second;
}

} // namespace forms
