// Saving and loading the control's extent and properties: a stream (also
// the "Contents" stream of a storage) in a fixed little-endian layout, or a
// property bag of named values. Loads read and check everything before
// they change anything, since the bytes may come from anywhere.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/property_map.h"

#include <array>
#include <cstring>
#include <vector>

using namespace com;

namespace {

// Must equal the number of map entries not marked as extent: the value arrays have this size and
// are indexed by a running count of those entries, and a stream load reads exactly this many
// values.
constexpr std::size_t property_count = 16; // map entries after the extent
constexpr char16_t contents_stream[] = u"Contents";

// Reads exactly count bytes, or fails: a short stream is a broken one.
HRESULT ReadExactly(IStream* stream, void* buffer, std::uint32_t count)
{
    // A stream may return fewer bytes than asked and still succeed, so the loop goes on from where
    // the last read stopped. A successful read of nothing ends it, or it would never finish.
    auto* at = static_cast<std::uint8_t*>(buffer);
    while (count) {
        std::uint32_t got = 0;
        HRESULT hr = stream->Read(at, count, &got);
        if (failed(hr))
            return hr;
        if (got == 0)
            return E_FAIL;
        at += got;
        count -= got;
    }
    return S_OK;
}

// Builds the number from the highest byte down, so the result does not depend on the machine's
// byte order: bytes 34 12 (hex) give 0x12, then 0x1234. On failure value is left untouched.
template <class T>
HRESULT ReadLittle(IStream* stream, T& value)
{
    std::array<std::uint8_t, sizeof(T)> bytes{};
    if (HRESULT hr = ReadExactly(stream, bytes.data(), sizeof(T)); failed(hr))
        return hr;
    std::make_unsigned_t<T> v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        v = static_cast<std::make_unsigned_t<T>>((v << 8) | bytes[i]);
    value = static_cast<T>(v);
    return S_OK;
}

// A saved string: its byte length counts the terminating zero; 0 is a null
// string. The length is only a claim, so the text is read in pieces and the
// buffer grows with what the stream really holds.
HRESULT ReadString(IStream* stream, Variant& out)
{
    std::uint32_t bytes = 0;
    if (HRESULT hr = ReadLittle(stream, bytes); failed(hr))
        return hr;
    // Null and empty strings stay distinct: a null one has length 0, an empty one length 2 for its
    // terminator alone.
    if (bytes == 0) {
        out = Variant::null_string();
        return S_OK;
    }
    // The text is made of two-byte units, so an odd length can't be right.
    if (bytes % 2 != 0)
        return E_FAIL;
    std::u16string text;
    std::uint32_t left = bytes / 2;
    constexpr std::uint32_t piece = 2048;
    std::array<char16_t, piece> chunk{};
    // However large the claimed length, a stream that ends early fails after at most one piece
    // that was not there; memory use follows the bytes actually received.
    while (left) {
        std::uint32_t n = std::min(left, piece);
        if (HRESULT hr = ReadExactly(stream, chunk.data(), n * 2); failed(hr))
            return hr;
        text.append(chunk.data(), n);
        left -= n;
    }
    // At least one unit was read here, since bytes is even and not zero, so back() is valid. A
    // saved "ab" has length 6: three units, of which the last must be zero and is removed.
    if (text.back() != u'\0')
        return E_FAIL;
    text.pop_back();
    out = Variant::string(text);
    return out.bstrVal ? S_OK : E_OUTOFMEMORY;
}

// Reads a two-byte type tag, then a payload whose size depends on it. It accepts more types than
// SaveToStream writes; ApplyLoaded converts them to the type the map asks for.
HRESULT ReadValue(IStream* stream, Variant& out)
{
    VARTYPE vt = 0;
    if (HRESULT hr = ReadLittle(stream, vt); failed(hr))
        return hr;
    switch (vt) {
    case VT_I2: {
        std::int16_t v = 0;
        HRESULT hr = ReadLittle(stream, v);
        out = Variant::i2(v);
        return hr;
    }
    case VT_BOOL: {
        std::int16_t v = 0;
        HRESULT hr = ReadLittle(stream, v);
        out = Variant::bool_value(v);
        return hr;
    }
    case VT_I4: {
        std::int32_t v = 0;
        HRESULT hr = ReadLittle(stream, v);
        out = Variant::i4(v);
        return hr;
    }
    case VT_UI4: {
        std::uint32_t v = 0;
        HRESULT hr = ReadLittle(stream, v);
        out = Variant::ui4(v);
        return hr;
    }
    case VT_R4: {
        // The float travels as its bit pattern: the integer read settles the byte order and memcpy
        // then reinterprets the bits without an aliasing problem.
        std::uint32_t bits = 0;
        HRESULT hr = ReadLittle(stream, bits);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        out = Variant::r4(f);
        return hr;
    }
    case VT_R8: {
        std::uint64_t bits = 0;
        HRESULT hr = ReadLittle(stream, bits);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        out = Variant::r8(d);
        return hr;
    }
    case VT_BSTR: return ReadString(stream, out);
    // The size of an unknown type's payload is unknown too, so the values after it could not be
    // found.
    default: return E_FAIL;
    }
}

// Writes numbers lowest byte first, the reverse of ReadLittle, and remembers the first failure.
// Later writes then do nothing, so a caller can write a whole record and ask for status() once at
// the end. The stream is borrowed and must outlive the writer.
class Writer {
public:
    explicit Writer(IStream* stream) : stream_(stream) {}
    template <class T>
    void little(T value)
    {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        auto v = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
        raw(bytes.data(), sizeof(T));
    }
    void raw(const void* data, std::uint32_t count)
    {
        if (failed(hr_) || count == 0)
            return;
        std::uint32_t written = 0;
        hr_ = stream_->Write(data, count, &written);
        // A short write can come back as success, so the count is compared as well.
        if (succeeded(hr_) && written != count)
            hr_ = STG_E_WRITEFAULT;
    }
    HRESULT status() const noexcept { return hr_; }

private:
    IStream* stream_;
    HRESULT hr_ = S_OK;
};

// Must agree with what SaveToStream writes for each type: the two-byte tag plus the payload. "ab"
// takes 2 + 4 + 3 * 2 = 12 bytes, a null string 6. The default covers the four-byte numbers.
std::uint64_t SavedSize(const Variant& v)
{
    switch (v.vt) {
    case VT_BOOL: return 2 + 2;
    case VT_BSTR: return 2 + 4 + (v.bstrVal ? (bstr_length(v.bstrVal) + 1) * 2ULL : 0);
    default: return 2 + 4;
    }
}

} // namespace

// Every property goes through the control's own dispatch, so a load runs
// the same put rule as any caller.
HRESULT CKVO_SurfCtlV1::SaveToStream(IStream* stream)
{
    // The layout is version, width, height, then the tagged values in map order. No names are
    // stored, so a value is known by its position alone: reordering the map would make existing
    // streams load into the wrong properties.
    Writer out(stream);
    out.little<std::uint32_t>(zelvar::stream_version);
    out.little<std::uint32_t>(static_cast<std::uint32_t>(m_sizeExtent.cx));
    out.little<std::uint32_t>(static_cast<std::uint32_t>(m_sizeExtent.cy));
    for (const auto& entry : zelvar::property_map) {
        if (entry.extent)
            continue;
        Variant value;
        if (failed(Invoke(entry.id, DISPATCH_PROPERTYGET, nullptr, 0, &value)))
            return E_FAIL;
        out.little<VARTYPE>(value.vt);
        switch (value.vt) {
        case VT_I4: out.little<std::int32_t>(value.lVal); break;
        case VT_UI4: out.little<std::uint32_t>(value.ulVal); break;
        case VT_BOOL: out.little<std::int16_t>(value.boolVal); break;
        case VT_BSTR: {
            std::u16string_view text = bstr_view(value.bstrVal);
            if (!value.bstrVal) {
                out.little<std::uint32_t>(0);
                break;
            }
            // The stored length is in bytes and includes the terminator written after the text, as
            // ReadString expects.
            out.little<std::uint32_t>(static_cast<std::uint32_t>((text.size() + 1) * 2));
            for (char16_t c : text)
                out.little<std::uint16_t>(c);
            out.little<std::uint16_t>(0);
            break;
        }
        default: return E_FAIL;
        }
    }
    return out.status();
}

// Both load paths end here. values must hold property_count entries in map order without the
// extent ones; an empty entry means that the property keeps its current value.
HRESULT CKVO_SurfCtlV1::ApplyLoaded(std::uint32_t cx, std::uint32_t cy, bool have_extent, Variant* values)
{
    // Coerce everything first, so a value of the wrong kind changes nothing.
    std::array<Variant, property_count> typed;
    std::size_t i = 0;
    for (const auto& entry : zelvar::property_map) {
        if (entry.extent)
            continue;
        if (values[i].vt != VT_EMPTY && failed(change_type(typed[i], values[i], entry.type)))
            return E_FAIL;
        ++i;
    }
    if (have_extent)
        m_sizeExtent = {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
    i = 0;
    for (const auto& entry : zelvar::property_map) {
        if (entry.extent)
            continue;
        // The index moves on before the empty test, so a skipped value does not shift the ones
        // after it.
        Variant& value = typed[i++];
        if (value.vt == VT_EMPTY)
            continue;
        if (failed(Invoke(entry.id, DISPATCH_PROPERTYPUT, &value, 1, nullptr)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::LoadFromStream(IStream* stream)
{
    std::uint32_t version = 0, cx = 0, cy = 0;
    if (HRESULT hr = ReadLittle(stream, version); failed(hr))
        return hr;
    // Older versions are read with this same layout; a newer one may differ, so it is refused
    // before anything else is read.
    if (version > zelvar::stream_version)
        return E_FAIL;
    if (HRESULT hr = ReadLittle(stream, cx); failed(hr))
        return hr;
    if (HRESULT hr = ReadLittle(stream, cy); failed(hr))
        return hr;
    // Values go into a local array first: a stream that breaks off at the last one leaves the
    // control as it was.
    std::array<Variant, property_count> values;
    for (auto& v : values)
        if (HRESULT hr = ReadValue(stream, v); failed(hr))
            return hr;
    return ApplyLoaded(cx, cy, true, values.data());
}

// Both answers are success codes, so callers must compare with S_OK instead of testing for
// failure.
HRESULT CKVO_SurfCtlV1::IsDirty() { return m_bRequiresSave ? S_OK : S_FALSE; }

HRESULT CKVO_SurfCtlV1::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    return guard_exceptions([&] { return LoadFromStream(stream); });
}

HRESULT CKVO_SurfCtlV1::Save(IStream* stream, bool clear_dirty)
{
    if (!stream)
        return E_POINTER;
    HRESULT hr = guard_exceptions([&] { return SaveToStream(stream); });
    // A failed save leaves the control dirty, and so does one made as a copy, where the caller
    // asks not to clear the mark.
    if (succeeded(hr) && clear_dirty)
        m_bRequiresSave = false;
    return hr;
}

HRESULT CKVO_SurfCtlV1::GetSizeMax(std::uint64_t* size)
{
    if (!size)
        return E_POINTER;
    // Four bytes each for version, width and height. The total is the exact size for the current
    // values, so it holds only until a text property changes.
    std::uint64_t total = 12;
    for (const auto& entry : zelvar::property_map) {
        if (entry.extent)
            continue;
        Variant value;
        if (failed(Invoke(entry.id, DISPATCH_PROPERTYGET, nullptr, 0, &value)))
            return E_FAIL;
        total += SavedSize(value);
    }
    *size = total;
    return S_OK;
}

// A new control keeps its constructor's defaults.
HRESULT CKVO_SurfCtlV1::InitNew() { return S_OK; }
HRESULT CKVO_SurfCtlV1::InitNew(IStorage* storage) { return storage ? S_OK : E_POINTER; }

HRESULT CKVO_SurfCtlV1::Load(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    if (HRESULT hr = storage->OpenStream(contents_stream, stream.put()); failed(hr))
        return hr;
    return guard_exceptions([&] { return LoadFromStream(stream.get()); });
}

// The flag is ignored, and a successful write clears the dirty mark at once instead of waiting for
// SaveCompleted.
HRESULT CKVO_SurfCtlV1::Save(IStorage* storage, bool)
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    if (HRESULT hr = storage->CreateStream(contents_stream, stream.put()); failed(hr))
        return hr;
    HRESULT hr = guard_exceptions([&] { return SaveToStream(stream.get()); });
    if (succeeded(hr))
        m_bRequiresSave = false;
    return hr;
}

// Neither call has anything to do: loads and saves hold the stream only in a local pointer, and no
// storage is kept between calls.
HRESULT CKVO_SurfCtlV1::SaveCompleted(IStorage*) { return S_OK; }
HRESULT CKVO_SurfCtlV1::HandsOffStorage() { return S_OK; }

HRESULT CKVO_SurfCtlV1::Load(IPropertyBag* bag, IUnknown* error_log)
{
    if (!bag)
        return E_POINTER;
    return guard_exceptions([&] { return LoadFromBag(bag, error_log); });
}

HRESULT CKVO_SurfCtlV1::LoadFromBag(IPropertyBag* bag, IUnknown* error_log)
{
    // Starts from the current extent, so a bag that has just one of the two sizes leaves the other
    // as it is.
    std::array<std::uint32_t, 2> extent{static_cast<std::uint32_t>(m_sizeExtent.cx),
                                        static_cast<std::uint32_t>(m_sizeExtent.cy)};
    bool have_extent = false;
    std::array<Variant, property_count> values;
    std::size_t i = 0;
    for (const auto& entry : zelvar::property_map) {
        std::u16string name(entry.name.begin(), entry.name.end());
        if (entry.extent) {
            Variant v;
            // The type set beforehand tells the bag what is wanted; the answer is still converted,
            // as a bag may return another type. A failed read counts as a missing size.
            v.vt = VT_UI4;
            if (succeeded(bag->Read(name.c_str(), &v, error_log))) {
                Variant as_number;
                if (failed(change_type(as_number, v, VT_UI4)))
                    return E_FAIL;
                extent[entry.name == "_cx" ? 0 : 1] = as_number.ulVal;
                have_extent = true;
            }
            continue;
        }
        // The current value tells the type to ask the bag for.
        Variant current;
        if (failed(Invoke(entry.id, DISPATCH_PROPERTYGET, nullptr, 0, &current)))
            return E_FAIL;
        Variant v;
        v.vt = current.vt;
        HRESULT hr = bag->Read(name.c_str(), &v, error_log);
        if (hr == E_INVALIDARG) {
            // The slot stays empty and is still counted, which keeps the later values in line with
            // the map.
            ++i; // not in the bag: the property keeps its value
            continue;
        }
        if (failed(hr))
            return E_FAIL;
        values[i++] = std::move(v);
    }
    return ApplyLoaded(extent[0], extent[1], have_extent, values.data());
}

HRESULT CKVO_SurfCtlV1::Save(IPropertyBag* bag, bool clear_dirty, bool)
{
    if (!bag)
        return E_POINTER;
    return guard_exceptions([&] { return SaveToBag(bag, clear_dirty); });
}

// Entries are written one by one, so a failure can leave the bag partly filled; the dirty mark is
// cleared only once all are in.
HRESULT CKVO_SurfCtlV1::SaveToBag(IPropertyBag* bag, bool clear_dirty)
{
    for (const auto& entry : zelvar::property_map) {
        std::u16string name(entry.name.begin(), entry.name.end());
        Variant value;
        if (entry.extent)
            value = Variant::ui4(static_cast<std::uint32_t>(entry.name == "_cx" ? m_sizeExtent.cx : m_sizeExtent.cy));
        else if (failed(Invoke(entry.id, DISPATCH_PROPERTYGET, nullptr, 0, &value)))
            return E_FAIL;
        if (HRESULT hr = bag->Write(name.c_str(), &value); failed(hr))
            return hr;
    }
    if (clear_dirty)
        m_bRequiresSave = false;
    return S_OK;
}
