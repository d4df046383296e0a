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

} // namespace reporttest
