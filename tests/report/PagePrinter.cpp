#include "report/PagePrinter.h"

#include <gtest/gtest.h>

#include "net/NetServices.h"

namespace reporttest {

const PageRecorder& PagePrinter::Print(int page)
{
    rec.Clear();
    dynamic_cast<sonvia::NodeReport&>(*node->GetReportPrinter()).PrintPage(memory.dc, page);
    return rec;
}

std::vector<wxString> PagePrinter::Titles() const
{
    std::vector<wxString> titles;
    for (const Drawn& d : rec.sections)
        titles.push_back(d.columns.empty() ? wxString() : d.columns[0]);
    return titles;
}

const Drawn& PagePrinter::Section(const wxString& column) const
{
    static const Drawn none;
    const Drawn* d = rec.Find(column);
    EXPECT_NE(d, nullptr) << column;
    return d ? *d : none;
}

} // namespace reporttest
