#include "devices/common/FactoryBlocks.h"

namespace sonvia {

BlockNode Bank(const std::string& name, int page, const CGlobalInfo& head, const CGraphInfo& graph,
               const std::vector<ParamRow>& bankRows, const std::vector<ParamRow>& entryRows,
               const CGlobalInfo& entryHead, const char* entryPrefix, int entries, int stride)
{
    BlockNode bank = MakeBlock(name, page, head, graph, bankRows);
    for (int i = 0; i < entries; ++i) {
        CGraphInfo g = graph;
        g.index = i;
        bank.blocks.push_back(MakeBlock(entryPrefix + std::to_string(i), page, entryHead, g, entryRows, stride * i));
    }
    return bank;
}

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

CVum Meter(const BlockNode& b)
{
    return CVum(b.head, b.graph, b.Data("Reading"), b.Data("VumParam1"), b.Data("VumParam2"));
}

CComp Comp(const BlockNode& b)
{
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

} // namespace factory

} // namespace sonvia
