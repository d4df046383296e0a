// Name fields take only what the names' 8-bit code page draws: a control character or a
// character without a code-page form, typed, pasted or set, does not reach the name.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "GuiKit.h"
#include "util/CodePage.h"
#include "widgets/NameField.h"

namespace {

wxString U(std::initializer_list<wxUint32> codes)
{
    wxString s;
    for (wxUint32 c : codes)
        s.append(1, wxUniChar(c));
    return s;
}

struct Case {
    wxString entered;
    wxString taken;
};

const Case kCases[] = {
    {"\aAB", "AB"},
    {"A\tB\nC\rD", "ABCD"},
    {U({'A', 0x7F, 0x81, 0x9D, 'B'}), "AB"},
    {U({0x20AC, 'u', 'r', 'o', 0x2122}), U({0x20AC, 'u', 'r', 'o', 0x2122})},
    {U({0x0141, 0x4E2D, 0xE007, 'x'}), "x"},
    {U({0xE9, 0xFF, 0xA0, '?', ' '}), U({0xE9, 0xFF, 0xA0, '?', ' '})},
    {"Stage left", "Stage left"},
};

TEST(NameField, TakesOnlyPrintableCodePageCharacters)
{
    for (const Case& c : kCases)
        EXPECT_EQ(sonvia::NameFieldText(c.entered), c.taken) << c.entered.utf8_string();
    for (wxUint32 b = 0; b < 256; ++b) {
        const wxUniChar ch = sonvia::FromCp1252(static_cast<uint8_t>(b));
        const bool drawn = b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xA0 && ch.GetValue() < 0xA0);
        EXPECT_EQ(sonvia::IsCp1252Printable(ch), drawn) << b;
    }
}

// Text set or pasted into the field loses what it cannot take; the field stays changed,
// so that leaving it still takes the name.
TEST(NameField, SetAndPastedTextIsFiltered)
{
    testkit::TestFrame frame;
    auto* field = new wxTextCtrl(frame.panel, wxID_ANY);
    field->SetMaxLength(12);
    field->SetValidator(sonvia::NameFieldValidator());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.entered.utf8_string());
        field->SetValue(c.entered);
        EXPECT_EQ(field->GetValue(), c.taken);
        field->ChangeValue("12");
        field->SetInsertionPoint(1);
        field->WriteText(c.entered);
        EXPECT_EQ(field->GetValue(), "1" + c.taken + "2");
        EXPECT_TRUE(field->IsModified());
    }
}

} // namespace
