#include "devices/core/CCoreconfig.h"

#include <algorithm>
#include <cstring>

#include "util/Bits.h"
#include "util/CodePage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreconfig, wxObject);

namespace {

constexpr int kNoRegister = -1;

// One configuration value: its member, its message register (kNoRegister when no plain
// one-byte message sets it) and its bit field in the record.
struct Field {
    CBaseData CCoreconfig::*member;
    int reg;
    size_t offset;
    int pos;
    int width;
};

// Member order; positions counted from 1 in the comments.
constexpr Field kFields[CCoreconfig::kParamCount] = {
    {&CCoreconfig::CfgType, 24, 24, 0, 8},              // 1
    {&CCoreconfig::CfgFwRelease, kNoRegister, 24, 8, 8}, // 2: set only by the record
    {&CCoreconfig::CfgGroup, 26, 24, 16, 6},            // 3
    {&CCoreconfig::Cfg27, 27, 24, 22, 6},               // 4
    {&CCoreconfig::CfgLockState, 28, 24, 28, 1},        // 5
    {&CCoreconfig::CfgLockLevel, 29, 28, 0, 4},         // 6
    {&CCoreconfig::Cfg30, 30, 28, 4, 2},                // 7
    {&CCoreconfig::Cfg31, 31, 28, 6, 3},                // 8
    {&CCoreconfig::Cfg32, 32, 28, 9, 3},                // 9
    {&CCoreconfig::Cfg33, 33, 28, 12, 2},               // 10
    {&CCoreconfig::CfgPwrProt, 37, 28, 23, 2},          // 11
    {&CCoreconfig::CfgAmpTemp, 35, 28, 18, 4},          // 12
    {&CCoreconfig::CfgOverload, 36, 28, 22, 1},         // 13
    {&CCoreconfig::CfgSupply, 34, 28, 14, 4},           // 14
    {&CCoreconfig::Cfg39, 39, 32, 0, 4},                // 15
    {&CCoreconfig::Cfg40, 40, 32, 4, 4},                // 16
    {&CCoreconfig::CfgAirTemp, 41, 32, 8, 9},           // 17
    {&CCoreconfig::CfgAirTempUnit, 42, 32, 17, 2},      // 18
    {&CCoreconfig::Cfg43, 43, 32, 19, 6},               // 19
    {&CCoreconfig::Cfg44, 44, 32, 25, 2},               // 20
    {&CCoreconfig::CfgPresetNumber, kNoRegister, 36, 0, 10}, // 21: register 45, two bytes
    {&CCoreconfig::CfgUserPreset, 47, 36, 10, 2},       // 22
    {&CCoreconfig::CfgDeviceId, 48, 36, 12, 8},         // 23
};

constexpr int kCfg27 = 4;
constexpr int kMaxGroup = 32;
constexpr uint8_t kPresetNumberRegister = 45;

// Members first..last, counted from 1.
template <typename F>
void ForMembers(int first, int last, F&& f)
{
    for (int m = first; m <= last; ++m)
        f(kFields[m - 1]);
}

// Every member but Cfg27, which the preset stream leaves out.
template <typename F>
void ForStreamed(F&& f)
{
    for (int m = 1; m <= CCoreconfig::kParamCount; ++m)
        if (m != kCfg27)
            f(kFields[m - 1]);
}

void CopyChars(uint8_t (&dst)[sonvia::kNameLength], const uint8_t* src, int32_t length)
{
    std::memcpy(dst, src, static_cast<size_t>(sonvia::ClampNameLength(length)));
}

// Characters of three message words, each word least significant byte first.
void WordChars(const uint32_t* words, uint8_t (&chars)[sonvia::kNameLength])
{
    for (int i = 0; i < sonvia::kNameLength; ++i)
        chars[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
}

} // namespace

CCoreconfig::CCoreconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                         const CBasePwd& password, const CBaseData& type, const CBaseData& fwRelease,
                         const CBaseData& group, const CBaseData& cfg27, const CBaseData& lockState,
                         const CBaseData& lockLevel, const CBaseData& cfg30, const CBaseData& cfg31,
                         const CBaseData& cfg32, const CBaseData& cfg33, const CBaseData& pwrProt,
                         const CBaseData& ampTemp, const CBaseData& overload, const CBaseData& supply,
                         const CBaseData& cfg39, const CBaseData& cfg40, const CBaseData& airTemp,
                         const CBaseData& airTempUnit, const CBaseData& cfg43, const CBaseData& cfg44,
                         const CBaseData& presetNumber, const CBaseData& userPreset, const CBaseData& deviceId)
{
    Set(header, display, name, password, type, fwRelease, group, cfg27, lockState, lockLevel, cfg30, cfg31, cfg32,
        cfg33, pwrProt, ampTemp, overload, supply, cfg39, cfg40, airTemp, airTempUnit, cfg43, cfg44, presetNumber,
        userPreset, deviceId);
}

void CCoreconfig::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                      const CBasePwd& password, const CBaseData& type, const CBaseData& fwRelease,
                      const CBaseData& group, const CBaseData& cfg27, const CBaseData& lockState,
                      const CBaseData& lockLevel, const CBaseData& cfg30, const CBaseData& cfg31,
                      const CBaseData& cfg32, const CBaseData& cfg33, const CBaseData& pwrProt,
                      const CBaseData& ampTemp, const CBaseData& overload, const CBaseData& supply,
                      const CBaseData& cfg39, const CBaseData& cfg40, const CBaseData& airTemp,
                      const CBaseData& airTempUnit, const CBaseData& cfg43, const CBaseData& cfg44,
                      const CBaseData& presetNumber, const CBaseData& userPreset, const CBaseData& deviceId)
{
    GlobalInfo = header;
    GraphInfo = display;
    Name.Copy(name);
    Password.Copy(password);
    const CBaseData* params[kParamCount] = {&type,     &fwRelease,    &group,       &cfg27,   &lockState,
                                            &lockLevel, &cfg30,       &cfg31,       &cfg32,   &cfg33,
                                            &pwrProt,   &ampTemp,     &overload,    &supply,  &cfg39,
                                            &cfg40,     &airTemp,     &airTempUnit, &cfg43,   &cfg44,
                                            &presetNumber, &userPreset, &deviceId};
    for (int i = 0; i < kParamCount; ++i)
        (this->*kFields[i].member).Copy(*params[i]);
}

void CCoreconfig::Copy(const CCoreconfig& other)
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

void CCoreconfig::CopyValues(const CCoreconfig& other)
{
    auto copy = [&](const Field& f) { (this->*f.member).value = (other.*f.member).value; };
    ForMembers(3, 10, copy);
    ForMembers(15, 20, copy);
}

void CCoreconfig::CopyPart(const CCoreconfig& other, int part)
{
    if (part != 4)
        return;
    Name.length = sonvia::ClampNameLength(other.Name.length);
    CopyChars(Name.text, other.Name.text, Name.length);
    Password.length = sonvia::ClampNameLength(other.Password.length);
    std::memcpy(Password.text, other.Password.text, sizeof Password.text);
    CopyValues(other);
}

void CCoreconfig::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Name.GlobalInfo.modified = flag;
    Password.GlobalInfo.modified = flag;
    for (const Field& f : kFields)
        (this->*f.member).GlobalInfo.modified = flag;
}

bool CCoreconfig::ClampValues()
{
    bool changed = false;
    for (const Field& f : kFields)
        changed = (this->*f.member).Clamp() || changed;
    return changed;
}

wxString CCoreconfig::GetName() const
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(Name.text),
                              static_cast<size_t>(sonvia::ClampNameLength(Name.length)));
}

wxString CCoreconfig::GetPassword() const
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(Password.text),
                              static_cast<size_t>(sonvia::ClampNameLength(Password.length)));
}

void CCoreconfig::SetName(const uint8_t* chars)
{
    if (Name.length == 0)
        Name.length = sonvia::kNameLength;
    CopyChars(Name.text, chars, Name.length);
}

void CCoreconfig::SetPassword(const uint8_t* chars)
{
    CopyChars(Password.text, chars, Password.length);
}

void CCoreconfig::PackConfig(std::span<uint8_t, ConfigRecord::kSize> record) const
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

namespace {
int32_t FieldValue(std::span<const uint8_t, ConfigRecord::kSize> record, const Field& f)
{
    return static_cast<int32_t>(sonvia::UnpackBits(sonvia::GetLe32(record.data() + f.offset), f.pos, f.width));
}
} // namespace

void CCoreconfig::UnpackConfig(std::span<const uint8_t, ConfigRecord::kSize> record)
{
    if (Name.length == 0)
        Name.length = sonvia::kNameLength;
    CopyChars(Name.text, record.data() + ConfigRecord::kNameOffset, Name.length);
    CopyChars(Password.text, record.data() + ConfigRecord::kPasswordOffset, Password.length);
    for (const Field& f : kFields)
        (this->*f.member).value = FieldValue(record, f);
    if (CfgGroup.value > kMaxGroup)
        CfgGroup.value = 0;
}

void CCoreconfig::UnpackStatus(std::span<const uint8_t, ConfigRecord::kSize> record)
{
    ForMembers(5, 20, [&](const Field& f) { (this->*f.member).value = FieldValue(record, f); });
}

void CCoreconfig::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const uint8_t reg = msg.Reg();
    if (reg == 0 || reg == 4 || reg == 8 || reg == 12 || reg == 16 || reg == 20) {
        MsgWords[reg / 4] = static_cast<uint32_t>(msg.Word());
        uint8_t chars[sonvia::kNameLength];
        if (reg == 8) {
            WordChars(MsgWords, chars);
            SetName(chars);
        } else if (reg == 20) {
            WordChars(MsgWords + 3, chars);
            SetPassword(chars);
        }
        return;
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

void CCoreconfig::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Name.Save(out);
    Password.Save(out);
    ForStreamed([&](const Field& f) { (this->*f.member).Save(out); });
}

void CCoreconfig::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Name.Load(in);
    Password.Load(in);
    ForStreamed([&](const Field& f) { (this->*f.member).Load(in); });
}

void CCoreconfig::LoadLegacy(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    CfgType.Load(in);
    ForMembers(7, 20, [&](const Field& f) { (this->*f.member).Load(in); });
}
