/*
 * Checks that the network settings survive the trip between a NetConfig in memory, its XML text
 * and the files on disk. The first tests call the formatter and parser directly, with a
 * PasswordVault turning passwords into their stored form and back. The NetManager tests go through
 * real files in a ConfigHome, and the last test moves a former folder into the data folder. These
 * folders are found through environment variables, which belong to the whole process, so the tests
 * cannot share one process in parallel. A ConfigHome has to be declared before the managers that
 * use it, because a manager still saves when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "FileSizeLimit.h"
#include "net/NetConfigFile.h"
#include "net/NetManager.h"
#include "util/CodePage.h"
#include "util/DataFolder.h"
#include "support/DeepXml.h"

namespace {

using sonvia::PasswordVault;

// A fresh SONVIAQZ_HOME for one test.
class ConfigHome {
public:
    ConfigHome()
    {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X in
        // place.
        char pattern[] = "/tmp/sonvia-netconf-XXXXXX";
        // mkdtemp returns a pointer into the local pattern, so the name is copied into the member
        // before the array goes out of scope.
        m_dir = mkdtemp(pattern);
        setenv("SONVIAQZ_HOME", m_dir.c_str(), 1);
    }
    ~ConfigHome()
    {
        // Recursive, since tests leave the settings, the backup and the key file behind. Locals
        // are destroyed in reverse order, so managers declared after the home have done their last
        // save by now.
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        unsetenv("SONVIAQZ_HOME");
    }
    // An empty name gives the folder itself with a closing slash, which the directory searches
    // below use.
    std::string File(const char* name) const { return m_dir + "/" + name; }
    // A file that cannot be read gives the marker "<missing>", so a test can compare for absence
    // as it does for content.
    std::string Read(const char* name) const
    {
        bool ok = false;
        std::string text = sonvia::ReadWholeFile(File(name), ok);
        return ok ? text : std::string("<missing>");
    }
    // Only the nine permission bits are kept, so a result compares directly with 0600. A failed
    // stat gives -1, which no real mode can equal.
    int Mode(const char* name) const
    {
        struct stat st {};
        return stat(File(name).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }

private:
    std::string m_dir;
};

// The expected text is compared byte for byte: line ends, blank lines, the double spaces in filter
// and mask and the space before ">" in path2logfile all count. A change to the writer's order or
// spacing needs the same change here.
const char kGolden[] =
    "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>\n"
    "<sonviavscpconfig>\n"
    "\n"
    "<general>\n"
    "<ManufacturerId>0x00000000</ManufacturerId>\n"
    "<ManufacturerSubId>0x00000000</ManufacturerSubId>\n"
    "<Release>00001010</Release>\n"
    "<path2logfile enable=\"false\" level=\"info\" >/cfg/sonvialog.log</path2logfile>\n"
    "<CANALReadMaxRetries>3</CANALReadMaxRetries>\n"
    "<CANALReadResendTimeout>1000</CANALReadResendTimeout>\n"
    "<CANALReadErrorTimeout>5000</CANALReadErrorTimeout>\n"
    "<TCPIPResponseTimeout>3000</TCPIPResponseTimeout>\n"
    "<TCPIPSleepAfterCommand>200</TCPIPSleepAfterCommand>\n"
    "<TCPIPReadMaxRetries>3</TCPIPReadMaxRetries>\n"
    "<TCPIPReadResendTimeout>2000</TCPIPReadResendTimeout>\n"
    "<TCPIPReadErrorTimeout>3000</TCPIPReadErrorTimeout>\n"
    "</general>\n"
    "\n"
    "<vscpinterface>\n"
    "<canaldriver>\n"
    "<description>USB2CAN converter</description>\n"
    "<path>/opt/usb2can.so</path>\n"
    "<config>ED000108;125</config>\n"
    "<flags>0</flags>\n"
    "</canaldriver>\n"
    "\n"
    "<vscpdaemon>\n"
    "<description>Local Host</description>\n"
    "<host>127.0.0.1:9598</host>\n"
    "<username>admin</username>\n"
    "<password></password>\n"
    "<interfacename>USB2CAN_adapter</interfacename>\n"
    "<level2>false</level2>\n"
    "<guid>00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00</guid>\n"
    "<filter  priority=\"0\"  class=\"0\"  type=\"0\"  GUID=\"00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\"></filter>\n"
    "<mask  priority=\"0\"  class=\"0\"  type=\"0\"  GUID=\"00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\"></mask>\n"
    "</vscpdaemon>\n"
    "\n"
    "<vscpdaemon>\n"
    "<description>Remote Host</description>\n"
    "<host>192.168.1.100:9598</host>\n"
    "<username>admin</username>\n"
    "<password></password>\n"
    "<interfacename>USB2CAN_adapter</interfacename>\n"
    "<level2>false</level2>\n"
    "<guid>00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00</guid>\n"
    "<filter  priority=\"0\"  class=\"0\"  type=\"0\"  GUID=\"00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\"></filter>\n"
    "<mask  priority=\"0\"  class=\"0\"  type=\"0\"  GUID=\"00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\"></mask>\n"
    "</vscpdaemon>\n"
    "\n"
    "<SelectedInterface>1</SelectedInterface>\n"
    "<SelectIfDescription>Local Host</SelectIfDescription>\n"
    "</vscpinterface>\n"
    "\n"
    "</sonviavscpconfig>\n";

TEST(NetConfigFile, NewFileMatchesTheGoldenText)
{
    NetConfig config;
    // "/opt" comes without a closing slash here, while other tests pass "/opt/". The golden text
    // expects "/opt/usb2can.so", so the separator has to be added. "/cfg/" brings its own and
    // gives "/cfg/sonvialog.log".
    sonvia::BuildDefaultNetConfig(config, {"/cfg/", "/opt", ""});
    PasswordVault vault("/nonexistent/key");
    EXPECT_EQ(sonvia::FormatNetConfig(config, vault), kGolden);
}

// Reads a file whose "general" and "vscpinterface" hold the given children.
NetConfig Parse(const std::string& general, const std::string& interfaces, bool* ok = nullptr)
{
    // Both arguments go in unescaped, so they must be well-formed XML content; a stray "&" would
    // make the whole text unreadable.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sonviavscpconfig><general>" + general +
                             "</general><vscpinterface>" + interfaces + "</vscpinterface></sonviavscpconfig>";
    NetConfig config;
    PasswordVault vault("/nonexistent/key");
    const bool read = sonvia::ParseNetConfig(text, config, vault);
    // Without an ok pointer, a refused text counts as a test failure. It has to be EXPECT_TRUE,
    // because the ASSERT macros return without a value and would not compile in a function that
    // returns a NetConfig.
    if (ok)
        *ok = read;
    else
        EXPECT_TRUE(read) << text;
    return config;
}

TEST(NetConfigFile, ReadsNumbersWithTheirFallbacks)
{
    struct Case {
        std::string general;
        uint32_t responseTimeout;
        uint32_t resendTimeout;
        uint8_t retries;
    };
    // The response timeout has a lower bound: 999 falls back to 3000, 1000 is accepted. Leading
    // blanks are skipped, but trailing letters spoil a number, so "12x" gives the default 3. The
    // resend timeout has two fallbacks: 2000 when the element is absent, 3000 when its text is no
    // number. Of two equal elements the last one wins. Retries are cut to eight bits without a
    // range check: 300 - 256 = 44.
    const Case cases[] = {
        {"<TCPIPResponseTimeout>999</TCPIPResponseTimeout>", 3000, 2000, 3},
        {"<TCPIPResponseTimeout>1000</TCPIPResponseTimeout>", 1000, 2000, 3},
        {"<TCPIPResponseTimeout>fast</TCPIPResponseTimeout>", 3000, 2000, 3},
        {"<TCPIPResponseTimeout>  4000</TCPIPResponseTimeout>", 4000, 2000, 3},
        {"<TCPIPReadResendTimeout>x</TCPIPReadResendTimeout>", 3000, 3000, 3},
        {"<TCPIPReadResendTimeout>2500</TCPIPReadResendTimeout><TCPIPReadResendTimeout>2600</TCPIPReadResendTimeout>",
         3000, 2600, 3},
        {"<TCPIPReadMaxRetries>300</TCPIPReadMaxRetries>", 3000, 2000, 44},
        {"<TCPIPReadMaxRetries>12x</TCPIPReadMaxRetries>", 3000, 2000, 3},
    };
    for (const Case& c : cases) {
        const NetConfig config = Parse(c.general, "");
        EXPECT_EQ(config.TCPIPResponseTimeout, c.responseTimeout) << c.general;
        EXPECT_EQ(config.TCPIPReadResendTimeout, c.resendTimeout) << c.general;
        EXPECT_EQ(config.TCPIPReadMaxRetries, c.retries) << c.general;
    }
}

TEST(NetConfigFile, ReadsTheLogSetting)
{
    struct Case {
        std::string general;
        uint8_t level;
        bool enable;
    };
    // The level names are matched without regard to case: info is 0, warning 1, error 2. Any other
    // name, or an element without the attribute, gives 3, whereas a file without the element keeps
    // the initial 0. Only "true", in any case, enables the log; "yes" does not.
    const Case cases[] = {
        {"<path2logfile level=\"wArNiNg\">p</path2logfile>", 1, false},
        {"<path2logfile level=\"critical\">p</path2logfile>", 3, false},
        {"<path2logfile>p</path2logfile>", 3, false},
        {"", 0, false},
        {"<path2logfile enable=\"TRUE\" level=\"error\">p</path2logfile>", 2, true},
        {"<path2logfile enable=\"yes\" level=\"info\">p</path2logfile>", 0, false},
    };
    for (const Case& c : cases) {
        const NetConfig config = Parse(c.general, "");
        EXPECT_EQ(config.level, c.level) << c.general;
        EXPECT_EQ(config.enable, c.enable) << c.general;
    }
}

TEST(NetConfigFile, ReadsCanalFlagsInDecimalOrHex)
{
    // Digits alone are read as decimal, so "12" is 12 and not 18. A text that fails as decimal is
    // tried as hex: "1A" is 1 * 16 + 10 = 26, with or without "0x". What is neither, or absent,
    // gives 0.
    const std::pair<std::string, uint32_t> cases[] = {
        {"<flags>12</flags>", 12}, {"<flags>1A</flags>", 26}, {"<flags>0x1A</flags>", 26},
        {"<flags>junk</flags>", 0}, {"", 0},
    };
    for (const auto& [flags, expected] : cases) {
        const NetConfig config = Parse("", "<canaldriver><description>d</description>" + flags + "</canaldriver>");
        // ASSERT and not EXPECT, since the next line would index an empty list if the entry had
        // been dropped.
        ASSERT_EQ(config.canalIfs.size(), 1u) << flags;
        EXPECT_EQ(config.canalIfs[0]->flags, expected) << flags;
    }
}

TEST(NetConfigFile, ReadsDaemonEntries)
{
    // The children are mixed on purpose: two daemons, an unknown element inside the first, then
    // two drivers. Entries must stay in file order within their own list, and the unknown element
    // must not end the reading of its daemon.
    const NetConfig config = Parse(
        "", "<vscpdaemon><host>  10.0.0.1:9598  </host><username>  bob  </username><level2>True </level2>"
            "<filter priority=\"0x10\" class=\"70000\"/><mask type=\"9\"/><unknown>x</unknown></vscpdaemon>"
            "<vscpdaemon><level2>1</level2></vscpdaemon>"
            "<canaldriver><description>first</description></canaldriver>"
            "<canaldriver><description>second</description></canaldriver>"
            "<SelectedInterface>two</SelectedInterface><SelectIfDescription>d</SelectIfDescription>");
    ASSERT_EQ(config.vscpIfs.size(), 2u);
    const VscpDaemonIfEntry& e = *config.vscpIfs[0];
    // Host loses only its leading blanks, while username on the next line is trimmed at both ends.
    // Trimming both alike would break this expectation.
    EXPECT_EQ(e.host, "10.0.0.1:9598  ");
    EXPECT_EQ(e.username, "bob");
    EXPECT_TRUE(e.level2);
    // Filter and mask are separate elements in the file but end up in the one vscpfilter
    // structure. Their numbers may be hex: 0x10 is 16.
    EXPECT_EQ(e.vscpfilter.filter_priority, 16);
    // The class is cut to 16 bits and not limited to the maximum: 70000 - 65536 = 4464.
    EXPECT_EQ(e.vscpfilter.filter_class, 70000 & 0xFFFF);
    EXPECT_EQ(e.vscpfilter.mask_type, 9);
    // Only the word counts as true for level2, with blanks around it and any case allowed; "1"
    // leaves it false.
    EXPECT_FALSE(config.vscpIfs[1]->level2);
    ASSERT_EQ(config.canalIfs.size(), 2u);
    EXPECT_EQ(config.canalIfs[0]->description, "first");
    EXPECT_EQ(config.canalIfs[1]->description, "second");
    // "two" is no number, so the selection falls back to 1.
    EXPECT_EQ(config.SelectedInterface, 1);
}

TEST(NetConfigFile, RefusesAnotherRootOrNoXml)
{
    NetConfig config;
    PasswordVault vault("/nonexistent/key");
    // This text is well-formed, so only the name of its root can make it fail; the next two fail
    // as XML.
    EXPECT_FALSE(sonvia::ParseNetConfig("<?xml version=\"1.0\"?><other><general/></other>", config, vault));
    EXPECT_FALSE(sonvia::ParseNetConfig("<sonviavscpconfig><general>", config, vault));
    EXPECT_FALSE(sonvia::ParseNetConfig("", config, vault));
}

TEST(NetConfigFile, EscapedTextsAndEntriesRoundTrip)
{
    ConfigHome home;
    NetConfig config;
    sonvia::BuildDefaultNetConfig(config, {"/cfg/", "/opt/", "secret"});
    config.canalIfs[0]->description = "A & B <x>";
    config.vscpIfs[1]->description = "\"quoted\" & more";
    // A second driver with nothing but its flags set: an entry with empty texts must still be
    // written and counted on reading.
    config.canalIfs.push_back(std::make_unique<CanalIfEntry>());
    config.canalIfs[1]->flags = 7;
    config.ManufacturerId = 77;
    PasswordVault vault(home.File("SonviaQzNet.key"));
    // The home is new and holds no key file, so the vault has to create one while the passwords
    // are being formatted. The mode check at the end looks at that file.
    const std::string text = sonvia::FormatNetConfig(config, vault);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    NetConfig back;
    ASSERT_TRUE(sonvia::ParseNetConfig(text, back, vault));
    // The 77 set above does not survive: this id comes back as 0 after the round trip, unlike the
    // other values changed here.
    EXPECT_EQ(back.ManufacturerId, 0u);
    EXPECT_EQ(back.canalIfs[0]->description, "A & B <x>");
    EXPECT_EQ(back.vscpIfs[1]->description, "\"quoted\" & more");
    ASSERT_EQ(back.canalIfs.size(), 2u);
    EXPECT_EQ(back.canalIfs[1]->flags, 7u);
    // The defaults give both daemons the same password, and each must open again from its own
    // stored text.
    EXPECT_EQ(back.vscpIfs[0]->password, "secret");
    EXPECT_EQ(back.vscpIfs[1]->password, "secret");
    EXPECT_EQ(home.Mode("SonviaQzNet.key"), 0600);
}

// Every text of the file carries every byte value of the program's code page.
TEST(NetConfigFile, TextsOfEveryByteRoundTrip)
{
    ConfigHome home;
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    const wxString all = sonvia::FromCp1252(bytes);
    NetConfig config;
    sonvia::BuildDefaultNetConfig(config, {"/cfg/", "/opt/", "secret"});
    // These references and the pointers below stay valid only while no entry is added to or
    // removed from the config.
    CanalIfEntry& canal = *config.canalIfs[0];
    VscpDaemonIfEntry& daemon = *config.vscpIfs[0];
    for (wxString* text : {&canal.description, &canal.path, &canal.config, &daemon.description, &daemon.host,
                           &daemon.username, &daemon.password, &daemon.interfacename, &config.path2logfile,
                           &config.SelectIfDescription})
        *text = all;
    PasswordVault vault(home.File("SonviaQzNet.key"));
    const std::string text = sonvia::FormatNetConfig(config, vault);
    // XML 1.0 forbids most control characters, and a parser turns a raw carriage return into a
    // line feed, so neither may appear in the output. The loop variable is unsigned because the
    // UTF-8 bytes from 0x80 up would be negative as signed char and fail the comparison.
    for (unsigned char c : text)
        ASSERT_TRUE(c >= 0x20 || c == '\n' || c == '\t') << static_cast<int>(c);
    NetConfig back;
    ASSERT_TRUE(sonvia::ParseNetConfig(text, back, vault));
    EXPECT_EQ(back.canalIfs[0]->description, all);
    EXPECT_EQ(back.canalIfs[0]->path, all);
    EXPECT_EQ(back.canalIfs[0]->config, all);
    EXPECT_EQ(back.vscpIfs[0]->description, all);
    EXPECT_EQ(back.vscpIfs[0]->host, all);
    // Blanks are trimmed from a username, but the text starts with byte 0 and ends with byte 255,
    // so its inner blanks must all remain.
    EXPECT_EQ(back.vscpIfs[0]->username, all);
    EXPECT_EQ(back.vscpIfs[0]->password, all);
    EXPECT_EQ(back.vscpIfs[0]->interfacename, all);
    EXPECT_EQ(back.path2logfile, all);
    EXPECT_EQ(back.SelectIfDescription, all);
}

// Texts that hold the private-use characters that stand in for controls come back as typed.
TEST(NetConfigFile, TextsHoldingStandInsRoundTrip)
{
    ConfigHome home;
    wxString standIns;
    // 33 characters: one for each of the 32 controls from 0x00 to 0x1F, and 0xE020, the escape
    // character.
    for (wxUint32 c = 0xE000; c <= 0xE020; ++c)
        standIns.append(1, wxUniChar(c));
    NetConfig config;
    sonvia::BuildDefaultNetConfig(config, {"/cfg/", "/opt/", "secret"});
    // In the username that follows, the literal is split before the B because a hex escape takes
    // in every hex digit after it: "\x07B" would be the single character 0x7B.
    config.vscpIfs[0]->description = standIns;
    // Ends in the escape character, then a control character.
    config.vscpIfs[0]->username = "A" + standIns + "\x07" "B";
    // The typed character 0xE007 directly before the real control 0x07. If the writer gave both
    // the same form, the reader could not tell them apart and one would come back changed.
    config.canalIfs[0]->description = wxString(wxUniChar(0xE007)) + "\x07";
    PasswordVault vault(home.File("SonviaQzNet.key"));
    NetConfig back;
    ASSERT_TRUE(sonvia::ParseNetConfig(sonvia::FormatNetConfig(config, vault), back, vault));
    EXPECT_EQ(back.vscpIfs[0]->description, config.vscpIfs[0]->description);
    EXPECT_EQ(back.vscpIfs[0]->username, config.vscpIfs[0]->username);
    EXPECT_EQ(back.canalIfs[0]->description, config.canalIfs[0]->description);
}

TEST(NetConfigFile, ProtectedPasswordsWithoutTheirKey)
{
    ConfigHome home;
    PasswordVault vault(home.File("SonviaQzNet.key"));
    const wxString stored = vault.Protect("hunter2");
    EXPECT_TRUE(stored.StartsWith("enc1:"));
    EXPECT_FALSE(stored.Contains("hunter2"));
    wxString clear;
    ASSERT_TRUE(vault.Open(stored, clear));
    EXPECT_EQ(clear, "hunter2");

    // Another key: the text does not open, is logged without the text, and is written back.
    PasswordVault other("/nonexistent/key");
    NetConfig config;
    std::vector<wxString> logged;
    // The stored text is put into the XML unescaped, which relies on it holding no "<" or "&". The
    // search in the last check likewise needs the writer to leave it unchanged.
    const std::string file = "<sonviavscpconfig><vscpinterface><vscpdaemon><password>" + std::string(stored.utf8_str()) +
                             "</password></vscpdaemon></vscpinterface></sonviavscpconfig>";
    // A password that does not open is no reason to refuse the file: the parse still succeeds, and
    // the callback receives one line about it.
    ASSERT_TRUE(sonvia::ParseNetConfig(file, config, other, [&](const wxString& l) { logged.push_back(l); }));
    EXPECT_EQ(config.vscpIfs[0]->password, "");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_FALSE(logged[0].Contains(stored));
    EXPECT_NE(sonvia::FormatNetConfig(config, other).find(std::string(stored.utf8_str())), std::string::npos);
}

TEST(NetConfigManager, CreatesSavesAndBacksUp)
{
    ConfigHome home;
    {
        NetManager manager;
        // There is no file yet, so loading fills in the defaults, writes them at once and reports
        // success. No backup appears, as there was nothing to replace.
        EXPECT_TRUE(manager.LoadConfig());
        EXPECT_EQ(home.Read("SonviaQzNet.conf.bak"), "<missing>");
        EXPECT_EQ(manager.GetConfig().vscpIfs.size(), 2u);
        EXPECT_EQ(home.Mode("SonviaQzNet.conf"), 0600);
        // Read before the save, because this text is what the backup must hold afterwards.
        const std::string first = home.Read("SonviaQzNet.conf");
        manager.GetConfig().vscpIfs[0]->password = "pw-in-the-clear";
        ASSERT_TRUE(manager.SaveConfig());
        // Saving moves the contents on by one step: the former settings become the .bak, the new
        // ones the .conf. Both checks stand inside the block because the manager saves again when
        // it is destroyed.
        EXPECT_EQ(home.Read("SonviaQzNet.conf.bak"), first);
        EXPECT_EQ(home.Read("SonviaQzNet.conf").find("pw-in-the-clear"), std::string::npos);
        EXPECT_EQ(home.Mode("SonviaQzNet.conf.bak"), 0600);
    }
    // A second manager starts from the files alone, so the password can only come from the stored
    // text and the key file left in the home.
    NetManager again;
    EXPECT_TRUE(again.LoadConfig());
    EXPECT_EQ(again.GetConfig().vscpIfs[0]->password, "pw-in-the-clear");
}

TEST(NetConfigManager, ClearPasswordOfAnOlderFileSurvives)
{
    ConfigHome home;
    // A hand-written file with a clear password and no XML declaration. The blanks around the
    // password are there to be trimmed.
    ASSERT_TRUE(sonvia::ReplaceFileAtomically(
        home.File("SonviaQzNet.conf"),
        "<sonviavscpconfig><vscpinterface><vscpdaemon><password> oldpass </password></vscpdaemon>"
        "</vscpinterface></sonviavscpconfig>",
        true));
    {
        NetManager manager;
        ASSERT_TRUE(manager.LoadConfig());
        EXPECT_EQ(manager.GetConfig().vscpIfs[0]->password, "oldpass");
    } // saved at shut-down
    // Nothing called SaveConfig, so it is the destructor that replaced the clear text with the
    // protected form.
    EXPECT_EQ(home.Read("SonviaQzNet.conf").find("oldpass"), std::string::npos);
    NetManager again;
    ASSERT_TRUE(again.LoadConfig());
    EXPECT_EQ(again.GetConfig().vscpIfs[0]->password, "oldpass");
}

TEST(NetConfigManager, UnreadableOrRefusedFileIsKeptAtShutDown)
{
    // Elements nested too deeply are refused although the XML itself is well-formed, as is the
    // text with a DOCTYPE. Only the first text is actually broken.
    const std::string deep = "<sonviavscpconfig><general>" + sonvia::test::NestedElements() + "</general></sonviavscpconfig>";
    const std::string broken[] = {
        "<sonviavscpconfig><general>",
        deep,
        "<?xml version=\"1.0\"?><!DOCTYPE sonviavscpconfig><sonviavscpconfig/>",
    };
    for (const std::string& text : broken) {
        ConfigHome home;
        ASSERT_TRUE(sonvia::ReplaceFileAtomically(home.File("SonviaQzNet.conf"), text, true));
        {
            NetManager manager;
            // A refused file does not lead to defaults as an absent one does: the lists stay
            // empty. The manager must then skip its save at destruction, or this empty config
            // would overwrite the user's file.
            EXPECT_FALSE(manager.LoadConfig());
            EXPECT_TRUE(manager.GetConfig().vscpIfs.empty());
        }
        // The message shows only the first 60 characters, as the nested text is long.
        EXPECT_EQ(home.Read("SonviaQzNet.conf"), text) << text.substr(0, 60);
    }
}

TEST(NetConfigManager, FailedSaveOverAnExistingFileKeepsIt)
{
    ConfigHome home;
    NetManager manager;
    ASSERT_TRUE(manager.LoadConfig());
    const std::string previous = home.Read("SonviaQzNet.conf");
    // Makes the new text some 4000 bytes longer than the file on disk, far beyond the limit set
    // below.
    manager.GetConfig().vscpIfs[0]->description = std::string(4000, 'x');
    {
        // The limit leaves room for another copy of the old file, such as the backup, but not for
        // the new text, so it is the write of the new settings that fails. The block lifts the
        // limit before the checks and before the managers save at destruction.
        sonvia::test::FileSizeLimit limit(previous.size() + 16);
        EXPECT_FALSE(manager.SaveConfig());
    }
    EXPECT_EQ(home.Read("SonviaQzNet.conf"), previous);
    wxArrayString files;
    // Temporary files carry the target's name, a dot and six more characters. The six question
    // marks match those and pass over ".bak", which may well exist here.
    wxDir::GetAllFiles(home.File(""), &files, "SonviaQzNet.conf.??????", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
    NetManager again;
    ASSERT_TRUE(again.LoadConfig());
    // The first manager still holds the long description in memory, while the new one has read the
    // old file. This has to come before the first manager is destroyed, since that saves again.
    EXPECT_NE(again.GetConfig().vscpIfs[0]->description, manager.GetConfig().vscpIfs[0]->description);
}

TEST(NetConfigManager, FailedWriteLeavesThePreviousFile)
{
    ConfigHome home;
    ASSERT_TRUE(sonvia::ReplaceFileAtomically(home.File("f"), "old", false));
    // The parent folder is not created on demand, so there is no place for a temporary file and
    // the call fails.
    EXPECT_FALSE(sonvia::ReplaceFileAtomically(home.File("missing-dir/f"), "new", false));
    EXPECT_EQ(home.Read("f"), "old");
    // A rename that fails (a folder in the way) leaves no temporary file behind.
    ASSERT_TRUE(wxFileName::Mkdir(home.File("d/inner"), 0700, wxPATH_MKDIR_FULL));
    EXPECT_FALSE(sonvia::ReplaceFileAtomically(home.File("d"), "new", false));
    wxArrayString files;
    // With wxDIR_FILES alone the search stays in this one folder and passes over the folder "d".
    wxDir::GetAllFiles(home.File(""), &files, "d.*", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

} // namespace

// One data folder: the network files live with the settings in the XDG data folder, and
// the folder earlier releases used (~/.<program>) is taken over once.
TEST(NetConfigFolder, OneDataFolderTakesOverTheFormerOnce)
{
    char pattern[] = "/tmp/sonvia-netfolder-XXXXXX";
    const std::string root = mkdtemp(pattern);
    // Only home is created below; the data folder has to be made by the takeover itself.
    const std::string home = root + "/home", data = root + "/data";
    ASSERT_TRUE(wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL));
    struct Env {
        std::string name, value;
        // Tells a variable that was set but empty from one that was not set, so that each can be
        // put back as it was.
        bool had;
    };
    std::vector<Env> saved;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "SONVIAQZ_HOME"}) {
        const char* value = std::getenv(name);
        // The value is copied into a string because a later setenv may invalidate the pointer from
        // getenv.
        saved.push_back({name, value ? value : "", value != nullptr});
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // This variable takes precedence over the XDG folder, so one set by the caller would make the
    // checks below fail.
    unsetenv("SONVIAQZ_HOME");

    const wxString app = sonvia::ProgramName();
    const wxString dataDir = wxString::FromUTF8(data) + "/SONVIA/" + app + "/";
    const wxString formerDir = wxString::FromUTF8(home) + "/." + app + "/";
    EXPECT_EQ(sonvia::ConfigDirectory(), dataDir);
    EXPECT_EQ(sonvia::ConfigDirectory(), sonvia::UserDataDir());
    EXPECT_EQ(NetManager::ConfigFilePath(), dataDir + "SonviaQzNet.conf");
    EXPECT_EQ(sonvia::FormerConfigDirectory(), formerDir);
    EXPECT_FALSE(sonvia::TakeOverFormerConfig(formerDir, dataDir)); // nothing there

    // A file of an earlier release with a protected password and its log beside it.
    ASSERT_TRUE(wxFileName::Mkdir(formerDir, 0700, wxPATH_MKDIR_FULL));
    NetConfig config;
    // The log path is built from the former folder, so the settings file holds an absolute path
    // that has to change with the move.
    sonvia::NetConfigDefaults defaults{formerDir, "/opt/", "secret"};
    sonvia::BuildDefaultNetConfig(config, defaults);
    {
        // Formatting with this vault puts the key into the former folder, beside the file whose
        // password it protects.
        PasswordVault vault(formerDir + "SonviaQzNet.key");
        ASSERT_TRUE(sonvia::ReplaceFileAtomically(formerDir + "SonviaQzNet.conf",
                                                  sonvia::FormatNetConfig(config, vault), true));
        ASSERT_TRUE(sonvia::ReplaceFileAtomically(formerDir + "SonviaQzNet.conf.bak", "old", true));
        ASSERT_TRUE(sonvia::ReplaceFileAtomically(formerDir + "sonvialog.log", "logged\n", false));
    }
    EXPECT_TRUE(sonvia::TakeOverFormerConfig(formerDir, dataDir));
    // The former folder has to be gone entirely, not just emptied.
    EXPECT_FALSE(wxFileName::DirExists(formerDir));
    bool ok = false;
    const std::string taken = sonvia::ReadWholeFile(dataDir + "SonviaQzNet.conf", ok);
    ASSERT_TRUE(ok);
    NetConfig read;
    // The vault looks for the key in the new folder, so the password check below passes only if
    // the key moved along with the settings.
    PasswordVault vault(dataDir + "SonviaQzNet.key");
    ASSERT_TRUE(sonvia::ParseNetConfig(taken, read, vault));
    // The path inside the file must have been rewritten to the new folder, and the log itself
    // moved there, as the next check shows.
    EXPECT_EQ(read.path2logfile, dataDir + "sonvialog.log");
    EXPECT_EQ(sonvia::ReadWholeFile(dataDir + "sonvialog.log", ok), "logged\n");
    ASSERT_EQ(read.vscpIfs.size(), 2u);
    EXPECT_EQ(read.vscpIfs[0]->password, "secret");
    struct stat st {};
    ASSERT_EQ(stat((dataDir + "SonviaQzNet.conf").fn_str(), &st), 0);
    // The settings must still be readable by their owner alone after the move.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Once only: a data folder with its own file keeps it, and the former stays as it is.
    ASSERT_TRUE(wxFileName::Mkdir(formerDir, 0700, wxPATH_MKDIR_FULL));
    // "former" is not even XML. With settings already in the data folder the takeover must decline
    // and leave both files alone.
    ASSERT_TRUE(sonvia::ReplaceFileAtomically(formerDir + "SonviaQzNet.conf", "former", true));
    EXPECT_FALSE(sonvia::TakeOverFormerConfig(formerDir, dataDir));
    EXPECT_EQ(sonvia::ReadWholeFile(dataDir + "SonviaQzNet.conf", ok), taken);
    EXPECT_EQ(sonvia::ReadWholeFile(formerDir + "SonviaQzNet.conf", ok), "former");

    // SONVIAQZ_HOME names the folder then as now: nothing to take over.
    setenv("SONVIAQZ_HOME", root.c_str(), 1);
    EXPECT_EQ(sonvia::ConfigDirectory(), wxString::FromUTF8(root) + "/");
    // An empty name stands for no former folder.
    EXPECT_EQ(sonvia::FormerConfigDirectory(), wxString());

    // Put back only after the last check, as the folder functions read the variables at each call:
    // their answers changed as soon as SONVIAQZ_HOME was set above.
    for (const Env& e : saved)
        e.had ? setenv(e.name.c_str(), e.value.c_str(), 1) : unsetenv(e.name.c_str());
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}
