#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include <wx/object.h>
#include <wx/string.h>

#include "devices/common/NameWords.h"
#include "model/BlockIo.h"
#include "model/CBaseName.h"
#include "model/CBasePwd.h"
#include "util/Bits.h"
#include "util/LeStream.h"

namespace sonvia {

// The 40-byte configuration record of every family: name at 0, password at 12, then the
// configuration values as bit fields of the little-endian words at 24, 28, 32 and 36.
struct ConfigRecord {
    static constexpr size_t kSize = 40;
    static constexpr size_t kNameOffset = 0;
    static constexpr size_t kPasswordOffset = 12;
};
using ConfigRecordBytes = std::span<uint8_t, ConfigRecord::kSize>;
using ConstConfigRecordBytes = std::span<const uint8_t, ConfigRecord::kSize>;

// No one-byte message sets the value.
inline constexpr int kNoRegister = -1;

// How a configuration value is read besides its plain bit field.
enum class FieldRule {
    Plain,
    // A group above kMaxGroup reads as 0 from a record.
    Group,
    // Register message of two bytes: the low six bits of the second are the number.
    PresetNumber,
};

inline constexpr int32_t kMaxGroup = 32;

// One configuration value: its member, its message register and its bit field in the record.
template <typename Config>
struct ConfigField {
    CBaseData Config::*member;
    int reg;
    size_t offset;
    int pos;
    int width;
    FieldRule rule = FieldRule::Plain;
};

// Configuration block of any family: a head, the device name, the lock password and the
// values the family lists in `Config::Fields()` (member order). Positions of values are
// counted from 1 in that list.
template <typename Config>
class ConfigBlock : public wxObject {
public:
    using Field = ConfigField<Config>;

    void Copy(const Config& other)
    {
        if (&other == &Self())
            return;
        GlobalInfo = other.GlobalInfo;
        GraphInfo = other.GraphInfo;
        Name.Copy(other.Name);
        Password.Copy(other.Password);
        for (const Field& f : Config::Fields())
            Value(f).Copy(other.*f.member);
    }

    void SetModified(uint8_t flag)
    {
        GlobalInfo.modified = flag;
        Name.GlobalInfo.modified = flag;
        Password.GlobalInfo.modified = flag;
        for (const Field& f : Config::Fields())
            Value(f).GlobalInfo.modified = flag;
    }

    // Each value's maximum at least the widest its record field carries.
    void BoundByRecordFields()
    {
        for (const Field& f : Config::Fields()) {
            int32_t& max = Value(f).GlobalInfo.max;
            max = std::max(max, static_cast<int32_t>((uint32_t{1} << f.width) - 1));
        }
    }

    bool ClampValues()
    {
        bool changed = false;
        for (const Field& f : Config::Fields())
            changed = Value(f).Clamp() || changed;
        return changed;
    }

    wxString GetName() const { return NameText(Name.text, Name.length); }
    wxString GetPassword() const { return NameText(Password.text, Password.length); }
    // Copies `length` characters (a name length of 0 first becomes 12).
    void SetName(NameChars chars) { SetNameChars(Name, chars); }
    void SetPassword(NameChars chars) { CopyNameChars(Password.text, chars, Password.length); }

    void PackConfig(ConfigRecordBytes record) const
    {
        std::ranges::copy(Name.text, record.subspan<ConfigRecord::kNameOffset, kNameLength>().begin());
        std::ranges::copy(Password.text, record.subspan<ConfigRecord::kPasswordOffset, kNameLength>().begin());
        for (const Field& f : Config::Fields()) {
            const auto at = record.subspan(f.offset).template first<4>();
            uint32_t word = GetLe32(at.data());
            PackInto(word, f.pos, f.width, (Self().*f.member).value);
            PutLe32(at.data(), word);
        }
    }

    void UnpackConfig(ConstConfigRecordBytes record)
    {
        SetName(record.subspan<ConfigRecord::kNameOffset, kNameLength>());
        SetPassword(record.subspan<ConfigRecord::kPasswordOffset, kNameLength>());
        UnpackMembers(record, 1, static_cast<int>(Config::Fields().size()));
    }

    // Name words on registers 0, 4 and 8, password words on 12, 16 and 20; then the
    // value of the field whose register the message names. Anything else is ignored.
    void ApplyMessage(const RegisterMessage& msg)
    {
        const int reg = msg.Reg();
        if (kNameWords.Store(NameMsgWords, reg, msg.Word())) {
            SetName(NameWordChars(NameMsgWords));
            return;
        }
        if (kPasswordWords.Store(PasswordMsgWords, reg, msg.Word())) {
            SetPassword(NameWordChars(PasswordMsgWords));
            return;
        }
        if (kNameWords.Takes(reg) || kPasswordWords.Takes(reg))
            return;
        for (const Field& f : Config::Fields()) {
            if (f.reg == reg) {
                Value(f).value = f.rule == FieldRule::PresetNumber ? (msg.data[5] & 0x3F) : msg.Byte();
                return;
            }
        }
    }

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseName Name;
    CBasePwd Password;

    // Name and password words as configuration messages deliver them.
    NameWordSet NameMsgWords{};
    NameWordSet PasswordMsgWords{};

protected:
    ConfigBlock() = default;
    ConfigBlock(const ConfigBlock&) : wxObject() {}
    ConfigBlock& operator=(const ConfigBlock&) { return *this; }

    // Head, name, password and the values in member order (values or pointers to them).
    template <typename Item, size_t N>
    void SetFields(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                   const CBasePwd& password, std::span<Item, N> values)
    {
        GlobalInfo = header;
        GraphInfo = display;
        Name.Copy(name);
        Password.Copy(password);
        const auto fields = Config::Fields();
        for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
            if constexpr (std::is_pointer_v<std::remove_cv_t<Item>>)
                Value(fields[i]).Copy(*values[i]);
            else
                Value(fields[i]).Copy(values[i]);
        }
    }
    // The head, then the values at `positions` (counted from 1) in that order: what a
    // preset stream carries of the configuration.
    void SaveValues(wxOutputStream& out, std::span<const int> positions) const
    {
        SaveHead(out, GlobalInfo, GraphInfo);
        for (int n : positions)
            ForMembers(n, n, [&](const Field& f) { (Self().*f.member).Save(out); });
    }
    // Takes the head and the values; descriptors and the values not listed stay.
    void LoadValues(wxInputStream& in, std::span<const int> positions)
    {
        LoadHead(in, GlobalInfo, GraphInfo);
        for (int n : positions)
            ForMembers(n, n, [&](const Field& f) { Value(f).Load(in); });
    }
    // Values of the members first..last only.
    void CopyMembers(const Config& other, int first, int last)
    {
        ForMembers(first, last, [&](const Field& f) { Value(f).value = (other.*f.member).value; });
    }

    // Name (its length taken within 0..12), the whole password and its length.
    void CopyTexts(const Config& other)
    {
        Name.length = ClampNameLength(other.Name.length);
        CopyNameChars(Name.text, other.Name.text, Name.length);
        Password.length = ClampNameLength(other.Password.length);
        std::memcpy(Password.text, other.Password.text, sizeof Password.text);
    }

    void UnpackMembers(ConstConfigRecordBytes record, int first, int last)
    {
        ForMembers(first, last, [&](const Field& f) {
            const auto at = record.subspan(f.offset).template first<4>();
            auto v = static_cast<int32_t>(UnpackBits(GetLe32(at.data()), f.pos, f.width));
            if (f.rule == FieldRule::Group && v > kMaxGroup)
                v = 0;
            Value(f).value = v;
        });
    }

    void SaveHeadAndTexts(wxOutputStream& out) const
    {
        SaveHead(out, GlobalInfo, GraphInfo);
        Name.Save(out);
        Password.Save(out);
    }
    void LoadHeadAndTexts(wxInputStream& in)
    {
        LoadHead(in, GlobalInfo, GraphInfo);
        Name.Load(in);
        Password.Load(in);
    }

    template <typename F>
    void ForMembers(int first, int last, F&& f) const
    {
        const auto fields = Config::Fields();
        for (int m = first; m <= last && m <= static_cast<int>(fields.size()); ++m)
            f(fields[static_cast<size_t>(m - 1)]);
    }

    CBaseData& Value(const Field& f) { return Self().*f.member; }

private:
    static constexpr NameWordReceiver kNameWords{0};
    static constexpr NameWordReceiver kPasswordWords{12};

    Config& Self() { return static_cast<Config&>(*this); }
    const Config& Self() const { return static_cast<const Config&>(*this); }
};

} // namespace sonvia
