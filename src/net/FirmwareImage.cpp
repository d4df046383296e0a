/*
 * Turns firmware files into bytes for flashing: a description file becomes at most eight words,
 * and two image files become padded halves of one buffer. Loading by path measures the file,
 * rejects one too large for its half, reads it and hands the bytes to the span overload, which
 * writes them and records the padded size. Image 2 passes through the bit order held by the
 * object, so SetBitOrder must come before its load. A load writes no padding, so Clear has to come
 * first when a shorter image replaces a longer one.
 */
#include "net/FirmwareImage.h"

#include <algorithm>
#include <functional>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include "util/CodePage.h"
#include "util/LeStream.h"

namespace sonvia {

const FirmwareBitOrder& DefaultFirmwareBitOrder()
{
    static const FirmwareBitOrder order{0, 1, 2, 3, 4, 5, 6, 7};
    return order;
}

uint8_t RearrangeBits(uint8_t byte, const FirmwareBitOrder& order)
{
    uint8_t out = 0;
    // The mask with 7 keeps the shift within one byte whatever the order holds. With the order 7,
    // 6, 5 down to 0, byte 0x01 passes the test at bit 7 and comes out as 0x80.
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << (order[bit] & 7)))
            out |= static_cast<uint8_t>(1u << bit);
    return out;
}

namespace {

// `fits` sees the file's length before anything is read; false refuses the file.
bool ReadWholeFile(const wxString& path, std::vector<uint8_t>& bytes,
                   const std::function<bool(uint64_t)>& fits = {})
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || (fits && !fits(static_cast<uint64_t>(length))))
        return false;
    bytes.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(bytes.data(), bytes.size()) == bytes.size();
}

bool StartsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> mark)
{
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

wxString DecodeText(const std::vector<uint8_t>& bytes)
{
    const char* data = reinterpret_cast<const char*>(bytes.data());
    // The UTF-32 little-endian mark begins with the same two bytes as the UTF-16 one, so it has to
    // be tested first or such a file would be taken for UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return wxString(data + 4, wxMBConvUTF32LE(), bytes.size() - 4);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return wxString(data + 4, wxMBConvUTF32BE(), bytes.size() - 4);
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return wxString(data + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return wxString(data + 2, wxMBConvUTF16BE(), bytes.size() - 2);
    const size_t skip = StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
    wxString text(data + skip, wxMBConvUTF8(), bytes.size() - skip);
    // Not UTF-8 after all: the program's 8-bit code page.
    if (text.empty() && bytes.size() > skip)
        text = FromCp1252(data + skip, bytes.size() - skip);
    return text;
}

} // namespace

// Leaves words as it was when the file cannot be read. A short file still gives true with fewer
// than eight words, so the caller must check the count before indexing.
bool ReadFirmwareDescription(const wxString& path, std::vector<wxString>& words)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const wxString text = DecodeText(bytes);
    words.clear();
    wxString word;
    for (const wxUniChar ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (words.size() == 8)
                return true;
        } else {
            word += ch;
        }
    }
    if (!word.empty() && words.size() < 8)
        words.push_back(word);
    return true;
}

FirmwareImage::FirmwareImage() : m_bytes(2 * kHalf, 0xFF), m_order(DefaultFirmwareBitOrder()) {}

void FirmwareImage::Clear()
{
    std::fill(m_bytes.begin(), m_bytes.end(), 0xFF);
    m_size1 = m_size2 = 0;
}

int64_t FirmwareImage::PaddedSize(int offset, uint64_t length)
{
    // The offset counts towards the size: at offset 4, 508 bytes fill one block exactly and give
    // 512, while 509 need a second block and give 1024.
    const uint64_t size = (offset + length + kBlock - 1) / kBlock * kBlock;
    return size <= kHalf ? static_cast<int64_t>(size) : -1;
}

bool FirmwareImage::LoadImage(int offset, const wxString& path, int32_t& paddedSize)
{
    // A file too large for its half is refused before it is read: it may be any file at all.
    const auto fits = [offset](uint64_t length) { return PaddedSize(offset, length) >= 0; };
    std::vector<uint8_t> file;
    return ReadWholeFile(path, file, fits) && LoadImage(offset, file, paddedSize);
}

bool FirmwareImage::LoadImage(int offset, std::span<const uint8_t> file, int32_t& paddedSize)
{
    if (offset != 0 && offset != 4)
        return false;
    const int64_t padded = PaddedSize(offset, file.size());
    if (padded < 0)
        return false;
    const auto size = static_cast<uint32_t>(padded);
    uint8_t* half = m_bytes.data() + (offset == 0 ? 0 : kHalf);
    if (offset == 4) {
        // The header holds the unpadded file length, while m_size2 gets the padded size with these
        // four bytes included.
        PutLe32(half, static_cast<uint32_t>(file.size()));
        // The last four bytes go as read.
        const size_t kept = std::min<size_t>(4, file.size());
        // Of a 10-byte file, 6 bytes are rearranged into half + 4 to half + 9 and 4 are copied to
        // half + 10 to half + 13. A file of four bytes or fewer is copied whole.
        std::transform(file.begin(), file.end() - kept, half + 4,
                       [this](uint8_t b) { return RearrangeBits(b, m_order); });
        std::copy(file.end() - kept, file.end(), half + 4 + file.size() - kept);
        m_size2 = size;
    } else {
        std::copy(file.begin(), file.end(), half);
        m_size1 = size;
    }
    paddedSize = static_cast<int32_t>(size);
    return true;
}

} // namespace sonvia
