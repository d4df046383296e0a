#pragma once

class CGlobalInfo;
class COptions;
class wxCommandEvent;

namespace sonvia {

class EqResponseGraph;
class OutputLevelCompact;
class StaticEqSection;
class XoverSection;

// The panels of an output page that move together: crossover, compact level, static EQ
// and the graph of their summed response (not owned). Every family's output page uses it.
struct OutEqGroup {
    XoverSection* xover;
    OutputLevelCompact* level;
    StaticEqSection* section;
    EqResponseGraph* graph;

    // Refresh codes by block: level 0, crossover 7 and static EQ 8 reload their panel (a
    // band or filter changed at the device redraws its curve), 256 reloads everything,
    // recomputes every curve and clears the highlights.
    void Update(int node, int channel, int block, int reg) const;
    // The access rule on the static EQ, the crossover and the level; the graph goes with
    // the two sections and is never shown again here.
    void Apply(const COptions& options, const CGlobalInfo& levelFlags) const;
    // A row's notification: "STATICEQ" redraws its band and clears the filter highlights,
    // "XOVER" the other way round.
    void Notify(const wxCommandEvent& event) const;
};

} // namespace sonvia
