#pragma once

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/FakeMainBase.h"
#include "net/CDeviceNode.h"
#include "net/NetFakes.h"
#include "report/PrintOptions.h"
#include "report/ReportWriter.h"

class CCoreDeviceData;

namespace reporttest {

// The main window as the report printers see it: access options, settings, device types.
class FakeMain : public sonvia::test::FakeMainBase {
public:
    int GetMode() const override { return sonvia::kModeSetup; }
    int GetEditView() const override { return 0; }
    bool IsOnline() const override { return false; }
    int ShowMessage(const wxString&, const wxString&, long) override { return wxOK; }
    // Advanced mode at level 2: the detailed report.
    void SetDetailed(bool detailed)
    {
        options.m_advancedMode = detailed ? 1 : 0;
        options.m_accessLevel = detailed ? 2 : 0;
    }
};

// A network shell whose nodes' printers share these print options.
class ReportShell : public sonvia::test::FakeNetShell {
public:
    PrintOptions* GetPrintOptions() override { return &options; }
    PrintOptions options;
};

// One section or text as a page drew it.
struct Drawn {
    int x = 0;
    int y = 0;
    std::vector<wxString> columns;
    std::vector<wxString> rowLabels;
    // Of the first column; the row-label width; the column-label height.
    int columnWidth = 0;
    int rowLabelWidth = 0;
    int columnLabelHeight = 0;
    // Row-major.
    std::vector<std::vector<wxString>> cells;
};

// What the grid and text hooks saw while alive.
struct PageRecorder {
    PageRecorder();
    ~PageRecorder();
    const Drawn* Find(const wxString& column) const;
    bool HasText(const wxString& text) const;
    void Clear();

    std::vector<Drawn> sections;
    std::vector<wxString> texts;
};

// A registry of loudspeakers on a fake main window, with a writer linked into the options.
struct ReportFixture {
    ReportFixture();
    ~ReportFixture();
    // A loudspeaker with its factory data; real (printable) or a demo device.
    CDeviceNode* AddSpeaker(int type, bool real = true, int nickname = 255);
    // A device of any type with its factory data, in the given data state.
    CDeviceNode* AddDevice(int type, int dataState, int nickname = 255);
    CCoreDeviceData& Data(CDeviceNode* node);
    template <class T>
    static T& DataOf(CDeviceNode* node)
    {
        return dynamic_cast<T&>(*node->GetLiveData());
    }
    // Page `page` (1-based) of the options' report as the writer renders it on the A4 memory page.
    wxImage Render(int page);

    FakeMain main;
    ReportShell shell;
    CDeviceManager registry{shell};
    std::unique_ptr<wxReportWriter> writer;
};

// A white A4 page of 794 x 1123 (3.78 units per mm).
struct MemoryPage {
    MemoryPage();
    wxImage Image();
    wxBitmap bitmap;
    wxMemoryDC dc;
};

bool IsDark(const wxImage& image, int x, int y);
// The lowest row and the rightmost column with a dark pixel inside the rectangle; -1 when none.
int LowestDarkRow(const wxImage& image, const wxRect& area);
int RightmostDarkColumn(const wxImage& image, const wxRect& area);

} // namespace reporttest
