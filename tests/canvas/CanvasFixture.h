/*
 * Lets a test click on real shapes and read back what the program would have shown or sent.
 * CanvasFixture builds a registry on CanvasShell, which hands out the canvas as shape service and
 * FakeMainWindow as command target. Adding a node therefore runs from the registry through the
 * shell to the canvas, and a click in a face ends as a record in main.rec or shell.rec. SetUp
 * connects these objects through plain pointers, so nodes belong after it, and TearDown takes them
 * apart in a fixed order.
 */
#pragma once
// A main window of fakes around a real canvas: mode, view, options and settings as a test
// sets them, an editor and message boxes that record, and device writes that record; the
// node registry creates its shapes on the canvas.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "GuiKit.h"
#include "NetFakes.h"
#include "app/FakeMainBase.h"
#include "net/DeviceCommands.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/FaceControls.h"
#include "canvas/ShapeFace.h"
#include "canvas/kit/DiagramManager.h"

namespace canvastest {

// The state is held in public fields that tests write directly. Selecting a device or array and
// opening the editor both change a field and leave a record; closing the editor leaves none.
class FakeMainWindow : public sonvia::test::FakeMainBase, public sonvia::DeviceCommands {
public:
    CDeviceManager* GetDeviceManager() override { return devices; }
    CArrayManager* GetArrayManager() override { return arrays; }

    int GetMode() const override { return mode; }
    int GetEditView() const override { return view; }
    bool IsOnline() const override { return true; }

    bool IsEditorOpen() const override { return editorOpen; }
    CDeviceNode* GetEditedNode() const override { return edited; }
    CArrayShape* GetEditedArray() const override { return editedArray; }
    void SelectDevice(CDeviceNode* node) override
    {
        edited = node;
        // A cleared selection is recorded as -1, since there is no node to take a nickname from.
        rec.Add("SelectDevice", wxString(), {node ? node->GetNickname() : -1});
    }
    void SelectArray(CArrayShape* array) override
    {
        editedArray = array;
        rec.Add("SelectArray");
    }
    void OpenEditor() override
    {
        editorOpen = true;
        rec.Add("OpenEditor");
    }
    void CloseEditor() override { editorOpen = false; }

    void logMsg(const wxString& text, uint8_t, uint8_t) override { rec.Add("Log", text); }
    int ShowMessage(const wxString& text, const wxString& caption, long style) override
    {
        // Answers at once with wxOK, so no modal box stops the test. Caption and text are joined
        // by "|" for easy comparison.
        rec.Add("Message", caption + "|" + text, {static_cast<int>(style)});
        return wxOK;
    }

    void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool propagate) override
    {
        // Tests compare this list in its order: nickname, page, register, value, byte count, then
        // propagate as 1 or 0.
        rec.Add("SendParameter", wxString(), {nickname, page, reg, value, bytes, propagate ? 1 : 0});
    }
    void SendCommand6(int nickname) override { rec.Add("SendCommand6", wxString(), {nickname}); }

    int mode = sonvia::kModeSetup;
    int view = 0;
    bool editorOpen = false;
    CDeviceNode* edited = nullptr;
    CArrayShape* editedArray = nullptr;
    CDeviceManager* devices = nullptr;
    CArrayManager* arrays = nullptr;
    bool withCommands = true;
    sonvia::test::Recorder rec;
};

// The network's view of the main window, with the real canvas as its shape service.
class CanvasShell : public sonvia::test::FakeNetShell {
public:
    // Without a canvas, as before SetUp or during the end of TearDown, the base's shape service
    // answers.
    sonvia::ShapeServices& GetShapes() override { return canvas ? *canvas : FakeNetShell::GetShapes(); }
    sonvia::DeviceCommands& GetDeviceCommands() override
    {
        // Clearing withCommands sends device commands to the base shell instead, where they land
        // in shell.rec.
        return main && main->withCommands ? *main : FakeNetShell::GetDeviceCommands();
    }
    sonvia::ShapeServices* canvas = nullptr;
    FakeMainWindow* main = nullptr;
};

struct CanvasFixture : ::testing::Test {
    explicit CanvasFixture(const wxSize& size = wxSize(900, 600)) : frameSize(size) {}

    void SetUp() override
    {
        frame = std::make_unique<testkit::TestFrame>(frameSize);
        // The frame is the canvas's parent window and destroys it, so the fixture keeps only a
        // plain pointer.
        canvas = new DesktopShapeCanvas(manager.get(), frame->frame, main);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->panel->Hide();
        sizer->Add(canvas, 1, wxEXPAND);
        frame->frame->SetSizer(sizer);
        frame->frame->Layout();
        shell.canvas = canvas;
        shell.main = &main;
        shell.mainWindow = &main;
        main.devices = &registry;
        testkit::Settle();
    }
    void TearDown() override
    {
        // Nodes first, as the main window lets go of them: their shapes are released.
        registry.ReleaseShapes();
        registry.RemoveAllNodes();
        // Cleared before the frame destroys the canvas, so the shell cannot hand out a dangling
        // pointer. The manager goes last because the canvas was built on it.
        shell.canvas = nullptr;
        frame.reset();
        manager.reset();
    }

    CDeviceNode* Add(int type) { return registry.AddNode(type); }
    CSonviaShape* ShapeOf(CDeviceNode* node) { return DesktopShapeCanvas::ShapeOf(node->GetShape()); }
    sonvia::ShapeFace* FaceOf(CDeviceNode* node) { return ShapeOf(node)->GetFace(); }
    wxRealPoint Position(CDeviceNode* node) { return ShapeOf(node)->GetAbsolutePosition(); }
    // Sets the fields only; a face shows the new view after RefreshFace or RelayoutFace.
    void SetView(int mode, int view)
    {
        main.mode = mode;
        main.view = view;
    }
    // The labels of the shown channel buttons, in row order.
    static std::vector<std::string> ShownButtons(sonvia::ShapeFace* face)
    {
        std::vector<std::string> shown;
        // A null button marks the end of the row, while a hidden one is merely skipped.
        for (int i = 0; face->GetButton(i); ++i)
            if (face->GetButton(i)->IsShown())
                shown.push_back(face->GetButton(i)->GetLabel().ToStdString());
        return shown;
    }

    wxSize frameSize;
    FakeMainWindow main;
    CanvasShell shell;
    // Built on the shell, so it must be declared after it and is destroyed before it.
    CDeviceManager registry{shell};
    std::unique_ptr<wxSFDiagramManager> manager = std::make_unique<wxSFDiagramManager>();
    std::unique_ptr<testkit::TestFrame> frame;
    DesktopShapeCanvas* canvas = nullptr;
};

} // namespace canvastest
