#pragma once

#include <wx/object.h>

class CGeq28;

// Calculator class of the 28-band graphic EQ, kept for creation by name; it has no curve.
class zwxGraphicGeq28 : public wxObject {
public:
    zwxGraphicGeq28() = default;

    void SetBlock(CGeq28* block) { m_block = block; }
    CGeq28* GetBlock() const { return m_block; }

private:
    CGeq28* m_block = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicGeq28);
};
