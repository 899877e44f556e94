// A painter reachable through a 32-bit handle, as a device-context handle
// that crosses a dispatch call as a plain integer.
#pragma once

#include <cstdint>

class QPainter;

namespace forms {

class DeviceContext {
public:
    // The painter gets a handle for the life of this object.
    explicit DeviceContext(QPainter& painter);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    std::int32_t handle() const noexcept { return m_handle; }

    // The painter of a live handle; null for any other number.
    static QPainter* Find(std::int32_t handle);

private:
    std::int32_t m_handle;
};

} // namespace forms
