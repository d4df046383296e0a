/*
 * Shows a node's state as a coloured strip with a vertical word. RefreshState derives colour and
 * word from the node and touches the button only when one of them differs, so calling it again and
 * again does not repaint an unchanged strip. Create builds the controls and fills them once, so
 * the node has to be set beforehand.
 */
#include "panels/device/BrisaNodeStatepanel.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/Colours.h"
#include "appstate/MainWindow.h"
#include "panels/common/EditorColours.h"
#include "net/CDeviceNode.h"
#include "panels/common/ColourButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaNodeStatepanel, wxPanel);

namespace {

constexpr int kStaticTextId = 5105;

} // namespace

bool BrisaNodeStatepanel::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void BrisaNodeStatepanel::CreateControls()
{
    if (sonvia::MainWindow* main = sonvia::MainWindowOf(m_node))
        sonvia::ApplyEditorColours(*this, main->GetViewState().GetSettings());
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_stateCaption = new wxStaticText(this, kStaticTextId, wxGetTranslation("STATE"), wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_CENTRE | wxBORDER_NONE);
    m_stateCaption->Hide();
    m_stateCaption->Disable();
    column->Add(m_stateCaption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_stateButton = new sonvia::ColourButton(this, wxID_ANY, wxGetTranslation("O\nN\nL\nI\nN\nE"), wxSize(20, 200),
                                             sonvia::ColourButton::kPush, "button");
    // The online look until the first refresh; without a node it stays.
    m_stateButton->SetBackgroundColour(wxColour(0, 255, 0));
    // The state stays readable on a locked device's disabled page.
    m_stateButton->SetShowOnly(true);
    column->Add(m_stateButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    RefreshState();
}

wxString BrisaNodeStatepanel::StateWord(const CDeviceNode& node)
{
    // Demo and virtual are tested first, so they win over whatever the connection state says.
    if (node.GetDataState() == CDeviceNode::kDemo)
        return "D\nE\nM\nO";
    if (node.GetDataState() == CDeviceNode::kVirtual)
        return "V\nI\nR\nT\nU\nA\nL";
    if (node.GetState() == DEVNODE_COM_ACTIVE)
        return "O\nN\nL\nI\nN\nE";
    if (node.GetState() == DEVNODE_COM_NOTACTIVE)
        return "O\nF\nF\nL\nI\nN\nE";
    // Any other connection state reads as an update.
    return "U\nP\nD\nA\nT\nE";
}

void BrisaNodeStatepanel::RefreshState()
{
    if (!m_node || !m_stateButton)
        return;
    // The colour also depends on boot-loader mode and corrupted data, which the word ignores, so
    // it can change while the word stays the same; both are compared below.
    const wxColour colour = GetNodeStateColour(
        {m_node->GetDataState(), m_node->IsBootLoader(), m_node->GetState(), m_node->IsCorrupted()});
    const wxString word = StateWord(*m_node);
    if (m_stateButton->GetBackgroundColour() == colour && m_stateButton->GetLabel() == word)
        return;
    m_stateButton->SetBackgroundColour(colour);
    m_stateButton->SetLabel(word);
    Refresh(true);
}
