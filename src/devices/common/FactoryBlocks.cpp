/*
 * Factory blocks come about in two stages here: Bank and Compressor assemble BlockNode trees from
 * parameter rows, and the functions in namespace factory read such nodes and construct model
 * objects from them. The stages are tied together only by strings, so a parameter or sub-block
 * renamed in the rows or builders has to be renamed in the matching reader too. Readers work from
 * the inside out: meters, bands and events are constructed first and then handed to the
 * constructor of the block that holds them. Nothing is kept between calls.
 */
#include "devices/common/FactoryBlocks.h"

#include <array>

namespace sonvia {

std::string Numbered(const char* prefix, int n)
{
    // Appended rather than Numbered("prefix", n): GCC 12 warns wrongly
    // (-Wstringop-overflow) on that concatenation in an optimised build.
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

// Entries are appended in ascending order, which the readers that walk `blocks` without looking at
// names depend on. With `entries` 0 the bank has its own rows and no sub-blocks.
BlockNode Bank(const std::string& name, int page, const CGlobalInfo& head, const CGraphInfo& graph,
               const std::vector<ParamRow>& bankRows, const std::vector<ParamRow>& entryRows,
               const CGlobalInfo& entryHead, const char* entryPrefix, int entries, int stride)
{
    BlockNode bank = MakeBlock(name, page, head, graph, bankRows);
    for (int i = 0; i < entries; ++i) {
        // A fresh copy per entry, so only the display index differs from the bank's own graph
        // settings.
        CGraphInfo g = graph;
        g.index = i;
        // With prefix "b" and stride 8, entry 3 becomes "b3" with register offset 24.
        bank.blocks.push_back(MakeBlock(entryPrefix + std::to_string(i), page, entryHead, g, entryRows, stride * i));
    }
    return bank;
}

// The meter sits inside the compressor node under the fixed name "meter", where Comp and Compbig
// look it up. It shares the compressor's page and graph settings but gets a header of its own
// kind.
BlockNode Compressor(int page, const CGlobalInfo& head, const CGraphInfo& graph, const std::vector<ParamRow>& rows,
                     const std::vector<ParamRow>& meterRows, ParamKind meterKind, int meterReg)
{
    BlockNode comp = MakeBlock("comp", page, head, graph, rows);
    comp.blocks.push_back(MakeBlock("meter", page, Header(meterKind), graph, meterRows, meterReg));
    return comp;
}

namespace factory {

CBaseName Name(const ParamNode& p)
{
    return CBaseName(p.data.VscpInfo, p.data.GlobalInfo, p.text.c_str());
}

CLevel Level(const BlockNode& b)
{
    return CLevel(b.head, b.graph, b.Data("Gain"), b.Data("Level"), b.Data("Mute"), b.Data("Pol"));
}

CRouting Routing(const BlockNode& b)
{
    return CRouting(b.head, b.graph, b.Data("Routing"));
}

// Serves the meters nested in compressors and dynamic bands alike, so the rows of each of them
// need these three parameter names.
CVum Meter(const BlockNode& b)
{
    return CVum(b.head, b.graph, b.Data("Reading"), b.Data("VumParam1"), b.Data("VumParam2"));
}

CComp Comp(const BlockNode& b)
{
    // The arguments are matched by position alone: two swapped names would still compile and put
    // values into the wrong members.
    return CComp(b.head, b.graph, b.Data("Atk"), b.Data("Rel"), b.Data("Ratio"), b.Data("MaxThresh"),
                 b.Data("Thresh"), b.Data("Limiter"), b.Data("ThreshUnit"), Meter(b.Block("meter")));
}

CDelay Delay(const BlockNode& b)
{
    return CDelay(b.head, b.graph, b.Data("Dly"), b.Data("DUnit"), b.Data("Temp"), b.Data("TUnit"), b.Data("Hum"),
                  b.Data("MaxDly"));
}

CStaticEq StaticEq(const BlockNode& b)
{
    std::vector<CParEq> bands;
    // Every sub-block is taken as a band, in stored order and whatever its name, so the node may
    // hold nothing but bands.
    for (const BlockNode& band : b.blocks)
        bands.emplace_back(band.head, band.graph, band.Data("Type"), band.Data("Freq"), band.Data("Band"),
                           band.Data("Gain"), band.Data("Flat"), band.Data("Slope"));
    return CStaticEq(b.head, b.graph, b.Data("BankParam1"), b.Data("BankParam2"), bands);
}

CDynamicEq DynamicEq(const BlockNode& b)
{
    std::vector<CDynEq> bands;
    for (const BlockNode& band : b.blocks)
        bands.emplace_back(band.head, band.graph, band.Data("Type"), band.Data("Freq"), band.Data("Band"),
                           band.Data("Gain"), band.Data("Atk"), band.Data("Rel"), band.Data("Thr"), band.Data("Inv"),
                           band.Data("Side"), band.Data("Byp"), Meter(band.Block("inmeter")),
                           Meter(band.Block("gainmeter")));
    // The band count comes from the sub-blocks found, so it always agrees with the list passed
    // after it.
    return CDynamicEq(b.head, b.graph, static_cast<int>(bands.size()), b.Data("BlockParam1"), b.Data("BlockParam2"),
                      bands);
}

CXover Xover(const BlockNode& b)
{
    std::vector<CXovEq> filters;
    for (const BlockNode& f : b.blocks)
        filters.emplace_back(f.head, f.graph, f.Data("Type"), f.Data("Freq"), f.Data("Byp"));
    return CXover(b.head, b.graph, b.Data("BankParam1"), b.Data("BankParam2"), filters);
}

// Not interchangeable with Comp: here the limiter comes before the ratio, and the key is
// "Threshold" rather than "Thresh".
CCompbig Compbig(const BlockNode& b)
{
    return CCompbig(b.head, b.graph, b.Data("Atk"), b.Data("Rel"), b.Data("Limiter"), b.Data("Ratio"), b.Data("Knee"),
                    b.Data("Threshold"), b.Data("Makeup"), b.Data("Flag8"), Meter(b.Block("meter")));
}

CGeq28 Geq28(const BlockNode& b)
{
    std::vector<CGeqln> bands;
    for (const BlockNode& band : b.blocks)
        bands.emplace_back(band.head, band.graph, band.Data("Type"), band.Data("Freq"), band.Data("Gain"),
                           band.Data("Active"));
    // The count passed is the constant, not `bands.size()`, so the node is expected to hold
    // exactly kBands sub-blocks.
    return CGeq28(b.head, b.graph, CGeq28::kBands, b.Data("Type"), b.Data("Bypass"), b.Data("Flat"), bands);
}

CRta Rta(const BlockNode& b)
{
    // The array has a fixed size and bands are fetched by name, "b0" upwards, so their order
    // within the node does not matter.
    std::array<CRtaln, CRta::kBands> bands;
    for (size_t k = 0; k < bands.size(); ++k) {
        const BlockNode& band = b.Block(Numbered("b", k));
        bands[k] = CRtaln(band.head, band.graph, band.Data("BandIndex"), band.Data("BandLevel"));
    }
    return CRta(b.head, b.graph, b.Data("RtaParam1"), b.Data("MicGain"), b.Data("RtaParam3"), bands);
}

CAse Ase(const BlockNode& b)
{
    std::array<CScene, CAse::kScenes> scenes;
    for (size_t p = 0; p < scenes.size(); ++p) {
        const BlockNode& s = b.Block(Numbered("s", p));
        std::array<CSingleScene, CScene::kEvents> events;
        for (size_t e = 0; e < events.size(); ++e) {
            const BlockNode& ev = s.Block(Numbered("e", e));
            events[e] = CSingleScene(ev.head, ev.graph, ev.Data("Day"), ev.Data("TimeHH"), ev.Data("TimeMM"),
                                     ev.Data("Chan"), ev.Data("Par"), ev.Data("Val"), ev.Data("En"));
            // The constructor is not given the position, so it is stored afterwards. It restarts
            // in each scene: event "e5" of "s2" gets 5, not 37.
            events[e].Index = static_cast<int32_t>(e);
        }
        // The name goes through Param instead of Data because Name needs the whole node, including
        // its text.
        scenes[p] = CScene(s.head, s.graph, Name(s.Param("Name")), s.Data("ProgramIndex"), s.Data("SceneActive"),
                           events);
    }
    return CAse(b.head, b.graph, b.Data("AseActive"), b.Data("AseSceneActive"), b.Data("ClockHour"),
                b.Data("ClockMinute"), b.Data("ClockDay"), b.Data("ClockMonth"), b.Data("ClockYear"), scenes);
}

CMute Mute(const BlockNode& b)
{
    return CMute(b.head, b.graph, b.Data("MuteSelect"), b.Data("Mute1"), b.Data("Mute2"), b.Data("Mute3"),
                 b.Data("Mute4"), b.Data("Mute5"), b.Data("Mute6"), b.Data("Mute7"), b.Data("Mute8"));
}

CGanging Ganging(const BlockNode& b)
{
    return CGanging(b.head, b.graph, b.Data("GangSide"), b.Data("GangActive"), b.Data("GangMask0"),
                    b.Data("GangMask1"), b.Data("GangMask2"), b.Data("GangMask3"), b.Data("GangMask4"),
                    b.Data("GangMask5"), b.Data("GangMask6"), b.Data("GangMask7"));
}

} // namespace factory

} // namespace sonvia
