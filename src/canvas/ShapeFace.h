#pragma once
// The live face of a device shape: the type, the group button, the channel buttons or a
// text field, and the ID label. One design for the four families; each family class only
// names its table.
#include <array>
#include <memory>

#include <wx/panel.h>
#include <wx/timer.h>

#include "devices/DeviceFamilies.h"

class CBaseData;
class CDeviceNode;
class wxFlexGridSizer;

namespace sonvia {

class FaceButton;
class FaceData;
class FaceLabel;

enum class FaceFamily { Amplifier, Processor, Loudspeaker1, Loudspeaker2 };

struct FaceButtonSpec {
    const char* label;
    int id;
    const char* name;
    // Label in the Signal view; null: the creation label.
    const char* signalLabel;
    // The channel: input or output, from 0; k its place in the face's channel order.
    bool input;
    int channel;
    int k;
    // Control-flag bits that colour it green and orange in the Signal view; -1 none.
    int greenBit;
    int orangeBit;
};

struct FaceTraits {
    FaceFamily family;
    int panelId;
    const char* windowName;
    int groupId;
    const char* groupName;
    // Buttons in row order: one row of `perRow` or two.
    int rows;
    int perRow;
    // The gap sits after this many buttons of a row; 0: none.
    int gapAfter;
    std::array<FaceButtonSpec, 8> buttons;
    wxSize buttonSize;
    wxSize nameSize;
    bool nameBorder;
    // Protection bits that turn the ID label red while connected; -1 unused.
    std::array<int, 2> protectionBits;

    // Family rules.
    bool hasFind;           // the first button is "F" in the Find view
    bool findHighlights;    // "F" turns blue for the find time (else it only sends)
    bool relayoutAlways;    // lays out on every refresh
    bool dataStateRelayout; // a change of the node's data state lays out again
    int muteMinLockType;    // a mute click needs at least this lock type
    bool leftUpShifted;     // the controls' button releases reach the canvas shifted
    bool bootSkipsOverload;
    bool typeLabelKeys;     // the type label passes typed characters on
};

// One family's face row, defined in FaceLayouts.cpp.
template <class Family>
struct FaceRows;

template <>
struct FaceRows<family::Ruvo> {
    static const FaceTraits face;
};

template <>
struct FaceRows<family::Lm> {
    static const FaceTraits face;
};

template <>
struct FaceRows<family::Mizo> {
    static const FaceTraits face;
};

template <>
struct FaceRows<family::Brisa> {
    static const FaceTraits face;
};

template <class Family>
concept CompleteFaceRows = requires { FaceRows<Family>::face; };
static_assert(CompleteFaceRows<family::Brisa> && CompleteFaceRows<family::Mizo> && CompleteFaceRows<family::Ruvo> &&
                  CompleteFaceRows<family::Lm>,
              "every face family has its row");

class ShapeFace : public wxPanel {
public:
    static constexpr int kFindMilliseconds = 5000;
    static const wxColour kGrey;

    ~ShapeFace() override;

    void RefreshFace();
    void RelayoutFace();
    void SetHighlight(bool on);
    void SetGroup(int group);
    void UpdateGroupButton();

    // The node is gone (the registry let go of it before the diagram); the face stays blank.
    void DetachNode();
    CDeviceNode* GetNode() const { return m_node; }
    const FaceTraits& GetTraits() const { return *m_traits; }

    // What tests and the shape read.
    FaceLabel* GetTypeLabel() const { return m_typeLabel; }
    FaceButton* GetGroupButton() const { return m_groupButton; }
    FaceLabel* GetNameLabel() const { return m_nameLabel1; }
    FaceLabel* GetIdLabel() const { return m_idLabel; }
    // In row order, as the family table lists them.
    FaceButton* GetButton(int index) const;
    FaceButton* GetButtonByLabel(const wxString& label) const;
    bool IsFindRunning() const { return m_findTimer.IsRunning(); }

protected:
    ShapeFace(const FaceTraits& traits);
    ShapeFace(const FaceTraits& traits, wxWindow* parent, CDeviceNode* node, const wxPoint& pos);
    bool Create(wxWindow* parent, const wxPoint& pos);

private:
    void Init();
    void CreateControls();
    void ForwardEvents();
    void ShowFindLayout();
    void ShowInfo(const wxString& what);
    void ShowSignalLayout();
    void ShowSignalState();
    void UpdateIdLabel();
    void OnButton(wxCommandEvent& event);
    void OnGroupButton();
    void StartFind();
    void OnFindTimer(wxTimerEvent& event);
    void SetMuteValue(int k);

    void TakeKeyboard(wxMouseEvent& event);
    void ForwardMouseShifted(wxMouseEvent& event);
    void ForwardEvent(wxEvent& event);
    void ForwardEventSkipped(wxEvent& event);

    bool IsSignalView() const;
    bool IsFindView() const;
    bool Allowed(const CBaseData* param) const;
    int LockType() const;
    FaceData* Data();
    CBaseData* MuteOf(const FaceButtonSpec& spec);
    void Send(const CBaseData& param, bool propagate);
    void FillGrids(bool signalRows);

    const FaceTraits* m_traits = nullptr;

    FaceLabel* m_typeLabel = nullptr;
    FaceButton* m_groupButton = nullptr;
    wxFlexGridSizer* m_grid1 = nullptr;
    FaceLabel* m_nameLabel1 = nullptr;
    wxFlexGridSizer* m_grid2 = nullptr;
    FaceLabel* m_nameLabel2 = nullptr;
    std::array<FaceButton*, 8> m_buttons{};
    FaceLabel* m_idLabel = nullptr;
    CDeviceNode* m_node = nullptr;
    int m_typeCode = 0;
    wxTimer m_findTimer;
    int m_cachedDataState = 2;
    int m_cachedMode = 0;
    int m_cachedView = 0;

    std::unique_ptr<FaceData> m_data;
    const void* m_dataOf = nullptr;
    // The layout the sizers hold now: a refresh that keeps it only updates texts and colours.
    enum class Shown { None, Find, Info, Signal };
    Shown m_shown = Shown::None;

    wxDECLARE_ABSTRACT_CLASS(ShapeFace);
};

} // namespace sonvia

// The four faces, created by name.
class RuvoShapePanel : public sonvia::ShapeFace {
public:
    RuvoShapePanel();
    RuvoShapePanel(wxWindow* parent, CDeviceNode* node, const wxPoint& pos);
    wxDECLARE_DYNAMIC_CLASS(RuvoShapePanel);
};

class MizoShapePanel : public sonvia::ShapeFace {
public:
    MizoShapePanel();
    MizoShapePanel(wxWindow* parent, CDeviceNode* node, const wxPoint& pos);
    wxDECLARE_DYNAMIC_CLASS(MizoShapePanel);
};

class LmShapePanel : public sonvia::ShapeFace {
public:
    LmShapePanel();
    LmShapePanel(wxWindow* parent, CDeviceNode* node, const wxPoint& pos);
    wxDECLARE_DYNAMIC_CLASS(LmShapePanel);
};

class BrisaShapePanel : public sonvia::ShapeFace {
public:
    BrisaShapePanel();
    BrisaShapePanel(wxWindow* parent, CDeviceNode* node, const wxPoint& pos);
    wxDECLARE_DYNAMIC_CLASS(BrisaShapePanel);
};
