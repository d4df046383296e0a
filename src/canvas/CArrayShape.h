#pragma once
// The array shape: a titled rectangle holding loudspeaker shapes stacked under its title
// bar. It embeds the array's data, refuses overlaps, blinks while edited and writes and
// reads its part of a snapshot with its own data file.
#include <memory>

#include "widgets/SharedTimer.h"

#include "canvas/kit/RectShape.h"
#include "devices/array/CArrayDeviceData.h"

class CArrayShape;
class CDeviceManager;
class wxXmlNode;

namespace sonvia {
class MainWindow;
}

class ArrayShapeBlinkTimer : public sonvia::SharedTimer {
public:
    explicit ArrayShapeBlinkTimer(CArrayShape* array) : m_array(array) {}
    void Notify() override;

private:
    CArrayShape* m_array;
};

class CArrayShape : public wxSFRectShape {
public:
    static constexpr long kStyle = 0x39FF;
    static constexpr int kTitleHeight = 36;
    static constexpr int kBlinkMilliseconds = 500;

    CArrayShape();
    ~CArrayShape() override;

    wxString GetName() const { return m_data.m_name; }
    void SetName(const wxString& name) { m_data.m_name = name; }
    void SetColour(const wxColour& colour);
    wxColour GetContrastColour() const;
    void SetBlink(bool on);
    bool IsBlinking() const { return m_blinking; }
    int GetBlinkPhase() const { return m_blinkPhase; }
    void BlinkTick();
    // Members stacked under the title from the left side; as wide as the widest member.
    void ArrangeChildren();
    // Removes the node of every member; their shapes go with them.
    void DeleteDevices();
    // True when the array shares a pixel with a shape that is neither it nor a member.
    bool Overlaps() const;

    // The "ArrayQZ" element under `parent` and the array's folder `dirName` in `folder`
    // (a plain name the caller keeps unique; empty: one made from the array's name).
    bool SaveSnapshot(wxXmlNode* parent, const wxString& folder, const wxString& dirName = wxString());
    // Reads the element; `folder` is the array's own folder.
    bool LoadSnapshot(const wxXmlNode* element, const wxString& folder);

    void SetMainWindow(sonvia::MainWindow* mainFrame) { m_mainFrame = mainFrame; }
    sonvia::MainWindow* GetMainWindow() const { return m_mainFrame; }

    void OnBeginDrag(const wxPoint& pos) override;
    void OnEndDrag(const wxPoint& pos) override;
    void OnBeginHandle(wxSFShapeHandle& handle) override;
    void OnHandle(wxSFShapeHandle& handle) override;
    void OnChildDropped(const wxRealPoint& pos, wxSFShapeBase* child) override;

    wxRealPoint m_dragStart;
    wxRealPoint m_sizeBeforeResize{270, 36};
    CArrayDeviceData m_data;

protected:
    void DrawNormal(wxDC& dc) override;
    void DrawHover(wxDC& dc) override;
    void DrawHighlighted(wxDC& dc) override;

private:
    void DrawTitle(wxDC& dc, const wxPen& outline, const wxColour& text);
    void ShowMessage(const wxString& text, const wxString& caption, long style) const;
    CDeviceManager* DeviceManager() const;

    sonvia::MainWindow* m_mainFrame = nullptr;
    bool m_blinking = false;
    std::unique_ptr<ArrayShapeBlinkTimer> m_blinkTimer;
    int m_blinkPhase = 0;

    wxDECLARE_DYNAMIC_CLASS(CArrayShape);
};
