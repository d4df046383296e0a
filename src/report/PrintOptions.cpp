/*
 * Creates the print data and page setup when first asked for, both set to A4. The page setup is
 * built from the print data, so asking for it first creates both; later calls return the same
 * objects until ReleasePrintSetup.
 */
#include "report/PrintOptions.h"

#include <wx/cmndata.h>

PrintOptions::PrintOptions() = default;
PrintOptions::~PrintOptions() = default;

wxPrintData& PrintOptions::GetPrintData()
{
    if (!m_printData) {
        m_printData = std::make_unique<wxPrintData>();
        m_printData->SetPaperId(wxPAPER_A4);
    }
    return *m_printData;
}

wxPageSetupDialogData& PrintOptions::GetPageSetupData()
{
    if (!m_pageSetupData) {
        m_pageSetupData = std::make_unique<wxPageSetupDialogData>(GetPrintData());
        m_pageSetupData->SetPaperId(wxPAPER_A4);
    }
    return *m_pageSetupData;
}

void PrintOptions::ReleasePrintSetup()
{
    m_pageSetupData.reset();
    m_printData.reset();
    pageInfo = nullptr;
    writer = nullptr;
}
