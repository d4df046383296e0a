#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "canvas/kit/ShapeBase.h"

class CArrayShape;
class DesktopShapeCanvas;
struct ParameterMessage;
class wxSFDiagramManager;
class wxXmlNode;

// The main window's one object for the workspace's arrays as a whole: finds them by name,
// moves device shapes into them, removes them with their members and writes and reads
// their part of a snapshot. Main thread only.
class CArrayManager : public wxObject {
public:
    static constexpr int kVersion = 1010;
    static constexpr int kMagic = 0x020ECC22;

    CArrayManager() = default;
    CArrayManager(const CArrayManager&) = delete;
    CArrayManager& operator=(const CArrayManager&) = delete;

    void Init(wxSFDiagramManager* diagramManager, DesktopShapeCanvas* canvas);

    // Every array shape of the diagram, at any depth, breadth first.
    ShapeList GetArrays() const;
    // The first array of that exact name, breadth first; none for an empty name.
    CArrayShape* FindArrayByName(const wxString& name) const;
    // Moves the device shapes of the list into the array (onto the workspace without one)
    // and re-arranges it; other shapes stay where they are. An array that grows over other
    // shapes moves with its members to the first free place.
    void AssignToArray(const ShapeList& shapes, CArrayShape* array);
    // One change of the array editor to every member loudspeaker, in member order: each
    // applies it to its input 1, refreshes its open editor and writes it to its device,
    // without group link. Members locked (lock type 0 or 1), in boot mode or marked by a
    // snapshot's type mismatch are left out.
    void ApplyToMembers(CArrayShape* array, const ParameterMessage& message);
    // Removes the array's member devices, then the array; false for any other shape.
    bool RemoveArray(wxSFShapeBase* shape);
    void RemoveArrays(const ShapeList& shapes);

    // "ArratListQZ" under the snapshot root; each array's folder gets a plain name no other
    // array of the snapshot has. False at the first array that cannot be written.
    bool SaveArrays(wxXmlNode* root, const wxString& folder);
    // Re-creates the arrays of "ArratListQZ"; false, after a box, when an array data file is
    // missing, unreadable or named outside its folder.
    bool LoadArrays(const wxXmlNode* root, const wxString& folder);

    // The array that blinks for the editor; the main window reads and writes it.
    CArrayShape* m_blinkingArray = nullptr;

private:
    wxSFDiagramManager* m_diagramManager = nullptr;
    DesktopShapeCanvas* m_canvas = nullptr;
    int m_version = kVersion;
    int m_magic = kMagic;

    wxDECLARE_DYNAMIC_CLASS(CArrayManager);
};
