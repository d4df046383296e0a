/*
 * Creates the scrolled window in two steps, default constructor then Create, with scroll units of
 * 10 pixels both ways.
 */
#include "app/EditorPane.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditorPane, wxScrolledWindow);

bool EditorPane::Create(wxWindow* parent)
{
    if (!wxScrolledWindow::Create(parent, kId, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"))
        return false;
    SetScrollRate(10, 10);
    return true;
}

bool EditorPane::ShowDevice(sonvia::MainWindow&)
{
    return false;
}

void EditorPane::CloseEditor() {}
