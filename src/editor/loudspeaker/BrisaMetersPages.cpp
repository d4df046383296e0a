/*
 * Shows meters in a row of columns: the input, the output ways and, last, the alarm panel.
 * BuildBody makes the columns from the device's channels and makes nothing without an input
 * channel, so the later methods skip null entries. RefreshMeters and ClearMeters then drive the
 * strips. The position of the alarm column depends on the number of ways, so code that walks the
 * columns must not assume a fixed slot for it.
 */
#include "editor/loudspeaker/BrisaMetersPages.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "panels/level/MeterStrips.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(MetersPage, SpeakerPage);

namespace {

constexpr const char* kOutputTitles[MetersPage::kMaxOutputs] = {"Output Low", "Output High"};

} // namespace

int MetersPage::Ways() const
{
    // The cap keeps the columns within their four slots: two ways plus the input and the info
    // column.
    return std::min(Cabinet().outputs, kMaxOutputs);
}

void MetersPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_columns.fill(nullptr);
    m_titles.fill(nullptr);
    m_fromTexts.fill(nullptr);
    m_inputStrip = nullptr;
    m_outputStrips.fill(nullptr);
    m_alarm = nullptr;
}

void MetersPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 2);

    const int ways = Ways();
    // Two ways give four columns with the info column at index 3; one way gives three with it at
    // index 2.
    const int columns = ways + 2;
    for (int column = 0; column < columns; ++column) {
        const bool info = column == columns - 1;
        // The spacer goes before each column but the first, so none trails after the last.
        if (column > 0)
            row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_columns[column] = sizer;
        row->Add(sizer, 0, wxEXPAND, 5);
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(head, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
        // The info test must come before the table lookup: with two ways the info column would
        // read kOutputTitles[2], past its end.
        const char* title = column == 0 ? "Input" : info ? "Device Info" : kOutputTitles[column - 1];
        m_titles[column] = MakeTitle(this, title, wxALIGN_CENTRE);
        m_titles[column]->Wrap(100);
        // The satellite's input title keeps to the top; every other has side borders.
        const long sides = column == 0 && !Cabinet().subwoofer ? 0 : wxLEFT | wxRIGHT;
        head->Add(m_titles[column], 0, wxALIGN_CENTER_VERTICAL | wxTOP | sides, 2);

        wxWindow* strip = nullptr;
        if (info) {
            m_alarm = new BrisaAlarmMeterpanel(this, m_node);
            strip = m_alarm;
        } else {
            // Only channel columns get this text. The info column can have index 3, which
            // m_fromTexts, with three slots, does not hold.
            head->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_fromTexts[column] = MakeTitle(this, "From A", 0);
            m_fromTexts[column]->Hide();
            head->Add(m_fromTexts[column], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
            if (column == 0) {
                m_inputStrip = new BrisaInputMeterpanel(this, &input->Level, &input->Vum, &input->Comp, m_node);
                strip = m_inputStrip;
            } else if (CCoreoutputch* output = Output(column - 1)) {
                m_outputStrips[column - 1] =
                    new BrisaOutputMeterpanel(this, &output->Level, &output->Vum, &output->Comp, m_node);
                strip = m_outputStrips[column - 1];
            }
        }
        // A way without an output channel has no strip, and its column keeps just the heading.
        if (strip)
            sizer->Add(strip, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }
}

BrisaOutputMeterpanel* MetersPage::GetOutputStrip(int way) const
{
    return way >= 0 && way < kMaxOutputs ? m_outputStrips[way] : nullptr;
}

std::vector<wxString> MetersPage::ColumnTitles() const
{
    std::vector<wxString> titles;
    // With one way the fourth slot is null and is passed over; a hidden title is left out as well.
    for (const wxStaticText* title : m_titles)
        if (title && title->IsShown())
            titles.push_back(title->GetLabel());
    return titles;
}

wxStaticText* MetersPage::GetFromText(int column) const
{
    return column >= 0 && column < 3 ? m_fromTexts[column] : nullptr;
}

void MetersPage::RefreshMeters()
{
    // Modified device data holds the strips at their last reading. The alarm panel gets no call
    // from this method.
    if (m_deviceData && m_deviceData->IsModified())
        return;
    if (m_inputStrip)
        m_inputStrip->RefreshMeters();
    for (BrisaOutputMeterpanel* strip : m_outputStrips)
        if (strip)
            strip->RefreshMeters();
}

void MetersPage::ClearMeters()
{
    // Clearing does not depend on the modified state, and it reaches the alarm panel as well as
    // the strips.
    if (m_inputStrip)
        m_inputStrip->ClearMeters();
    for (BrisaOutputMeterpanel* strip : m_outputStrips)
        if (strip)
            strip->ClearMeters();
    if (m_alarm)
        m_alarm->ClearMeters();
}

std::vector<wxRect> MetersPage::FrameRects() const
{
    std::vector<wxRect> rects;
    // The info column is framed like the others, so two ways yield four rectangles.
    for (const wxBoxSizer* column : m_columns)
        if (column)
            rects.push_back(SizerRect(column));
    return rects;
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatMeterspanel, sonvia::MetersPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubMeterspanel, sonvia::MetersPage);
