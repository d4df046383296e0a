#include <wx/txtstrm.h>

#include "devices/core/CCoreDeviceData.h"
#include "util/CodePage.h"

namespace {

constexpr size_t kNameChars = 12;

// One character as the inside of a C character literal: the quote and the backslash
// escaped, anything outside printable ASCII as its code-page byte in hex.
wxString CharLiteral(wxUniChar ch)
{
    if (ch == '\'' || ch == '\\')
        return wxString('\\') + ch;
    if (ch.IsAscii() && ch >= 0x20 && ch < 0x7F)
        return wxString(ch);
    return wxString::Format("\\x%02X", sonvia::ToCp1252(ch));
}

// Four characters packed into an unsigned, the first in the low byte.
void PackedLine(wxTextOutputStream& out, const wxString& chars, bool last)
{
    out << "\t\t";
    out << "((unsigned)'" << CharLiteral(chars[0]) << "'|";
    out << "((unsigned)'" << CharLiteral(chars[1]) << "'<<8)|";
    out << "((unsigned)'" << CharLiteral(chars[2]) << "'<<16)|";
    out << "((unsigned)'" << CharLiteral(chars[3]) << (last ? "'<<24))" : "'<<24)),") << "\n";
}

} // namespace

void CCoreDeviceData::ExportSource(wxTextOutputStream& out, const wxString& name) const
{
    // The factory-table text has LF line ends whatever the stream's own mode.
    const wxEOL mode = out.GetMode();
    out.SetMode(wxEOL_UNIX);

    wxString padded = name;
    padded.Trim(true).Trim(false);
    if (padded.length() < kNameChars)
        padded.append(kNameChars - padded.length(), ' ');

    out << "\t" << "{" << "//" << padded << "\n";
    for (size_t i = 0; i < kNameChars; i += 4)
        PackedLine(out, padded.Mid(i, 4), i + 4 == kNameChars);
    out << "\t\t" << "}," << "\n";
    out << "\t\t" << "PRESET_NOTMODIFIED," << "\n";
    out << "\t\t" << "FULLEDIT_LEVEL," << "\n";

    out << "\t\t" << "{" << "\n";
    for (int i = 0; i < UsedInputs(); ++i) {
        out << "\t\t\t" << "{//input" << wxString::Format("%d", i) << "\n";
        Inputs[i].ExportSource(out);
        out << "\t\t\t" << "}," << "\n";
    }
    out << "\t\t" << "}," << "\n";

    out << "\t\t" << "{" << "\n";
    for (int i = 0; i < UsedOutputs(); ++i) {
        out << "\t\t\t" << "{//output" << wxString::Format("%d", i) << "\n";
        Outputs[i].ExportSource(out);
        out << "\t\t\t" << "}," << "\n";
    }
    if (UsedOutputs() == 1)
        out << "\t\t\t" << "OUTCHDEFAULT," << "\n";
    out << "\t\t" << "}," << "\n";

    out << "\t\t" << "{//(ReductThresh,Reduction,MaxCntr,Byp) PWR prot" << "\n";
    out << "\t\t\t";
    PwrProtect.ExportSource(out);
    out << "\n";
    out << "\t\t" << "}" << "\n";
    out << "\t" << "}," << "\n";
    out.SetMode(mode);
}
