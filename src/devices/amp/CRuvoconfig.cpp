#include "devices/amp/CRuvoconfig.h"

#include <cstring>

#include "util/Bits.h"
#include "util/CodePage.h"
#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoconfig, wxObject);

namespace {

constexpr int kNoRegister = -1;

// One parameter: its member, the register whose one-byte message sets it (kNoRegister
// when none does), its bit field in the record, and whether the preset stream and the
// status update carry it.
struct Field {
    CBaseData CRuvoconfig::*member;
    int reg;
    size_t offset;
    int pos;
    int width;
    bool streamed;
    bool status;
};

constexpr Field kFields[CRuvoconfig::kParamCount] = {
    {&CRuvoconfig::CfgType, 24, 24, 0, 8, true, false},
    {&CRuvoconfig::CfgReadLock, kNoRegister, 24, 8, 8, false, false},
    {&CRuvoconfig::CfgGroup, 26, 24, 16, 6, false, false},
    {&CRuvoconfig::Cfg27, 27, 24, 22, 6, false, false},
    {&CRuvoconfig::CfgLockState, 28, 24, 28, 1, false, true},
    {&CRuvoconfig::CfgLockLevel, 29, 28, 0, 4, false, true},
    {&CRuvoconfig::Cfg30, 30, 28, 4, 2, true, true},
    {&CRuvoconfig::Cfg31, 31, 28, 6, 3, true, true},
    {&CRuvoconfig::Cfg32, 32, 28, 9, 3, true, true},
    {&CRuvoconfig::Cfg33, 33, 28, 12, 2, true, true},
    {&CRuvoconfig::Cfg37, kNoRegister, 28, 14, 4, true, true},
    {&CRuvoconfig::CfgTemp, 35, 28, 18, 4, true, true},
    {&CRuvoconfig::CfgOverloadA, 36, 28, 22, 1, true, true},
    {&CRuvoconfig::CfgOverloadB, 37, 28, 23, 1, true, true},
    {&CRuvoconfig::CfgSupply, 34, 28, 24, 2, true, true},
    {&CRuvoconfig::Cfg39, 39, 32, 0, 4, true, true},
    {&CRuvoconfig::Cfg40, 40, 32, 4, 4, true, true},
    {&CRuvoconfig::CfgAirTemp, 41, 32, 8, 9, true, true},
    {&CRuvoconfig::CfgAirTempUnit, 42, 32, 17, 2, true, true},
    {&CRuvoconfig::Cfg43, 43, 32, 19, 6, true, true},
    {&CRuvoconfig::Cfg44, 44, 32, 25, 2, true, true},
    {&CRuvoconfig::CfgPresetNumber, kNoRegister, 36, 0, 10, false, false},  // register 45, below
    {&CRuvoconfig::CfgUserPreset, 47, 36, 10, 2, false, false},
    {&CRuvoconfig::CfgDeviceId, 48, 36, 12, 8, false, false},
};

constexpr int kMaxGroup = 32;
constexpr uint8_t kPresetNumberRegister = 45;
constexpr uint8_t kNameWordRegisters[] = {0, 4, 8};
constexpr uint8_t kPasswordWordRegisters[] = {12, 16, 20};

int CopyChars(uint8_t (&dst)[sonvia::kNameLength], const uint8_t* src, int32_t length)
{
    const int32_t n = sonvia::ClampNameLength(length);
    std::memcpy(dst, src, static_cast<size_t>(n));
    return n;
}

// Characters of three message words, each word least significant byte first.
void WordChars(const uint32_t* words, uint8_t (&chars)[sonvia::kNameLength])
{
    for (int i = 0; i < sonvia::kNameLength; ++i)
        chars[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
}

int32_t FieldValue(std::span<const uint8_t, ConfigRecord::kSize> record, const Field& f)
{
    return static_cast<int32_t>(sonvia::UnpackBits(sonvia::GetLe32(record.data() + f.offset), f.pos, f.width));
}

} // namespace

CRuvoconfig::CRuvoconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                         const CBasePwd& password, std::span<const CBaseData, kParamCount> params)
{
    Set(header, display, name, password, params);
}

void CRuvoconfig::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                      const CBasePwd& password, std::span<const CBaseData, kParamCount> params)
{
    GlobalInfo = header;
    GraphInfo = display;
    Name.Copy(name);
    Password.Copy(password);
    for (int i = 0; i < kParamCount; ++i)
        (this->*kFields[i].member).Copy(params[static_cast<size_t>(i)]);
}

void CRuvoconfig::Copy(const CRuvoconfig& other)
{
    if (&other == this)
        return;
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    Name.Copy(other.Name);
    Password.Copy(other.Password);
    for (const Field& f : kFields)
        (this->*f.member).Copy(other.*f.member);
}

void CRuvoconfig::CopyStreamedValues(const CRuvoconfig& other)
{
    for (const Field& f : kFields)
        if (f.streamed)
            (this->*f.member).value = (other.*f.member).value;
}

void CRuvoconfig::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Name.GlobalInfo.modified = flag;
    Password.GlobalInfo.modified = flag;
    for (const Field& f : kFields)
        (this->*f.member).GlobalInfo.modified = flag;
}

bool CRuvoconfig::ClampValues()
{
    bool changed = false;
    for (const Field& f : kFields)
        changed = (this->*f.member).Clamp() || changed;
    return changed;
}

CBaseData& CRuvoconfig::Param(int n)
{
    return this->*kFields[n - 1].member;
}

const CBaseData& CRuvoconfig::Param(int n) const
{
    return this->*kFields[n - 1].member;
}

wxString CRuvoconfig::GetName() const
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(Name.text),
                              static_cast<size_t>(sonvia::ClampNameLength(Name.length)));
}

wxString CRuvoconfig::GetPassword() const
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(Password.text),
                              static_cast<size_t>(sonvia::ClampNameLength(Password.length)));
}

int CRuvoconfig::SetName(const uint8_t* chars)
{
    if (Name.length == 0)
        Name.length = sonvia::kNameLength;
    return CopyChars(Name.text, chars, Name.length);
}

int CRuvoconfig::SetPassword(const uint8_t* chars)
{
    return CopyChars(Password.text, chars, Password.length);
}

void CRuvoconfig::PackConfig(std::span<uint8_t, ConfigRecord::kSize> record) const
{
    std::memcpy(record.data() + ConfigRecord::kNameOffset, Name.text, sonvia::kNameLength);
    std::memcpy(record.data() + ConfigRecord::kPasswordOffset, Password.text, sonvia::kNameLength);
    for (const Field& f : kFields) {
        uint8_t* at = record.data() + f.offset;
        uint32_t word = sonvia::GetLe32(at);
        sonvia::PackInto(word, f.pos, f.width, (this->*f.member).value);
        sonvia::PutLe32(at, word);
    }
}

void CRuvoconfig::UnpackConfig(std::span<const uint8_t, ConfigRecord::kSize> record)
{
    SetName(record.data() + ConfigRecord::kNameOffset);
    SetPassword(record.data() + ConfigRecord::kPasswordOffset);
    for (const Field& f : kFields)
        (this->*f.member).value = FieldValue(record, f);
    if (CfgGroup.value > kMaxGroup)
        CfgGroup.value = 0;
}

void CRuvoconfig::UnpackStatus(std::span<const uint8_t, ConfigRecord::kSize> record)
{
    for (const Field& f : kFields)
        if (f.status)
            (this->*f.member).value = FieldValue(record, f);
}

void CRuvoconfig::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const uint8_t reg = msg.Reg();
    for (int i = 0; i < 3; ++i) {
        if (reg == kNameWordRegisters[i] || reg == kPasswordWordRegisters[i]) {
            const bool name = reg == kNameWordRegisters[i];
            uint32_t* words = MsgWords + (name ? 0 : 3);
            words[i] = static_cast<uint32_t>(msg.Word());
            if (i == 2) {
                uint8_t chars[sonvia::kNameLength];
                WordChars(words, chars);
                if (name)
                    SetName(chars);
                else
                    SetPassword(chars);
            }
            return;
        }
    }
    if (reg == kPresetNumberRegister) {
        CfgPresetNumber.value = msg.data[5] & 0x3F;
        return;
    }
    for (const Field& f : kFields) {
        if (f.reg == reg) {
            (this->*f.member).value = msg.Byte();
            return;
        }
    }
}

void CRuvoconfig::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    for (const Field& f : kFields)
        if (f.streamed)
            (this->*f.member).Save(out);
}

void CRuvoconfig::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    for (const Field& f : kFields)
        if (f.streamed)
            (this->*f.member).Load(in);
}
