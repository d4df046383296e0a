#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "AmpFixtures.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/processor/LmFactorySets.h"
#include "model/BlockIo.h"

namespace sonvia::test {

// A register write: channel, block, register, then the value bytes.
inline RegisterMessage LmMsg(uint8_t channel, uint8_t block, uint8_t reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0,
                             uint8_t b7 = 0)
{
    const uint8_t d[8] = {5, channel, block, reg, b4, b5, b6, b7};
    return RegisterMessage::From(d);
}

// The factory set of a type at an access level, as a device node would load it.
inline CLmDeviceData LmFactory(int type, int level = 0)
{
    CLmDeviceData d;
    d.LoadFactoryDefaults(type, false, level);
    return d;
}

// Every parameter of a device with a path, in member order: the configuration, the
// preset's status and kind, both inputs, all six outputs, the utility block and the three
// gangings. f(path, parameter).
template <typename F>
void ForEachLmParam(CLmDeviceData& d, F&& f)
{
    auto block = [&f](const std::string& path, auto& b) {
        int k = 0;
        b.ForEachParam([&](CBaseData& p) { f(path + "#" + std::to_string(k++), p); });
    };
    for (int n = 0; n < CLmconfig::kParamCount; ++n)
        f("cfg.P" + std::to_string(n), d.Config.Param(n));
    f("dev.PresetStatus", d.PresetStatus);
    f("dev.PresetKind", d.PresetKind);
    for (int i = 0; i < CLmDeviceData::kMaxInputs; ++i) {
        CLminputch& in = d.Inputs[i];
        const std::string c = "in" + std::to_string(i + 1) + ".";
        block(c + "level", in.Level);
        block(c + "routing", in.Routing);
        block(c + "meter", in.Vum);
        block(c + "comp", in.Comp);
        block(c + "geq", in.Geq);
        block(c + "seq", in.StaticEq);
        block(c + "deq", in.DynamicEq);
        block(c + "delay", in.Delay);
    }
    for (int j = 0; j < CLmDeviceData::kMaxOutputs; ++j) {
        CLmoutputch& out = d.Outputs[j];
        const std::string c = "out" + std::to_string(j + 1) + ".";
        block(c + "routing", out.Routing);
        block(c + "delay", out.Delay);
        block(c + "xover", out.Xover);
        block(c + "seq", out.StaticEq);
        block(c + "level", out.Level);
        block(c + "meter", out.Vum);
        block(c + "comp", out.Comp);
    }
    block("util.rta", d.Utility.Rta);
    block("util.ase", d.Utility.Ase);
    block("util.mute1", d.Utility.Mute[0]);
    block("util.mute2", d.Utility.Mute[1]);
    block("util.ingang", d.Utility.InGang);
    block("util.outgang", d.Utility.OutGang);
    block("ingang", d.InGang);
    block("outgang", d.OutGang);
    block("gang3", d.OutGangCopy);
}

// Every text of a device: configuration name and password, preset name, channel names,
// scene-program names.
inline std::vector<std::string> LmTexts(const CLmDeviceData& d)
{
    auto text = [](const uint8_t (&cells)[kNameLength]) { return std::string(cells, cells + kNameLength); };
    std::vector<std::string> t = {text(d.Config.Name.text), text(d.Config.Password.text), text(d.PresetName.text)};
    for (const CLminputch& in : d.Inputs)
        t.push_back(text(in.Name.text));
    for (const CLmoutputch& out : d.Outputs)
        t.push_back(text(out.Name.text));
    for (const CScene& s : d.Utility.Ase.Scenes)
        t.push_back(text(s.Name.text));
    return t;
}

// One parameter as a comparable row: path, address, limits and flags, value.
using ParamRowKey = std::tuple<std::string, int, int, int, int, int, int, int, int, int, int, int>;

inline std::vector<ParamRowKey> LmFingerprint(const CLmDeviceData& device)
{
    std::vector<ParamRowKey> rows;
    ForEachLmParam(const_cast<CLmDeviceData&>(device), [&](const std::string& path, const CBaseData& p) {
        const CGlobalInfo& g = p.GlobalInfo;
        rows.emplace_back(path, p.VscpInfo.page, p.VscpInfo.reg, p.VscpInfo.size, g.modified, g.visible, g.editable,
                          g.kind, g.max, g.min, g.reserved, p.value);
    });
    return rows;
}

// Paths whose rows differ.
inline std::vector<std::string> DifferingPaths(const CLmDeviceData& a, const CLmDeviceData& b)
{
    const auto ra = LmFingerprint(a);
    const auto rb = LmFingerprint(b);
    std::vector<std::string> paths;
    for (size_t i = 0; i < ra.size() && i < rb.size(); ++i)
        if (ra[i] != rb[i])
            paths.push_back(std::get<0>(ra[i]));
    return paths;
}

// Bytes a Save-like call writes (into a vector: large streams stay fast).
template <typename F>
std::vector<uint8_t> Streamed(F&& write)
{
    VectorOutputStream out;
    write(out);
    return std::move(out.bytes);
}

} // namespace sonvia::test
