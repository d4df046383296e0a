#pragma once

#include "model/CParEqArray.h"
#include "model/CStaticEq.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"

namespace sonvia {
class ColourButton;
}

// One band row of the array's EQ. It edits a band of the row's own kind that mirrors the
// array's band: every value it writes is stored in the array's band as well and told
// upward at once as "STATICEQ;<word>" with its parameter message. Its ENABLE switch is
// the array's own: on, the whole band is sent again; off, nothing is sent.
class ArrayParEqpanel : public sonvia::ParEqRow {
public:
    static constexpr int kEnableId = 29000;

    ArrayParEqpanel() = default;
    ArrayParEqpanel(wxWindow* parent, CParEq* mirror, CParEqArray* band);

    void ToggleEnable();
    // The type's controls, then every control but the shape and slope texts by ENABLE;
    // with ENABLE off those two are off as well.
    void EnableByFilterType();
    // The ENABLE switch as the band has it.
    void ShowEnable();

    CParEqArray* GetArrayBand() const { return m_arrayBand; }
    sonvia::ColourButton* GetEnableButton() const { return m_enable; }
    bool IsEnabledBand() const { return m_enabled; }

protected:
    void Write(CBaseData& param, int value) override;

private:
    void AddEnableColumn();
    void OnRowNotify(wxCommandEvent& event);

    CParEqArray* m_arrayBand = nullptr;
    sonvia::ColourButton* m_enable = nullptr;
    bool m_enabled = false;

    wxDECLARE_DYNAMIC_CLASS(ArrayParEqpanel);
};

// The "Array EQ" section of the Edit page: bands 1 to 5 of the array's bank as rows, its
// notifications passed on to the page, and the bank as a "peqarray" preset on the
// clipboard and in files. Loads and pastes go through the rows, band by band.
class ArrayStaticEqpanel : public sonvia::StaticEqSection {
public:
    static constexpr int kPanelId = 29029;

    ArrayStaticEqpanel() = default;
    ArrayStaticEqpanel(wxWindow* parent, CStaticEqArray* bank, sonvia::MainWindow* main = nullptr);

    // The array has no node: the main window is the one its shape was given.
    sonvia::MainWindow* GetMainWindow() const override { return m_main; }

    // Node 256 only; parameter 0 to 29 the row holding it, 256 every row; the rows'
    // controls stay enabled by type and ENABLE.
    void UpdateFromDevice(int node, int block, int parameter, int reg);
    // Bands 1 to 5 of `bank` through the rows, in order.
    void ApplyBands(const CStaticEqArray& bank);

    bool LoadPreset();
    bool StorePreset();
    void CopyToClipboard();
    void PasteFromClipboard();

    ArrayParEqpanel* GetArrayRow(int index) const;
    CStaticEqArray* GetBank() const { return m_bank; }
    // The array's band a row's mirror band stands for.
    CParEqArray* ArrayBandOf(const CParEq* mirror);

private:
    void SyncMirror();
    void ApplyAndRefresh(const CStaticEqArray& bank);

    CStaticEqArray* m_bank = nullptr;
    sonvia::MainWindow* m_main = nullptr;
    CStaticEq m_mirror;

    wxDECLARE_DYNAMIC_CLASS(ArrayStaticEqpanel);
};
