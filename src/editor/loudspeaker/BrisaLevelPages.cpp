/*
 * Puts one level and limiter strip per channel side by side, followed by a column of delay
 * controls, and routes refreshes to them. BuildBody makes nothing without an input channel;
 * UpdatePage, the meter methods and FrameRects therefore skip null entries. UpdatePage turns a
 * channel and block code into one strip or delay, and ApplyAccessLevel walks the same channels to
 * apply their blocks' access. Columns, titles and delays use index 0 for the input and way + 1 for
 * an output, whereas m_outputStrips is indexed by the way itself.
 */
#include "editor/loudspeaker/BrisaLevelPages.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "panels/device/DelayPanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

// Gives the class run-time type information without creation by name; only the concrete pages at
// the end can be created that way.
wxIMPLEMENT_ABSTRACT_CLASS(LevelPage, SpeakerPage);

namespace {

constexpr const char* kColumnTitles[3] = {"Input", "Output Low", "Output High"};
constexpr const char* kDelayTitles[3] = {"Input Delay", "Output Low Delay", "Output High Delay"};

} // namespace

int LevelPage::Ways() const
{
    // The cap keeps indexes derived from the number of ways inside the arrays: with 2 ways,
    // columns and delays run from 0 to 2 and output strips from 0 to 1.
    return std::min(Cabinet().outputs, kMaxOutputs);
}

void LevelPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    // The other methods take a non-null entry as a live control, so no old pointer may remain if
    // the next build makes fewer controls or none.
    m_mainRow = nullptr;
    m_columns.fill(nullptr);
    m_titles.fill(nullptr);
    m_fromTexts.fill(nullptr);
    m_inputStrip = nullptr;
    m_outputStrips.fill(nullptr);
    m_delayColumn = nullptr;
    m_delayBoxes.fill(nullptr);
    m_delayTitles.fill(nullptr);
    m_delays.fill(nullptr);
}

void LevelPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    m_mainRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(m_mainRow, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);

    const int ways = Ways();
    for (int column = 0; column <= ways; ++column) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_columns[column] = sizer;
        // With no side flag the 5 adds no border; the spacers between the columns make the gaps.
        m_mainRow->Add(sizer, 0, wxEXPAND, 5);
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(head, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
        m_titles[column] = MakeTitle(this, kColumnTitles[column], wxALIGN_CENTRE);
        m_titles[column]->Wrap(100);
        head->Add(m_titles[column], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
        head->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_fromTexts[column] = MakeTitle(this, "From A", 0);
        // The text starts hidden and this class does not show it; GetFromText hands it out.
        m_fromTexts[column]->Hide();
        head->Add(m_fromTexts[column], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);

        // Stays null for a way that has no output channel; its column then holds only the heading.
        wxWindow* strip = nullptr;
        if (column == 0) {
            m_inputStrip = new BrisaInputLimiterpanel(this, &input->Level, &input->Vum, &input->Comp, m_node);
            strip = m_inputStrip;
        } else if (CCoreoutputch* output = Output(column - 1)) {
            m_outputStrips[column - 1] =
                new BrisaOutputLimiterpanel(this, &output->Level, &output->Vum, &output->Comp, m_node);
            strip = m_outputStrips[column - 1];
        }
        if (strip)
            sizer->Add(strip, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        // A spacer 5 wide with a border of 5 takes up 15 across, and only 5 without the border.
        // With two ways the gaps are 15 after the input, 5 after the low output and 15 before the
        // delays, which sets the two outputs close together.
        const bool lowOnSatellite = column == 1 && ways == 2;
        m_mainRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, lowOnSatellite ? 0 : 5);
    }

    m_delayColumn = new wxBoxSizer(wxVERTICAL);
    m_mainRow->Add(m_delayColumn, 0, 0, 5);
    for (int index = 0; index <= ways; ++index) {
        CDelay* block = nullptr;
        if (index == 0)
            block = &input->Delay;
        else if (CCoreoutputch* output = Output(index - 1))
            block = &output->Delay;
        auto* box = new wxBoxSizer(wxVERTICAL);
        m_delayBoxes[index] = box;
        m_delayColumn->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2);
        m_delayTitles[index] = MakeTitle(this, kDelayTitles[index], wxALIGN_CENTRE);
        box->Add(m_delayTitles[index], 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
        m_delays[index] = new BrisaDelayCtrlpanel(this, block, m_node);
        box->Add(m_delays[index], 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    }
}

BrisaOutputLimiterpanel* LevelPage::GetOutputStrip(int way) const
{
    // An index out of range gives null, and so does a strip that was not built.
    return way >= 0 && way < kMaxOutputs ? m_outputStrips[way] : nullptr;
}

BrisaDelayCtrlpanel* LevelPage::GetDelay(int index) const
{
    return index >= 0 && index < 3 ? m_delays[index] : nullptr;
}

wxStaticText* LevelPage::GetDelayTitle(int index) const
{
    return index >= 0 && index < 3 ? m_delayTitles[index] : nullptr;
}

wxStaticText* LevelPage::GetFromText(int column) const
{
    return column >= 0 && column < 3 ? m_fromTexts[column] : nullptr;
}

void LevelPage::UpdatePage(int node, int channel, int block, int reg)
{
    if (!IsForMe(node))
        return;
    const int ways = Ways();
    // Channel 256 reaches every strip and delay whatever the block, with the codes passed on
    // unchanged.
    if (channel == 256) {
        if (m_inputStrip)
            m_inputStrip->UpdateFromDevice(node, channel, block, reg);
        for (int way = 0; way < ways; ++way)
            if (m_outputStrips[way])
                m_outputStrips[way]->UpdateFromDevice(node, channel, block, reg);
        for (int index = 0; index <= ways; ++index)
            if (m_delays[index])
                m_delays[index]->UpdateFromDevice(node, channel, block, reg);
        return;
    }
    // Channel 1 the input, 17 and up the output ways; block 0 level, 6 limiter, 2 delay.
    int index = -1;
    // With two ways, channel 18 gives index 2, hence m_outputStrips[1] and m_delays[2]. With one
    // way, 18 fails the range test, index stays -1 and the refresh is ignored.
    if (channel == 1)
        index = 0;
    else if (channel >= 17 && channel < 17 + ways)
        index = channel - 16;
    if (index < 0)
        return;
    if (block == 0 || block == 6) {
        if (index == 0 && m_inputStrip)
            m_inputStrip->UpdateFromDevice(node, channel, block, reg);
        else if (index > 0 && m_outputStrips[index - 1])
            m_outputStrips[index - 1]->UpdateFromDevice(node, channel, block, reg);
    } else if (block == 2 && m_delays[index]) {
        m_delays[index]->UpdateFromDevice(node, channel, block, reg);
    }
}

void LevelPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    const int ways = Ways();
    // The satellite page decides each strip by its level block; the subwoofer page then
    // lets the compressor block decide.
    const bool byCompressor = Cabinet().subwoofer;
    ApplySection(options, input->Level.GlobalInfo, {m_inputStrip}, {});
    if (byCompressor)
        ApplySection(options, input->Comp.GlobalInfo, {m_inputStrip}, {});
    for (int way = 0; way < ways; ++way) {
        CCoreoutputch* output = Output(way);
        if (!output)
            continue;
        ApplySection(options, output->Level.GlobalInfo, {m_outputStrips[way]}, {});
        if (byCompressor)
            ApplySection(options, output->Comp.GlobalInfo, {m_outputStrips[way]}, {});
    }
    for (int index = 0; index <= ways; ++index) {
        const CDelay* block = index == 0 ? &input->Delay : (Output(index - 1) ? &Output(index - 1)->Delay : nullptr);
        if (block)
            ApplySection(options, block->GlobalInfo, {m_delays[index]}, {m_delayTitles[index]});
    }
    ApplyLock(options, lockType);
    Layout();
}

void LevelPage::RefreshMeters()
{
    // The meters keep their last reading while the device data counts as modified; without device
    // data they are refreshed all the same.
    if (m_deviceData && m_deviceData->IsModified())
        return;
    if (m_inputStrip)
        m_inputStrip->RefreshMeters();
    for (BrisaOutputLimiterpanel* strip : m_outputStrips)
        if (strip)
            strip->RefreshMeters();
}

void LevelPage::ClearMeters()
{
    // The input strip's level meter only: its limiter reduction meter keeps its last
    // reading.
    if (m_inputStrip) {
        if (zwxInVumBar16* meter = m_inputStrip->GetInputMeter()) {
            meter->ClearValue();
            // Passing false repaints the meter without erasing its background first, which limits
            // flicker.
            meter->Refresh(false);
        }
    }
    for (BrisaOutputLimiterpanel* strip : m_outputStrips)
        if (strip)
            strip->ClearMeters();
}

std::vector<wxRect> LevelPage::FrameRects() const
{
    std::vector<wxRect> rects;
    // Unused columns are null and give no frame: with the delay column, one way yields three
    // rectangles and two ways yield four.
    for (const wxBoxSizer* column : m_columns)
        if (column)
            rects.push_back(SizerRect(column));
    if (m_delayColumn)
        rects.push_back(SizerRect(m_delayColumn));
    return rects;
}

} // namespace sonvia

// Naming LevelPage as the base lets wxWidgets' class tests, such as IsKindOf, recognise both pages
// as level pages.
wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLevelpanel, sonvia::LevelPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLevelpanel, sonvia::LevelPage);
