#pragma once

#include "editor/family/FamilyNotebook.h"
#include "editor/family/FamilyPage.h"

class ArrayInfopanel;
class ArrayLevelpanel;
class ArrayPropertiespanel;
class ArrayStaticEqpanel;
class CArrayDeviceData;

// The array's editor: one page for the mode, from the array page table. It reads nothing
// from a device and switches no live data; configuration notifications of its pages go
// on to the editor pane, which re-captions itself.
class CArrayEditorNotebook : public sonvia::FamilyNotebook {
public:
    CArrayEditorNotebook();

    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override;
    wxString GetPageClassName(int type, int section, int slot, int level, int advanced) const override;
    wxString GetPageTitle(int type, int section, int slot) const override;
    // "Array name: " and the name.
    wxString GetCaption() override;
    sonvia::MainWindow* GetMainWindow() const override;

private:
    void OnPanelMessage(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CArrayEditorNotebook);
    wxDECLARE_EVENT_TABLE();
};

namespace sonvia {

// What the three array pages share: created on the array shape (none: no window), the
// array colour framing their panels, no timer work, the refresh on code 256 only.
class ArrayPage : public FamilyPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ResetPageControls() override;
    void OnTimer(wxTimerEvent&) override {}

    CArrayDeviceData* GetArrayData() const { return m_arrayData; }
    // The array has no node: the main window is its shape's.
    MainWindow* GetMainWindow() const override;

protected:
    bool TakePageData() override;
    // The refresh of everything.
    virtual void RefreshAll() = 0;
    // "CONFIG" repaints the frame; the text goes on to the notebook with "ARRAY_SETUP".
    void PassConfig(wxCommandEvent& event);
    std::vector<wxRect> FrameRects() const override;

    CArrayDeviceData* m_arrayData = nullptr;
    // The framed sizers.
    std::vector<wxSizer*> m_framed;

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_ABSTRACT_CLASS(ArrayPage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia

// SETUP mode: the array's name and colour.
class ArraySetuppanel : public sonvia::ArrayPage {
public:
    const sonvia::PageRow& Row() const override;
    ArrayPropertiespanel* GetProperties() const { return m_properties; }

protected:
    void BuildBody() override;
    void RefreshAll() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    ArrayPropertiespanel* m_properties = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArraySetuppanel);
};

// EDIT mode: the array's level and static EQ; their changes go to the members.
class ArrayMainpanel : public sonvia::ArrayPage {
public:
    const sonvia::PageRow& Row() const override;
    ArrayLevelpanel* GetLevel() const { return m_level; }
    ArrayStaticEqpanel* GetStaticEq() const { return m_staticEq; }

protected:
    void BuildBody() override;
    void RefreshAll() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    ArrayLevelpanel* m_level = nullptr;
    ArrayStaticEqpanel* m_staticEq = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArrayMainpanel);
};

// LIVE mode: the name and a hint; the array has no live data of its own.
class ArrayLivepanel : public sonvia::ArrayPage {
public:
    const sonvia::PageRow& Row() const override;
    ArrayInfopanel* GetInfo() const { return m_info; }

protected:
    void BuildBody() override;
    void RefreshAll() override;
    void HandlePanelNotify(wxCommandEvent&) override {}

private:
    ArrayInfopanel* m_info = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArrayLivepanel);
};
