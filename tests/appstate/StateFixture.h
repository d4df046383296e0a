/*
 * Gives the state tests a throwaway folder, raw byte access to files and a main window that
 * records instead of showing. A test reads and writes through TempDir paths, and puts a
 * RecordingWindow in scope when it wants to look at log lines or message boxes, which land in two
 * vectors in call order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/string.h>

#include "appstate/MainWindow.h"

namespace sonvia::test {

// A fresh data folder per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the six X in the string itself, so pattern holds the real path
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "sonvia-state-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }

    wxString Dir() const { return wxString::FromUTF8(m_path.string()); }
    std::filesystem::path File(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A file that can't be opened gives an empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutLe32(std::vector<uint8_t>& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Records what would reach the user and the log.
class RecordingWindow : public MainWindow, public AppLog, public UserMessages {
public:
    struct Box {
        wxString text;
        wxString caption;
        long style;
    };
    struct Line {
        wxString text;
        int nickname;
        int level;
    };

    // Code that asks for the main frame gets this object until the destructor sets it back to
    // null, so keep one alive at a time.
    RecordingWindow() { SetMainFrame(this); }
    ~RecordingWindow() override { SetMainFrame(nullptr); }

    // A reference can't be null, so a test that gets here ends the process.
    ViewState& GetViewState() override { std::abort(); }
    EditorSelection& GetEditorSelection() override { std::abort(); }
    AppLog& GetLog() override { return *this; }
    UserMessages& GetMessages() override { return *this; }

    void logMsg(const wxString& text, uint8_t nickname, uint8_t level) override
    {
        lines.push_back({text, nickname, level});
    }
    int ShowMessage(const wxString& text, const wxString& caption, long style) override
    {
        boxes.push_back({text, caption, style});
        return 0;
    }

    std::vector<Line> lines;
    std::vector<Box> boxes;
};

} // namespace sonvia::test
