/*
 * Lays out titled channel columns and framed boxes, then finds them again when a refresh code
 * arrives. AddColumns fills two parallel lists, the columns and their channel codes, so a code
 * leads to an index and the index to the panel to reload. The lists hold plain pointers to windows
 * and sizers that the page and its sizers own. They also decide whether the page counts as built
 * and which rectangles are framed. The constant tables at the top configure a notebook without
 * page tables.
 */
#include "editor/family/ColumnPage.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/MainWindow.h"
#include "panels/device/DelayPanel.h"

namespace sonvia {

wxColour AmplifierFrameColour(int)
{
    return wxColour(250, 0, 0);
}

wxColour ProcessorFrameColour(int)
{
    return wxColour(0, 0, 180);
}

namespace {

// In kModeLive, tab 0 switches register 5 and tab 1 register 1; -1 marks an unused place that
// SwitchLive skips.
constexpr LiveTabRow kChannelLiveTabs[] = {
    {kModeLive, 0, TypeRule::Any, {5, -1}, false},
    {kModeLive, 1, TypeRule::Any, {1, -1}, false},
};

constexpr int kChannelStopRegisters[] = {1, 4, 5};

// Slot 0 follows output levels 1 and 2, slots 5 and 6 the output levels and crossovers.
// No notebook of these families fills a slot, so they reach nothing today.
constexpr SiblingRow kChannelSiblings[] = {
    {"PAGE_LEVEL", "OUTLEVEL", SiblingAction::RefreshSlot, 5, 256, 0, TypeRule::Any},
    {"PAGE_LEVEL", "OUTLEVEL", SiblingAction::RefreshSlot, 6, 256, 0, TypeRule::Any},
    {"PAGE_LEVEL", "XOVER", SiblingAction::RefreshSlot, 5, 256, 256, TypeRule::Any},
    {"PAGE_LEVEL", "XOVER", SiblingAction::RefreshSlot, 6, 256, 256, TypeRule::Any},
    {"PAGE_OUTEQ", "OUTLEVEL", SiblingAction::RefreshSlot, 0, 17, 0, TypeRule::Any},
    {"PAGE_OUTEQ", "OUTLEVEL", SiblingAction::RefreshSlot, 0, 18, 0, TypeRule::Any},
};

} // namespace

const NotebookFamily kChannelNotebookFamily{nullptr,          kChannelLiveTabs, kChannelStopRegisters,
                                            kChannelSiblings, CaptionRule::None, 0};

wxIMPLEMENT_ABSTRACT_CLASS(ColumnPage, FamilyPage);

void ColumnPage::BuildPage()
{
    // Built once: a second build would add every column again.
    if (IsBuilt())
        return;
    FamilyPage::BuildPage();
}

void ColumnPage::ResetPageControls()
{
    FamilyPage::ResetPageControls();
    // Emptying the lists makes IsBuilt false again, so a later BuildPage is let through; clearing
    // them deletes no window or sizer.
    m_columns.clear();
    m_channels.clear();
    m_boxes.clear();
}

const ColumnPage::Column* ColumnPage::GetColumn(int index) const
{
    // The pointer goes into the vector, so it holds only until the next column is added or the
    // lists are cleared.
    return index >= 0 && index < ColumnCount() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

int ColumnPage::ColumnOfChannel(int channel) const
{
    for (size_t index = 0; index < m_channels.size(); ++index)
        if (m_channels[index] == channel)
            return static_cast<int>(index);
    return -1;
}

wxBoxSizer* ColumnPage::AddRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxLEFT | wxTOP, 2);
    return row;
}

void ColumnPage::AddColumns(wxBoxSizer* line, std::span<const ColumnRow> rows,
                            const std::function<wxWindow*(int index, const ColumnRow& row)>& makePanel)
{
    for (const ColumnRow& row : rows) {
        Column column;
        column.sizer = new wxBoxSizer(wxVERTICAL);
        line->Add(column.sizer, 0, wxEXPAND, row.border);
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        column.sizer->Add(head, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 0);
        column.title = MakeTitle(this, row.title, wxALIGN_CENTRE);
        column.title->Wrap(100);
        head->Add(column.title, 0, wxALIGN_CENTER_VERTICAL | wxTOP | (row.titleSides ? wxLEFT | wxRIGHT : 0), 2);
        if (row.headSpacer)
            head->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        if (row.fromText) {
            column.fromText = MakeTitle(this, "From A", 0);
            column.fromText->Hide();
            head->Add(column.fromText, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
        }
        if (row.panelSpacer)
            column.sizer->Add(5, 5, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
        // The index is the place the column will take, counted over all AddColumns calls: with
        // four columns present the next panel gets 4. Inside makePanel, GetColumn of that index
        // still gives null.
        column.panel = makePanel(ColumnCount(), row);
        if (column.panel)
            column.sizer->Add(column.panel, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        if (row.spacerAfter > 0)
            line->Add(row.spacerAfter, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Both lists must grow together, because ColumnOfChannel returns a position in one that is
        // used in the other.
        m_columns.push_back(column);
        m_channels.push_back(row.channel);
    }
}

wxBoxSizer* ColumnPage::AddBox(wxBoxSizer& column, wxWindow* panel, int boxBorder, int panelFlags, int panelBorder)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    column.Add(box, 0, wxEXPAND | wxALL, boxBorder);
    box->Add(panel, 0, panelFlags, panelBorder);
    m_boxes.push_back(box);
    return box;
}

void ColumnPage::ShowColumn(int index, bool show)
{
    // The "From A" text stays hidden either way.
    if (const Column* column = GetColumn(index)) {
        if (column->title)
            column->title->Show(show);
        if (column->panel)
            column->panel->Show(show);
    }
}

void ColumnPage::ForEachPanel(const std::function<void(int index)>& reload) const
{
    for (int index = 0; index < ColumnCount(); ++index)
        if (m_columns[static_cast<size_t>(index)].panel)
            reload(index);
}

void ColumnPage::ReloadPanel(int index)
{
    // A panel of another class fails the cast and is left alone, so a page with such panels has to
    // override this to reload them.
    if (auto* delay = PanelOf<DelayPanel>(index))
        delay->UpdateFromDevice(256, 256, 256, 256);
}

bool ColumnPage::ReloadFor(int channel, int block, std::initializer_list<int> blocks)
{
    if (channel == 256) {
        ForEachPanel([this](int index) { ReloadPanel(index); });
        return true;
    }
    const int index = ColumnOfChannel(channel);
    // The index test must come first, since GetColumn gives null for -1. A block of 256 is no
    // wildcard here unless the caller lists it, and reloading a single panel still answers false.
    if (index >= 0 && std::find(blocks.begin(), blocks.end(), block) != blocks.end() && GetColumn(index)->panel)
        ReloadPanel(index);
    return false;
}

void ColumnPage::SetTitle(int index, const wxString& label)
{
    if (const Column* column = GetColumn(index); column && column->title)
        column->title->SetLabel(label);
}

std::vector<wxRect> ColumnPage::FrameRects() const
{
    std::vector<wxRect> rects;
    // A column hidden by ShowColumn loses its frame through its title, while boxes are framed
    // regardless.
    for (const Column& column : m_columns)
        if (column.title && column.title->IsShown())
            rects.push_back(SizerRect(column.sizer));
    for (const wxBoxSizer* box : m_boxes)
        rects.push_back(SizerRect(box));
    return rects;
}

} // namespace sonvia
