/*
 * Makes switch buttons whose faces are composed in code as XPM text, with no image files. The
 * three public functions share one template, which builds an image for each of four states, hands
 * them to a new button and then sets its label, font and colours. They differ in the button class
 * and in the pressed face.
 */
#include "panels/common/OnSwitch.h"

#include <string>
#include <vector>

#include "panels/common/PanelFamily.h"
#include "widgets/zwxButton.h"

namespace sonvia {

namespace {

// A 36 x 18 switch face with a light and a dark edge (swapped when pressed).
class SwitchImage {
public:
    SwitchImage(const char* face, const char* light, const char* dark)
    {
        constexpr int kWidth = 36;
        constexpr int kHeight = 18;
        // The XPM header gives width, height, three colours and one character per pixel. Three
        // colour lines and 18 pixel rows follow, 22 strings in all; the header must agree with
        // kWidth and kHeight.
        m_text = {"36 18 3 1", std::string(". c ") + face, std::string("l c ") + light, std::string("d c ") + dark};
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int x = 0; x < kWidth; ++x) {
                // The light edge is tested first, so it also takes the top right and bottom left
                // corners.
                if (y == 0 || x == 0)
                    row += 'l';
                else if (y == kHeight - 1 || x == kWidth - 1)
                    row += 'd';
                else
                    row += '.';
            }
            m_text.push_back(row);
        }
        // The pointers are taken after the last push_back, since growing m_text moves its strings
        // and would leave earlier pointers dangling. A copied SwitchImage would still point into
        // the original's strings.
        for (const std::string& line : m_text)
            m_rows.push_back(line.c_str());
    }
    const char* const* data() const { return m_rows.data(); }

private:
    std::vector<std::string> m_text;
    std::vector<const char*> m_rows;
};

template <class Button>
Button* MakeSwitchFaced(wxWindow* parent, wxWindowID id, const wxString& label, const char* pressedFace = "#F05050")
{
    const SwitchImage normal("#C8C8C8", "#FFFFFF", "#606060");
    const SwitchImage hover("#DCDCDC", "#FFFFFF", "#606060");
    const SwitchImage pressed(pressedFace, "#606060", "#FFFFFF");
    const SwitchImage disabled("#E0E0E0", "#F0F0F0", "#A0A0A0");
    // The images are locals, so the pointers passed here are valid only until this function
    // returns.
    auto* button = new Button(parent, id, wxDefaultPosition, normal.data(), hover.data(), pressed.data(),
                              disabled.data());
    button->SetLabel(label);
    button->SetLabelFont(BoxedFont());
    button->SetColours(*wxBLACK, wxColour(0, 0, 100));
    return button;
}

} // namespace

zwxCheckButton* MakeOnSwitch(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return MakeSwitchFaced<zwxCheckButton>(parent, id, label);
}

zwxCheckButton* MakePressSwitch(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return MakeSwitchFaced<zwxCheckButton>(parent, id, label, "#A8A8A8");
}

zwxButton* MakePushSwitch(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return MakeSwitchFaced<zwxButton>(parent, id, label);
}

} // namespace sonvia
