/*
 * Turns the scheduler block into its XML preset document and back, and unpacks the device's clock
 * word. The same member tables drive writing and reading, so a name changed there changes both
 * directions. FromXml handles the document one element at a time and passes each scene on to
 * ReadScene; a false result from either means the read failed. The file functions only add the
 * path.
 */
#include "model/CAse.h"

#include "model/PresetXml.h"
#include "util/Bits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAse, wxObject);

void CAse::SetClock(uint32_t word)
{
    using sonvia::UnpackBits;
    // Example: 0x0F842BCE gives hour 14, minute 30, day 5, month 2 (March) and year 124 (2024).
    // Nothing is checked here, so the five hour bits could also store 31.
    ClockHour.value = static_cast<int32_t>(UnpackBits(word, 0, 5));
    ClockMinute.value = static_cast<int32_t>(UnpackBits(word, 5, 6));
    ClockDay.value = static_cast<int32_t>(UnpackBits(word, 11, 6));
    ClockMonth.value = static_cast<int32_t>(UnpackBits(word, 17, 4));
    ClockYear.value = static_cast<int32_t>(UnpackBits(word, 21, 8));
}

namespace {

namespace Xml = sonvia::PresetXml;

constexpr const char* kProcType = "splm";

// The clock is not listed, so it is neither written to a preset nor read from one.
constexpr Xml::Member<CAse> kSchedulerMembers[] = {
    {"aseactive", &CAse::AseActive},
    {"asesceneactive", &CAse::AseSceneActive},
};
constexpr Xml::Member<CSingleScene> kEventMembers[] = {
    {"day", &CSingleScene::Day}, {"timehh", &CSingleScene::TimeHH}, {"timemm", &CSingleScene::TimeMM},
    {"chan", &CSingleScene::Chan}, {"par", &CSingleScene::Par}, {"val", &CSingleScene::Val},
    {"en", &CSingleScene::En},
};

// The children of one "scene" element, in document order.
bool ReadScene(const wxXmlNode& element, CScene& scene)
{
    for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext()) {
        // Text and comment nodes between the elements are passed over.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (name == "scenename") {
            scene.Name.SetName(Xml::ElementText(*child));
        } else if (name == "sceneactive") {
            if (!Xml::ReadValue(*child, scene.SceneActive))
                return false;
        } else if (name == "event") {
            int e = 0;
            // The order matters: the index must be read and accepted before it selects an event,
            // and a failure stops the test there.
            if (!Xml::ReadIndex(*child, CScene::kEvents, e) ||
                !Xml::ReadMembers<CSingleScene>(*child, scene.Events[static_cast<size_t>(e)], kEventMembers))
                return false;
        }
    }
    // Unknown children are ignored, and a missing name or active flag leaves the scene's present
    // one.
    return true;
}

} // namespace

bool CAse::ToXml(wxXmlDocument& doc, const CAse& block)
{
    wxXmlNode* root = Xml::NewDocument(doc, kProcType);
    Xml::AddMembers<CAse>(root, block, kSchedulerMembers);
    for (int p = 0; p < kScenes; ++p) {
        const CScene& scene = block.Scenes[static_cast<size_t>(p)];
        wxXmlNode* node = Xml::AddNumbered(root, "scene", p);
        Xml::AddText(node, "scenename", scene.GetName());
        Xml::AddValue(node, "sceneactive", scene.SceneActive.value);
        // Every event is written, whether enabled or not: 4 programs of 16 make 64 event elements.
        for (int e = 0; e < CScene::kEvents; ++e)
            Xml::AddMembers<CSingleScene>(Xml::AddNumbered(node, "event", e), scene.Events[static_cast<size_t>(e)],
                                          kEventMembers);
    }
    return true;
}

bool CAse::FromXml(const wxXmlDocument& doc, CAse& target)
{
    return Xml::ReadBlock(doc, kProcType, target, [](const wxXmlNode& element, CAse& ase) {
        const wxString& name = element.GetName();
        if (name == "scene") {
            int p = 0;
            // A program number that is refused ends the test before it can index Scenes. If a
            // number occurs twice, the later element is read over the earlier one.
            return Xml::ReadIndex(element, kScenes, p) && ReadScene(element, ase.Scenes[static_cast<size_t>(p)]);
        }
        for (const auto& m : kSchedulerMembers) {
            if (name == m.name)
                return Xml::ReadValue(element, ase.*m.param);
        }
        // An element with an unknown name does not fail the read.
        return true;
    });
}

bool CAse::LoadXmlFile(const wxString& path, CAse& target)
{
    return Xml::LoadBlockFile(path, target);
}

bool CAse::SaveXmlFile(const wxString& path) const
{
    return Xml::SaveBlockFile(path, *this);
}
