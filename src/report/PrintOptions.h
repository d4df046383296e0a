#pragma once

#include <cstdint>
#include <memory>

struct ReportPageInfo;
class wxPageSetupDialogData;
class wxReportWriter;
class wxPrintData;

// What the device print dialog chose, with the print and page-setup data of the program.
class PrintOptions {
public:
    PrintOptions();
    ~PrintOptions();
    PrintOptions(const PrintOptions&) = delete;
    PrintOptions& operator=(const PrintOptions&) = delete;

    // Created on first use.
    wxPrintData& GetPrintData();
    wxPageSetupDialogData& GetPageSetupData();
    bool HasPrintData() const { return m_printData != nullptr; }
    bool HasPageSetupData() const { return m_pageSetupData != nullptr; }
    void ReleasePrintSetup();

    // 1 when the dialog's list held a device: something can be printed.
    uint8_t hasDevices = 0;
    // The chosen device's position in the registry.
    int deviceIndex = 0;
    uint8_t printAll = 0;
    // 0 inputs only, 1 outputs only, 2 all data.
    int part = 0;
    // 1 adds the graph page; any other value leaves it out.
    int includeGraph = 1;
    int totalPages = 0;
    // The page frame and the writer of the report being made; cleared with the writer.
    ReportPageInfo* pageInfo = nullptr;
    wxReportWriter* writer = nullptr;

private:
    std::unique_ptr<wxPrintData> m_printData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
};
