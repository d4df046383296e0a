/*
 * Checks the widgets through the toolkit's run-time class information, then a panel notification
 * on its way up the window tree, and the font helper. The tests share no state: those that need
 * real windows each open a TestFrame of their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/window.h>

#include "GuiKit.h"
#include "widgets/KitFont.h"
#include "widgets/PanelNotify.h"

namespace {

TEST(WidgetRegistration, EveryRegisteredControlIsCreatedByName)
{
    struct Case {
        const char* name;
        const char* base;
    };
    // Each pair holds a class name and its direct base, so a class moved to another parent fails
    // here even if it is still a window.
    const Case cases[] = {
        {"zwxButton", "wxWindow"},         {"zwxBitmapButton", "wxBitmapButton"},
        {"zwxFader", "wxWindow"},          {"zwxBarLed", "wxWindow"},
        {"zwxMeterBar", "wxWindow"},       {"zwxSpinButton", "wxControl"},
        {"zwxLed", "wxWindow"},            {"zwxMultiLed", "wxWindow"},
        {"zwxVumBar", "wxWindow"},         {"zwxInVumBar16", "zwxVumBar"},
        {"zwxOutVumBar16", "zwxVumBar"},   {"zwxLevelVumdBuBar16", "zwxVumBar"},
        {"zwxVumReduct16", "zwxVumBar"},   {"zwxDGainVumBar16", "zwxVumBar"},
        {"zwxInVumBar32", "zwxVumBar"},    {"zwxInVumBar7", "zwxVumBar"},
        {"zwxLevelVumBar16", "zwxVumBar"}, {"zwxOutVumBar32", "zwxVumBar"},
        {"zwxOutVumBar7", "zwxVumBar"},    {"zwxDropList", "wxControl"},
        {"zwxValueBox", "wxControl"},      {"zwxCheckBox", "wxControl"},
    };
    for (const Case& c : cases) {
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(wxString(info->GetBaseClassName1()), c.base) << c.name;
        // Only the default constructor runs, so the object has no parent that would delete it as
        // well and the unique_ptr can own it.
        std::unique_ptr<wxObject> object(info->CreateObject());
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(wxWindow))) << c.name;
        // Class information is compared by address: a class without its own would report that of
        // its base.
        EXPECT_EQ(object->GetClassInfo(), info) << c.name;
    }
}

TEST(WidgetRegistration, MetersKnownOnlyByNameKeepTheirBestSizes)
{
    struct Case {
        const char* name;
        wxSize best;
    };
    // Width and height. Falling back to the 50 by 250 of zwxVumBar shows only where the listed
    // size differs, as with the 60 of zwxInVumBar16.
    const Case cases[] = {
        {"zwxVumBar", {50, 250}},        {"zwxInVumBar16", {60, 250}},  {"zwxOutVumBar16", {60, 250}},
        {"zwxDGainVumBar16", {50, 250}}, {"zwxInVumBar7", {46, 110}},   {"zwxOutVumBar7", {46, 110}},
        {"zwxInVumBar32", {50, 250}},    {"zwxLevelVumBar16", {50, 250}}, {"zwxMeterBar", {20, 100}},
    };
    testkit::TestFrame t;
    for (const Case& c : cases) {
        // An unknown name gives null, which the cast keeps for the check below. The cast itself
        // checks nothing, so the table may name window classes only.
        auto* window = static_cast<wxWindow*>(wxCreateDynamicObject(c.name));
        ASSERT_NE(window, nullptr) << c.name;
        // A window made by name exists once created on a parent.
        window->Create(t.panel, wxID_ANY);
        EXPECT_EQ(window->GetBestSize(), c.best) << c.name;
        // Once created, the window belongs to the panel, so it goes through Destroy and not
        // delete.
        window->Destroy();
    }
}

TEST(PanelNotify, CarriesSectionAndParameterUpTheParents)
{
    testkit::TestFrame t;
    auto* row = new wxWindow(t.panel, 812);
    wxString seen;
    int number = -1;
    wxObject* from = nullptr;
    // Bound on the frame, not on the row: the handler runs only if the event climbs from parent to
    // parent. ProcessEvent returns after the handlers have run, so the captured locals can be
    // checked right after it.
    t.frame->Bind(EVT_PANEL_NOTIFY, [&](wxCommandEvent& e) {
        seen = e.GetString();
        number = e.GetInt();
        from = e.GetEventObject();
    });
    wxCommandEvent event = sonvia::MakePanelNotify(row, "STATICEQ", "GAIN", 3);
    EXPECT_EQ(event.GetId(), 812);
    row->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(seen, "STATICEQ;GAIN");
    EXPECT_EQ(number, 3);
    EXPECT_EQ(from, row);
}

TEST(KitFont, LiberationSansWhenInstalled)
{
    // Size and weight must hold with either face; the face name is checked only when KitFaceName
    // gives one.
    const wxFont font = sonvia::KitFont(6, wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 6);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    // The set-up script installs the face; the fallback keeps the default sans.
    if (!sonvia::KitFaceName().empty()) {
        EXPECT_EQ(font.GetFaceName(), "Liberation Sans");
    }
}

} // namespace
