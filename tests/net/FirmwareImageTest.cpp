// The firmware update's image buffer and description file, without windows.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "net/FirmwareImage.h"

using sonvia::FirmwareImage;

namespace {

// Each image has 0x80000 (524288) bytes of the buffer to itself; image 2 begins at this index.
constexpr uint32_t kHalf = 0x80000;

// A file in the temporary folder, removed with the object.
struct TempFile {
    // CreateTempFileName already creates the file, and "wb" reopens it for the content. The local
    // wxFFile closes at the end of the constructor, so the bytes are on file before a test reads
    // the path.
    explicit TempFile(const std::vector<uint8_t>& bytes) : path(wxFileName::CreateTempFileName("fwr"))
    {
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    // Goes by the string's length, so NUL bytes inside a UTF-16 text are written too.
    explicit TempFile(const std::string& text) : TempFile(std::vector<uint8_t>(text.begin(), text.end())) {}
    ~TempFile() { wxRemoveFile(path); }
    wxString path;
};

std::vector<uint8_t> Filled(size_t size, uint8_t value) { return std::vector<uint8_t>(size, value); }

// Bit i of the result takes bit 7 - i of the byte.
const sonvia::FirmwareBitOrder kReversed{7, 6, 5, 4, 3, 2, 1, 0};

} // namespace

TEST(FirmwareImage, PaddedSizesAndHalfLimits)
{
    // Offset 4 stands for image 2, whose four length bytes count towards the size: 4 + 508 fills
    // one block of 512, 4 + 509 needs a second, and an empty image still takes one. For the same
    // reason its limit is 524284 bytes, four less than for image 1.
    const struct {
        int offset;
        size_t length;
        bool loads;
        int32_t size;
    } cases[] = {
        {0, 1000, true, 1024},   {0, 512, true, 512},     {0, 0, true, 0},
        {4, 508, true, 512},     {4, 509, true, 1024},    {4, 0, true, 512},
        {0, 524288, true, 524288}, {4, 524284, true, 524288},
        {0, 524289, false, 0},   {4, 524285, false, 0},
    };
    for (const auto& c : cases) {
        FirmwareImage image;
        // Starts at -1 so that the empty image's expected 0 must really have been written.
        int32_t size = -1;
        EXPECT_EQ(image.LoadImage(c.offset, Filled(c.length, 0x5A), size), c.loads) << c.offset << " " << c.length;
        if (c.loads) {
            EXPECT_EQ(size, c.size) << c.offset << " " << c.length;
        }
    }
}

TEST(FirmwareImage, TooLargeImageWritesNothing)
{
    FirmwareImage image;
    int32_t size1 = 0;
    int32_t size2 = 0;
    ASSERT_TRUE(image.LoadImage(0, Filled(700, 0x11), size1));
    ASSERT_TRUE(image.LoadImage(4, Filled(9, 0x22), size2));
    // A copy, because Bytes() is a view of the live buffer and would compare equal to itself.
    const std::vector<uint8_t> before(image.Bytes().begin(), image.Bytes().end());
    // No load can yield 7, which is not a multiple of 512, so a refused load that wrote the size
    // would show.
    int32_t size = 7;
    EXPECT_FALSE(image.LoadImage(0, Filled(524289, 0x33), size));
    EXPECT_FALSE(image.LoadImage(4, Filled(524285, 0x44), size));
    EXPECT_EQ(size, 7);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), image.Bytes().begin()));
    EXPECT_EQ(image.Size1(), 1024);
    EXPECT_EQ(image.Size2(), 512);
}

// Image 2 behind its length, little-endian; all but its last four bytes through the bit
// order; 0xFF up to the block end.
TEST(FirmwareImage, SecondImageLayout)
{
    FirmwareImage image;
    image.SetBitOrder(kReversed);
    int32_t size = 0;
    ASSERT_TRUE(image.LoadImage(4, std::vector<uint8_t>{0x01, 0x02, 0x80, 0x0F, 0xAA, 0xBB, 0xCC, 0xDD, 0x11}, size));
    EXPECT_EQ(size, 512);
    // The nine bytes give the length 09 00 00 00; the first five are bit-reversed (0x01 to 0x80,
    // 0x0F to 0xF0, 0xAA to 0x55) and the last four stay. Padding therefore starts at 4 + 9 = 13.
    const std::vector<uint8_t> expected{0x09, 0x00, 0x00, 0x00, 0x80, 0x40, 0x01, 0xF0, 0x55, 0xBB, 0xCC, 0xDD, 0x11};
    // The view is read again after the later loads, so the buffer must stay in place.
    const auto bytes = image.Bytes();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + kHalf));
    EXPECT_TRUE(std::all_of(bytes.begin() + kHalf + 13, bytes.begin() + kHalf + 512, [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(image.Image2().size(), 512u);
    EXPECT_EQ(image.Image2().data(), bytes.data() + kHalf);

    // A long length is written low byte first.
    ASSERT_TRUE(image.LoadImage(4, Filled(0x12345, 0x00), size));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kHalf, bytes.begin() + kHalf + 4),
              (std::vector<uint8_t>{0x45, 0x23, 0x01, 0x00}));

    // Four bytes or fewer: nothing changes but the length in front.
    for (const std::vector<uint8_t>& small : {std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04}, std::vector<uint8_t>{0x01}}) {
        ASSERT_TRUE(image.LoadImage(4, small, size));
        EXPECT_EQ(bytes[kHalf], small.size());
        EXPECT_TRUE(std::equal(small.begin(), small.end(), bytes.begin() + kHalf + 4));
    }
}

TEST(FirmwareImage, FirstImageAsReadAndPaddingErased)
{
    FirmwareImage image;
    // Set although image 1 must ignore it: the bytes are expected exactly as in the file.
    image.SetBitOrder(kReversed);
    int32_t size = 0;
    std::vector<uint8_t> file(1000);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(image.LoadImage(0, file, size));
    const auto bytes = image.Bytes();
    EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin()));
    EXPECT_EQ(image.Image1().size(), 1024u);

    // After a longer image, a start erases the buffer: the shorter one is padded with 0xFF.
    image.Clear();
    ASSERT_TRUE(image.LoadImage(0, Filled(600, 0x00), size));
    EXPECT_TRUE(std::all_of(bytes.begin() + 600, bytes.begin() + 1024, [](uint8_t b) { return b == 0xFF; }));
}

TEST(FirmwareImage, ImageFiles)
{
    FirmwareImage image;
    int32_t size = 0;
    // One byte more than a block: index 512 holds the file's last byte and the size rounds up to
    // 1024.
    TempFile file(Filled(513, 0x66));
    ASSERT_TRUE(image.LoadImage(0, file.path, size));
    EXPECT_EQ(size, 1024);
    EXPECT_EQ(image.Bytes()[512], 0x66);
    EXPECT_FALSE(image.LoadImage(0, file.path + ".missing", size));
    EXPECT_FALSE(image.LoadImage(0, wxFileName::GetTempDir(), size));

    // A file larger than its half, chosen by mistake, is refused before it is read: this
    // sparse one of 2 TiB could be neither held nor read.
    TempFile huge(std::vector<uint8_t>{});
    // Throws, and so fails the test, if the temporary folder's file system does not allow files of
    // this size.
    std::filesystem::resize_file(huge.path.ToStdString(), uint64_t{1} << 41);
    for (const int offset : {0, 4}) {
        EXPECT_FALSE(image.LoadImage(offset, huge.path, size));
        // Still the size from the first load, as a refusal leaves it alone.
        EXPECT_EQ(size, 1024);
    }
    EXPECT_EQ(image.Size1(), 1024);
    EXPECT_EQ(image.Bytes()[512], 0x66);
}

TEST(FirmwareImage, DescriptionWords)
{
    const std::string utf8Bom = "\xEF\xBB\xBF";
    // The explicit count of 38 (2 for the byte order mark, 18 characters of 2 bytes) is needed
    // because a plain literal would end at its first NUL.
    const std::string utf16le("\xFF\xFE" "S\0o\0n\0v\0i\0a\0*\0*\0*\0*\0*\0*\0 \0B\0r\0\xEF\0s\0a\0", 38);
    // Runs of blanks, tabs and line ends separate words, and those after the eighth are dropped.
    // An empty file is read successfully and gives none.
    const struct {
        std::string text;
        std::vector<wxString> words;
    } cases[] = {
        {"  Sonvia******\tBrisa12\r\n15 4 5\n2026  a.bin b.bin extra more",
         {"Sonvia******", "Brisa12", "15", "4", "5", "2026", "a.bin", "b.bin"}},
        {utf8Bom + "Sonvia****** Br\xC3\xAFsa", {"Sonvia******", wxString::FromUTF8("Br\xC3\xAFsa")}},
        {utf16le, {"Sonvia******", wxString::FromUTF8("Br\xC3\xAFsa")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TempFile file(c.text);
        // The old entry must be gone afterwards: the list is replaced, not appended to.
        std::vector<wxString> words{"stale"};
        ASSERT_TRUE(sonvia::ReadFirmwareDescription(file.path, words));
        EXPECT_EQ(words, c.words);
    }
    std::vector<wxString> words;
    EXPECT_FALSE(sonvia::ReadFirmwareDescription("/nonexistent/x.fwr", words));
}
