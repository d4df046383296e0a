#include "model/CDelay.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDelay, wxObject);

void CDelay::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Dly << DUnit << Temp << TUnit << Hum << MaxDly;
}

void CDelay::PackWords(uint32_t& word0, uint32_t& word1, uint32_t& word2) const
{
    uint8_t image[kImageBytes];
    sonvia::PutLe32(image, word0);
    sonvia::PutLe32(image + 4, word1);
    sonvia::PutLe32(image + 8, word2);
    PackImage(image);
    word0 = sonvia::GetLe32(image);
    word1 = sonvia::GetLe32(image + 4);
    word2 = sonvia::GetLe32(image + 8);
}

void CDelay::UnpackWords(uint32_t word0, uint32_t word1, uint32_t word2)
{
    uint8_t image[kImageBytes];
    sonvia::PutLe32(image, word0);
    sonvia::PutLe32(image + 4, word1);
    sonvia::PutLe32(image + 8, word2);
    UnpackImage(image);
}
