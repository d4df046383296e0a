/*
 * Checks the C source text that ExportSource writes for a device: a frame with the name, the
 * preset placeholders, the input and output lists and the power protection. Devices come from the
 * enabled rows of the type registry, are loaded with factory defaults and exported into a string.
 * Channel and power protection texts are taken from those parts' own ExportSource, so a change
 * there does not fail the frame test. The name is checked by hand-written cases and by compiling
 * it with the system's C compiler.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/object.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/core/CCoreDeviceData.h"

namespace {

// Runs the writer on a text stream over a string and returns what it wrote. The inner scope
// flushes and destroys the text stream before the string is read, and the fixed Unix line end
// keeps the expected texts the same on every platform.
template <typename F>
wxString Text(F&& write)
{
    wxStringOutputStream s;
    {
        wxTextOutputStream t(s, wxEOL_UNIX);
        write(t);
        t.Flush();
    }
    return s.GetString();
}

wxString Export(const CCoreDeviceData& d, const wxString& name)
{
    return Text([&](wxTextOutputStream& t) { d.ExportSource(t, name); });
}

std::unique_ptr<CCoreDeviceData> FactoryDevice(const DeviceTypeEntry& row)
{
    std::unique_ptr<wxObject> obj(wxClassInfo::FindClass(row.dataClassName)->CreateObject());
    std::unique_ptr<CCoreDeviceData> d(dynamic_cast<CCoreDeviceData*>(obj.get()));
    // Both pointers hold the same object here; obj has to let go of it, or it would be deleted
    // twice.
    if (d)
        obj.release();
    d->LoadFactoryDefaults(row.code, true, 0);
    return d;
}

// The text up to the channels: name comment, packed name, the two preset placeholders.
const char* const kDemoHead = "\t{//Demo        \n"
                              "\t\t((unsigned)'D'|((unsigned)'e'<<8)|((unsigned)'m'<<16)|((unsigned)'o'<<24)),\n"
                              "\t\t((unsigned)' '|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24)),\n"
                              "\t\t((unsigned)' '|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24))\n"
                              "\t\t},\n"
                              "\t\tPRESET_NOTMODIFIED,\n"
                              "\t\tFULLEDIT_LEVEL,\n";

} // namespace

// Every enabled loudspeaker type: the frame around its channels' and power protection's
// own texts.
TEST(CoreSourceExport, FactoryDeviceOfEveryEnabledType)
{
    // Counted so that a registry without enabled rows fails instead of passing with nothing
    // compared.
    int exported = 0;
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (!row.enabled)
            continue;
        SCOPED_TRACE(row.code);
        auto d = FactoryDevice(row);
        ASSERT_NE(d, nullptr);
        ++exported;

        // The export below gets the name with a space on both sides; the head expects it trimmed,
        // then padded to 12 characters.
        wxString expected = kDemoHead;
        expected += "\t\t{\n";
        for (int i = 0; i < d->InputCount; ++i) {
            expected += wxString::Format("\t\t\t{//input%d\n", i);
            expected += Text([&](wxTextOutputStream& t) { d->Inputs[i].ExportSource(t); });
            expected += "\t\t\t},\n";
        }
        expected += "\t\t},\n\t\t{\n";
        for (int i = 0; i < d->OutputCount; ++i) {
            expected += wxString::Format("\t\t\t{//output%d\n", i);
            expected += Text([&](wxTextOutputStream& t) { d->Outputs[i].ExportSource(t); });
            expected += "\t\t\t},\n";
        }
        if (d->OutputCount == 1)
            expected += "\t\t\tOUTCHDEFAULT,\n";
        expected += "\t\t},\n"
                    "\t\t{//(ReductThresh,Reduction,MaxCntr,Byp) PWR prot\n"
                    "\t\t\t";
        expected += Text([&](wxTextOutputStream& t) { d->PwrProtect.ExportSource(t); });
        expected += "\n\t\t}\n\t},\n";

        const CCoreDeviceData before(*d);
        EXPECT_EQ(Export(*d, " Demo "), expected);
        EXPECT_EQ(Export(*d, "Demo"), Export(before, "Demo"));  // the device is not changed
        EXPECT_EQ(d->Outputs[0].Level.Level.value, before.Outputs[0].Level.Level.value);
    }
    EXPECT_GT(exported, 0);
}

// One type written out: a one-input, two-output loudspeaker has no OUTCHDEFAULT line, a
// one-output one has it in the second output's place.
TEST(CoreSourceExport, OutputPlaceholderOnlyForOneOutput)
{
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (!row.enabled)
            continue;
        auto d = FactoryDevice(row);
        const wxString text = Export(*d, "x");
        EXPECT_EQ(text.Contains("\t\t\tOUTCHDEFAULT,\n"), d->OutputCount == 1) << row.code;
        EXPECT_EQ(text.Contains("{//input1\n"), d->InputCount == 2) << row.code;
        EXPECT_EQ(text.Contains("{//output1\n"), d->OutputCount == 2) << row.code;

        // Setting the count by hand covers the one-output layout even if the registry has no such
        // type, and shows that the text follows OutputCount: the placeholder comes after the first
        // output's closing brace and before the end of the list.
        d->OutputCount = 1;
        EXPECT_TRUE(Export(*d, "x").Contains("\t\t\t},\n\t\t\tOUTCHDEFAULT,\n\t\t},\n")) << row.code;
    }
}

TEST(CoreSourceExport, NameIsPaddedCutAndEscaped)
{
    // The comment line keeps a longer name whole and unescaped, while the packed words stop at 12
    // characters and escape the apostrophe, the backslash, the tab and the non-ASCII characters.
    // The euro sign becomes \x80, its Windows-1252 code. The \x20 entries of the first case are
    // plain spaces at run time, as the compiler has already resolved them.
    const struct {
        wxString name;
        const char* comment;
        const char* packed;  // the 12 character literals' insides, one after another
    } cases[] = {
        {"AB", "AB          ", "A|B|\x20|\x20|\x20|\x20|\x20|\x20|\x20|\x20|\x20|\x20"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN", "A|B|C|D|E|F|G|H|I|J|K|L"},
        {"  mid  ", "mid         ", "m|i|d| | | | | | | | | "},
        {"it's a\\b", "it's a\\b    ", "i|t|\\'|s| |a|\\\\|b| | | | "},
        {wxString::FromUTF8("Caf\xC3\xA9\t\xE2\x82\xAC"), nullptr, "C|a|f|\\xE9|\\x09|\\x80| | | | | | "},
    };
    for (const auto& c : cases) {
        const wxString text = Export(CCoreDeviceData(), c.name);
        const wxArrayString lines = wxSplit(text, '\n', 0);
        ASSERT_GE(lines.size(), 5u);
        if (c.comment) {
            EXPECT_EQ(lines[0], wxString("\t{//") + c.comment) << c.name;
        }

        // The 0 turns off wxSplit's escape character, a backslash by default. With it on, the
        // separator after the escaped backslash would be taken as text and that case would give 11
        // parts.
        const wxArrayString chars = wxSplit(wxString::FromUTF8(c.packed), '|', 0);
        ASSERT_EQ(chars.size(), 12u);
        for (int l = 0; l < 3; ++l) {
            const wxString& a = chars[4 * l];
            const wxString& b = chars[4 * l + 1];
            const wxString& cc = chars[4 * l + 2];
            const wxString& d = chars[4 * l + 3];
            EXPECT_EQ(lines[1 + l], "\t\t((unsigned)'" + a + "'|((unsigned)'" + b + "'<<8)|((unsigned)'" + cc +
                                        "'<<16)|((unsigned)'" + d + (l == 2 ? "'<<24))" : "'<<24)),"))
                << c.name;
        }
    }
}

// The name part is C that the system compiler takes, apostrophe and backslash included,
// and packs the characters first in the low byte.
TEST(CoreSourceExport, NameWithApostropheCompiles)
{
    if (std::system("cc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no C compiler";
    const wxString text = Export(CCoreDeviceData(), "O'Neil\\1");
    // The first such line closes the name block. The text before it has the opening brace, so
    // adding a closing one makes a complete initialiser.
    const size_t end = text.find("\t\t},\n");
    ASSERT_NE(end, wxString::npos);
    // The characters O, apostrophe, N and e are 0x4F, 0x27, 0x4E and 0x65, which make 0x654E274F.
    // Exit status 0 means that all three words match.
    const wxString source = "static const unsigned name[3] = " + text.Left(end) + "\t\t};\n"
                            "int main(void)\n"
                            "{\n"
                            "    return name[0] == 0x654E274Fu && name[1] == 0x315C6C69u && name[2] == 0x20202020u\n"
                            "        ? 0 : 1;\n"
                            "}\n";
    const wxString base = wxFileName(wxFileName::GetTempDir(), wxString::Format("sonvia-%lu-name", wxGetProcessId()))
                              .GetFullPath();
    {
        // The scope closes the file before the compiler opens it.
        wxFFile f(base + ".c", "wb");
        ASSERT_TRUE(f.IsOpened());
        f.Write(source);
    }
    // The program runs only when the compilation succeeds, so a 0 stands for both. C99 is needed
    // for the // comment behind the brace.
    const std::string cmd = "cc -std=c99 -Wall -Werror -o '" + base.ToStdString() + "' '" + base.ToStdString() +
                            ".c' && '" + base.ToStdString() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << source;
    wxRemoveFile(base + ".c");
    wxRemoveFile(base);
}
