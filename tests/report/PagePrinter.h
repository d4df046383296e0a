#pragma once

#include "report/ReportKit.h"

namespace reporttest {

// Draws one page of a node's report onto a memory page and keeps what it drew.
struct PagePrinter {
    explicit PagePrinter(CDeviceNode* node_) : node(node_) {}
    const PageRecorder& Print(int page);
    // The first column label of each section, in drawing order.
    std::vector<wxString> Titles() const;
    // The first section with this column label, failing the test when there is none.
    const Drawn& Section(const wxString& column) const;
    CDeviceNode* node;
    PageRecorder rec;
    MemoryPage memory;
};

// The cell text of a value that does not apply.
inline const wxString kDash = " ------ ";

// The node's report printer as its family's class.
template <class Printer>
Printer& PrinterOf(CDeviceNode* node)
{
    return dynamic_cast<Printer&>(*node->GetReportPrinter());
}

// A device of a processor or amplifier family with unnamed channels and a preset of kind 0,
// at the given access level.
template <class FamilyData>
struct FamilyFixture : ReportFixture {
    FamilyFixture(int type, int dataState, int nickname, int accessLevel)
        : node(AddDevice(type, dataState, nickname)), data(DataOf<FamilyData>(node)), page(node)
    {
        main.options.m_accessLevel = accessLevel;
        data.PresetKind.value = 0;
        for (auto& in : data.Inputs)
            in.Name.SetName("");
        for (auto& out : data.Outputs)
            out.Name.SetName("");
    }
    CDeviceNode* node;
    FamilyData& data;
    PagePrinter page;
};

// A row of a page-order table: device type, part, includeGraph and the first section of
// each page.
struct PageOrderCase {
    int type;
    int part;
    int graph;
    std::vector<wxString> pages;
};

// The count and, page by page, the first section drawn; past the count and before the
// first page nothing is drawn.
void ExpectPageOrder(const PageOrderCase& c, ReportFixture& f, PagePrinter& page);

} // namespace reporttest
