#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "editor/family/FamilyNotebook.h"
#include "editor/family/FamilyPage.h"

namespace sonvia {

// The amplifier and processor frame colours: red on the amplifier pages and the
// processor's meters page, dark blue on the processor's other pages.
wxColour AmplifierFrameColour(int type);
wxColour ProcessorFrameColour(int type);

// The amplifier and processor page row: no state strip, a vertical top sizer, the base
// Create (the creator sets node and device data, then calls BuildPage) and a timer
// without effect.
constexpr PageRow ChannelPageRow(wxColour (*frameColour)(int), const char* token)
{
    return {false, wxVERTICAL, frameColour, token, PageTimer::None, false};
}

// The notebook of the amplifiers and the processor: no page tables, so no tabs and no
// timer; live data by tab in the Live section, 1, 4 and 5 cleared on close, sibling
// refreshes into slots that stay empty and the empty caption.
extern const NotebookFamily kChannelNotebookFamily;

// One column of a channel page: a bold title over the channel's panel.
struct ColumnRow {
    // Label before the first refresh.
    const char* title;
    // The refresh channel code of the column.
    int channel;
    // The panel's window id; wxID_ANY where the panel takes none.
    int windowId;
    // Border of the column in its row.
    int border;
    // The head row has a 5 x 5 spacer after the title and, with `fromText`, the hidden
    // "From A" text.
    bool headSpacer;
    bool fromText;
    // A 5 x 5 spacer between the head and the panel.
    bool panelSpacer;
    // Width of the 5-high spacer added to the row after the column; 0: none.
    int spacerAfter;
    // The title has its 2-pixel border on the left and right as well as on top.
    bool titleSides = false;
};

// Base of the amplifier and processor pages: rows of titled channel columns, each built
// from a ColumnRow, framed when painted. A page builds nothing without device data of its
// family; refresh codes for channels it has no column of change nothing.
class ColumnPage : public FamilyPage {
public:
    struct Column {
        wxBoxSizer* sizer = nullptr;
        wxStaticText* title = nullptr;
        wxStaticText* fromText = nullptr;
        wxWindow* panel = nullptr;
    };

    // The family frame, built once.
    void BuildPage() override;
    void ResetPageControls() override;
    // The columns whose title is shown, then the boxes.
    std::vector<wxRect> FrameRects() const override;

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    // False until BuildPage made the columns or boxes (no node or device data: never).
    bool IsBuilt() const { return !m_columns.empty() || !m_boxes.empty(); }
    // The framed boxes of a page of boxes, in the order they were added.
    const std::vector<wxBoxSizer*>& GetBoxes() const { return m_boxes; }
    const Column* GetColumn(int index) const;
    // The column of a refresh channel code; -1 when the page has none.
    int ColumnOfChannel(int channel) const;

    template <class Panel>
    Panel* PanelOf(int index) const
    {
        const Column* column = GetColumn(index);
        return column ? dynamic_cast<Panel*>(column->panel) : nullptr;
    }

protected:
    // A horizontal row added to the top sizer (proportion 0, left and top, border 2).
    wxBoxSizer* AddRow();
    // Builds the columns of `rows` into the row sizer `line`; `makePanel` gets the column's
    // index (within the page) and row and returns its panel, or null for none.
    void AddColumns(wxBoxSizer* line, std::span<const ColumnRow> rows,
                    const std::function<wxWindow*(int index, const ColumnRow& row)>& makePanel);
    // A framed box (vertical; proportion 0, expanded, border `boxBorder`) added to `column`,
    // holding `panel` with `panelFlags` and `panelBorder`. Its frame is drawn.
    wxBoxSizer* AddBox(wxBoxSizer& column, wxWindow* panel, int boxBorder, int panelFlags, int panelBorder);
    // Shows or hides the whole column (title, "From A" text, panel).
    void ShowColumn(int index, bool show);
    // Every panel of the page, reloaded by `reload`.
    void ForEachPanel(const std::function<void(int index)>& reload) const;
    // Shows a column's panel from its blocks; a delay control here, other panels by the page.
    virtual void ReloadPanel(int index);
    // Channel 256 reloads every panel and answers true; the channel of a column reloads its
    // panel when the block is one of `blocks`.
    bool ReloadFor(int channel, int block, std::initializer_list<int> blocks);
    void SetTitle(int index, const wxString& label);

private:
    std::vector<Column> m_columns;
    std::vector<wxBoxSizer*> m_boxes;
    std::vector<int> m_channels;

    wxDECLARE_ABSTRACT_CLASS(ColumnPage);
};

} // namespace sonvia

// The Row of a registered channel page class: its frame colour and token.
#define SONVIA_CHANNEL_PAGE_ROW(Name, FrameColour, Token)                                             \
    const sonvia::PageRow& Name::Row() const                                                          \
    {                                                                                                 \
        static constexpr sonvia::PageRow row = sonvia::ChannelPageRow(&FrameColour, Token);          \
        return row;                                                                                   \
    }
