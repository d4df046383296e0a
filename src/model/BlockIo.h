#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/string.h>

#include "model/CBaseData.h"
#include "model/CGraphInfo.h"
#include "util/LeStream.h"

class wxTextOutputStream;

namespace sonvia {

// The eight data bytes of a register-write event as the blocks read them:
// 0 nickname, 1 channel, 2 block, 3 register, 4..7 value (most significant first).
struct RegisterMessage {
    uint8_t data[8] = {};

    // The first eight bytes of an event's data; missing ones are 0.
    static RegisterMessage From(std::span<const uint8_t> bytes)
    {
        RegisterMessage m;
        std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), sizeof m.data), m.data);
        return m;
    }
    uint8_t Channel() const { return data[1]; }
    uint8_t Block() const { return data[2]; }
    uint8_t Reg() const { return data[3]; }
    int32_t Byte() const { return data[4]; }
    int32_t Word() const { return static_cast<int32_t>(GetBe(data + 4, 4)); }
    int32_t Value(int bytes) const
    {
        return static_cast<int32_t>(GetBe(data + 4, bytes < 1 ? 1 : (bytes > 4 ? 4 : bytes)));
    }
};

// Block head (header and display record) in the 19 + 16 byte stream form.
void SaveHead(wxOutputStream& out, const CGlobalInfo& header, const CGraphInfo& display);
void LoadHead(wxInputStream& in, CGlobalInfo& header, CGraphInfo& display);

void SaveInt(wxOutputStream& out, int32_t v);
int32_t LoadInt(wxInputStream& in);

// One C initialiser list of the factory-table export: values separated by ",",
// a blank after the last, braces around unless told otherwise.
class SourceList {
public:
    explicit SourceList(wxTextOutputStream& out, bool braces = true);
    ~SourceList();

    SourceList& operator<<(int32_t value);
    SourceList& operator<<(const CBaseData& param) { return *this << param.value; }
    // A nested block's initialiser (or any text) in the place of a value.
    template <typename F>
    SourceList& Item(F&& writeNested)
    {
        Separate();
        writeNested(m_out);
        return *this;
    }
    SourceList& Text(const wxString& text);

private:
    void Separate();

    wxTextOutputStream& m_out;
    bool m_braces;
    bool m_first = true;
};

} // namespace sonvia
