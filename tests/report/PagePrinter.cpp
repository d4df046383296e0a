/*
 * Prints single report pages into memory and checks what was drawn. Print empties the recorder
 * before it draws, so Titles and Section answer for the latest page, and ExpectPageOrder walks a
 * table row through Print and Titles.
 */
#include "report/PagePrinter.h"

#include <gtest/gtest.h>

#include "net/NetServices.h"

namespace reporttest {

const PageRecorder& PagePrinter::Print(int page)
{
    // The result refers to rec itself, so the next Print overwrites it.
    rec.Clear();
    dynamic_cast<sonvia::NodeReport&>(*node->GetReportPrinter()).PrintPage(memory.dc, page);
    return rec;
}

std::vector<wxString> PagePrinter::Titles() const
{
    std::vector<wxString> titles;
    // A section without columns still gives an empty title, which keeps the indexes in step with
    // rec.sections.
    for (const Drawn& d : rec.sections)
        titles.push_back(d.columns.empty() ? wxString() : d.columns[0]);
    return titles;
}

const Drawn& PagePrinter::Section(const wxString& column) const
{
    // Static, so the returned reference stays valid after a failed search.
    static const Drawn none;
    const Drawn* d = rec.Find(column);
    EXPECT_NE(d, nullptr) << column;
    return d ? *d : none;
}

void ExpectPageOrder(const PageOrderCase& c, ReportFixture& f, PagePrinter& page)
{
    SCOPED_TRACE(testing::Message() << "type " << c.type << " part " << c.part << " graph " << c.graph);
    f.shell.options.part = c.part;
    f.shell.options.includeGraph = c.graph;
    const int count = static_cast<int>(c.pages.size());
    EXPECT_EQ(dynamic_cast<sonvia::NodeReport&>(*page.node->GetReportPrinter()).GetPageCount(), count);
    for (int index = 0; index < count; ++index) {
        page.Print(index);
        ASSERT_FALSE(page.rec.sections.empty()) << index;
        EXPECT_EQ(page.Titles().front(), c.pages[static_cast<size_t>(index)]) << index;
    }
    // Indexes start at 0, so count is the first one past the end.
    EXPECT_TRUE(page.Print(count).texts.empty());
    EXPECT_TRUE(page.Print(-1).texts.empty());
}

} // namespace reporttest
