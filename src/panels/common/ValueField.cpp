/*
 * Puts one index on screen as editable text with step controls, in either of two builds: a text
 * control between two spin buttons, or one drawn window whose text control is made later. Show
 * turns the index into text and remembers it; Enter turns typed text back into an index and hands
 * the result to onEntered. Arrow keys and spin events both end in onStep. Neither a step nor a
 * successful Enter stores a new index here, so the owner calls Show to move the current value on.
 */
#include "panels/common/ValueField.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "widgets/TextFit.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxValueBox.h"

namespace sonvia {

namespace {

constexpr int kSpinWidth = 16;
constexpr int kRowHeight = 20;
// GTK entries draw a wide inner margin: the box is this much wider than its text area.
constexpr int kEntryMargin = 20;

} // namespace

// With the default boxWidth the text control is 55 + 20 = 75 wide, while the drawn window is 55 +
// 2 * 16 = 87 with its step faces included.
ValueField::ValueField(wxWindow* parent, Ids ids, Formatter format, Parser parse, FocusLoss focusLoss, int boxWidth,
                       long boxStyle, int boxHeight, BoxKind kind)
    : m_format(std::move(format)), m_parse(std::move(parse)), m_focusLoss(focusLoss)
{
    m_row = new wxBoxSizer(wxHORIZONTAL);
    if (kind == BoxKind::Drawn) {
        // One window draws the box and its step faces; it has no inner margin to pay for.
        m_drawn = new zwxValueBox(parent, ids.box, wxString(), wxDefaultPosition,
                                  wxSize(boxWidth + 2 * kSpinWidth, boxHeight > 0 ? boxHeight : kRowHeight), boxStyle,
                                  true);
        // m_box stays null until the editor exists, which is why Show and Enter test it. It is set
        // before BindBox, since the bound handlers use m_box without a test.
        m_drawn->WhenEditorMade([this](wxTextCtrl& box) {
            m_box = &box;
            BindBox(box);
        });
        m_drawn->Bind(wxEVT_SPIN_DOWN, &ValueField::OnSpin, this);
        m_drawn->Bind(wxEVT_SPIN_UP, &ValueField::OnSpin, this);
        m_row->Add(m_drawn, 0, wxALIGN_CENTER_VERTICAL);
        return;
    }
    m_down = new zwxSpinButton(parent, ids.down, wxDefaultPosition, wxSize(kSpinWidth, kRowHeight), false);
    m_box = new wxTextCtrl(parent, ids.box, wxString(), wxDefaultPosition, wxSize(boxWidth + kEntryMargin, boxHeight),
                           wxTE_PROCESS_ENTER | boxStyle);
    BindBox(*m_box);
    m_up = new zwxSpinButton(parent, ids.up, wxDefaultPosition, wxSize(kSpinWidth, kRowHeight), true);
    m_row->Add(m_down, 0, wxALIGN_CENTER_VERTICAL);
    m_row->Add(m_box, 0, wxALIGN_CENTER_VERTICAL);
    m_row->Add(m_up, 0, wxALIGN_CENTER_VERTICAL);

    m_down->Bind(wxEVT_SPIN_DOWN, &ValueField::OnSpin, this);
    m_up->Bind(wxEVT_SPIN_UP, &ValueField::OnSpin, this);
}

ValueField::~ValueField() = default;

void ValueField::BindBox(wxTextCtrl& box)
{
    box.Bind(wxEVT_TEXT_ENTER, &ValueField::OnEnter, this);
    box.Bind(wxEVT_CHAR, &ValueField::OnChar, this);
    box.Bind(wxEVT_KILL_FOCUS, &ValueField::OnKillFocus, this);
}

wxTextCtrl* ValueField::Box() const
{
    return m_drawn ? m_drawn->Editor() : m_box;
}

wxControl* ValueField::BoxWindow() const
{
    if (m_drawn)
        return m_drawn;
    return m_box;
}

void ValueField::WhenBoxMade(std::function<void(wxTextCtrl&)> prepare)
{
    if (m_drawn)
        m_drawn->WhenEditorMade(std::move(prepare));
    else
        prepare(*m_box);
}

wxString ValueField::BoxText() const
{
    return m_drawn ? m_drawn->GetValue() : m_box->GetValue();
}

void ValueField::FitTexts(const wxArrayString& texts)
{
    wxControl* box = BoxWindow();
    // The toolkit adds the control's own borders to the text width. The box can grow here but not
    // shrink, and its minimum is raised too, or the next layout could undo the new size.
    const int width = box->GetSizeFromTextSize(WidestText(*box, texts)).x;
    if (width <= box->GetSize().x)
        return;
    box->SetMinSize(wxSize(width, box->GetMinSize().y));
    box->SetSize(wxSize(width, box->GetSize().y));
}

void ValueField::Show(int index)
{
    m_current = index;
    const wxString text = m_format ? m_format(index) : wxString();
    if (m_drawn)
        m_drawn->ChangeValue(text);
    else
        m_box->ChangeValue(text);
    // A shown value is no edit of the user's.
    if (m_box)
        m_box->DiscardEdits();
}

void ValueField::Enter()
{
    if (!m_parse)
        return;
    wxString text = BoxText();
    // The text is taken: leaving the box without another change applies nothing more.
    if (m_box)
        m_box->DiscardEdits();
    // On success m_current and the shown text stay as they are. On failure the old value is shown
    // before onEntered runs, with index 0 unless the parser wrote another.
    int index = 0;
    const bool parsed = m_parse(text, index);
    if (!parsed)
        Show(m_current);
    if (onEntered)
        onEntered(parsed, index);
}

void ValueField::OnEnter(wxCommandEvent& event)
{
    Enter();
    event.Skip();
}

void ValueField::OnKillFocus(wxFocusEvent& event)
{
    switch (m_focusLoss) {
    case FocusLoss::ApplyWhenModified:
        if (m_box->IsModified())
            Enter();
        else
            Show(m_current);
        break;
    case FocusLoss::ShowAgain: Show(m_current); break;
    case FocusLoss::Ignore: break;
    }
    event.Skip();
}

void ValueField::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN) {
        // The key is not skipped, so the text control does not also move its caret.
        Step(key == WXK_UP ? 1 : -1);
        return;
    }
    // The box has no page step: Page Up and Page Down stop here, and the page under the
    // box stays where it is.
    if (key == WXK_PAGEUP || key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEUP || key == WXK_NUMPAD_PAGEDOWN)
        return;
    if (!TypedTooLong(*m_box, event, m_maxTyped))
        event.Skip();
}

bool TypedTooLong(const wxTextCtrl& box, const wxKeyEvent& event, int maxTyped)
{
    // Count what the user types, not what the program shows.
    const wxChar typed = event.GetUnicodeKey();
    // Control keys such as Backspace, and Ctrl or Alt shortcuts, add no text and pass.
    if (typed < 32 || typed == 127 || event.HasModifiers())
        return false;
    long from = 0;
    long to = 0;
    box.GetSelection(&from, &to);
    // With a limit of 5 and five characters in the box, a key gives 5 - 0 + 1 = 6 and is refused;
    // with two of them selected it gives 5 - 2 + 1 = 4 and passes.
    return static_cast<long>(box.GetValue().length()) - (to - from) + 1 > maxTyped;
}

void ValueField::OnSpin(wxSpinEvent& event)
{
    Step(event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1);
}

void ValueField::Step(int direction)
{
    if (onStep)
        onStep(direction);
}

} // namespace sonvia
