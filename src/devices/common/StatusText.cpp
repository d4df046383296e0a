#include "devices/common/StatusText.h"

#include <algorithm>

namespace sonvia {

namespace {

// Rows of the status and supply texts, indexed by a reading of 0..15.
struct StatusRow {
    const wchar_t* celsius;
    const wchar_t* fahrenheit;
    const wchar_t* percent;
    const wchar_t* volt;
};

constexpr StatusRow kStatusRows[16] = {
    {L"<20", L"68", L"<43", L"\u226465"},  {L"24", L"75", L"50", L"75"},
    {L"28", L"82", L"54", L"87"},          {L"32", L"90", L"60", L"100"},
    {L"36", L"97", L"65", L"115"},         {L"40", L"104", L"70", L"132"},
    {L"45", L"113", L"76", L"150"},        {L"50", L"122", L"82", L"167"},
    {L"55", L"131", L"87", L"185"},        {L"60", L"140", L"93", L"205"},
    {L"70", L"158", L"100", L"225"},       {L"80", L"176", L"103", L"240"},
    {L"90", L"194", L"110", L"260"},       {L"100", L"212", L"115", L"280"},
    {L"110", L"230", L"120", L"295"},      {L">120", L"248", L">125", L"\u2265310"},
};

const StatusRow& RowOf(int32_t reading)
{
    return kStatusRows[std::clamp<int32_t>(reading, 0, 15)];
}

} // namespace

wxString TemperatureText(int32_t reading, bool fahrenheit)
{
    const StatusRow& row = RowOf(reading);
    if (!fahrenheit)
        return wxString(row.celsius) + L"\u00B0C";
    return wxString(row.fahrenheit) + L"\u00B0F";
}

wxString SupplyText(int32_t reading, SupplyUnit unit)
{
    const StatusRow& row = RowOf(reading);
    switch (unit) {
    case SupplyUnit::Percent: return wxString(row.percent) + "%";
    case SupplyUnit::Volt: return wxString(row.volt) + "V";
    default: return "---";
    }
}

} // namespace sonvia
